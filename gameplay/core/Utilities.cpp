/*
 * Loads and copies sprite pictures, empties transforms, builds and grants rewards, counts down
 * seconds and sets colours. Reward lists come from convertIAPRewardToRewardData or
 * ParseStringToListRewardData, which only build them; UpdateRewardToUserData is the step that pays
 * them out. It sends each reward to the user data, the item manager or a port, chosen by its type.
 */
#include "gameplay/core/Utilities.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

#include "engine/backend/Picture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "gameplay/core/StringExtension.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/ports/HomePorts.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"

namespace {

// True only if the whole text is one decimal int32: "12" passes, while "", "+5", " 5", "12a" and
// numbers out of range fail. After "12a" `out` already holds 12, so use it only when the result is
// true.
bool ReadInt(std::string_view text, int32_t& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// Tries the text as a member name first and as a whole number second. The number is cast without a
// check that a member has it, so the caller must test the range.
template <class E>
std::optional<E> ReadEnum(std::string_view text) {
    if (auto named = molvane::EnumFromName<E>(text)) return named;
    int32_t raw = 0;
    if (ReadInt(text, raw)) return static_cast<E>(raw);
    return std::nullopt;
}

}  // namespace

const engine::Sprite* Utilities::LoadSprite(std::string_view path) {
    return engine::SpriteLoader::Load(path);
}

const engine::Sprite* Utilities::LoadSprite(std::string_view path, std::string_view spriteName) {
    // Nothing is put between the two texts, so `path` must bring its own trailing slash where one
    // is needed.
    return LoadSprite(std::string(path) + std::string(spriteName));
}

void Utilities::GetSourceTextureFromSpriteAtlas(const engine::Sprite* sprite,
                                                engine::Picture& sourceTexture2D) {
    // Reset before the null check, so a missing sprite leaves an empty picture and not the
    // caller's old pixels.
    sourceTexture2D = engine::Picture{};
    if (!sprite) return;
    const int width = std::max(0, static_cast<int>(sprite->pixelSize().x));
    const int height = std::max(0, static_cast<int>(sprite->pixelSize().y));
    sourceTexture2D.width = width;
    sourceTexture2D.height = height;
    const std::optional<engine::Picture> atlas = engine::Picture::OfSprite(*sprite);
    // With a picture the buffer starts transparent, and pixels the copy does not reach stay so;
    // without one the placeholder colour fills it all.
    const engine::Color32 fill =
        atlas ? engine::Color32{0, 0, 0, 0} : engine::Color32::From(sprite->placeholderColor());
    sourceTexture2D.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    if (!atlas) return;
    // Limits the copy to the overlap, which keeps both indexes in range: a 64x64 sprite with a
    // 50x80 picture copies 50 columns and 64 rows.
    const int rows = std::min(height, atlas->height), columns = std::min(width, atlas->width);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            sourceTexture2D
                .pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                atlas->At(x, y);
}

void Utilities::ClearTransform(engine::Transform* tranform) {
    if (!tranform) return;
    // Runs from last to first because detaching a child shifts the indexes of those behind it.
    for (int i = tranform->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = tranform->GetChild(i)->gameObject();
        const auto* element = child->GetComponent<engine::LayoutElement>();
        // Children that opt out of the layout are kept, so the transform may still have children
        // afterwards.
        if (element && element->ignoreLayout()) continue;
        child->SetActive(false);
        // Detaching takes the child out of the child list here, whenever Destroy takes effect.
        child->transform()->SetParent(nullptr, false);
        engine::Destroy(child);
    }
}

std::vector<RewardData> Utilities::convertIAPRewardToRewardData(const IAPData* iAPData) {
    std::vector<RewardData> rewards;
    if (!iAPData) return rewards;
    const IAPReward& reward = iAPData->reward;
    // Without this test an offer without coins would get an entry of amount 0; the lists below add
    // nothing when empty.
    if (reward.coin > 0) rewards.emplace_back(RewardType::Currency, CurrencyType::Coin, reward.coin);
    for (const auto& [booster, count] : reward.boosters)
        rewards.emplace_back(RewardType::Booster, booster, count, false);
    for (int32_t skin : reward.skins) rewards.emplace_back(RewardType::Skin, std::to_string(skin), false);
    for (int32_t background : reward.backgrounds) rewards.emplace_back(RewardType::Background, background);
    for (int32_t shelf : reward.shelfs) rewards.emplace_back(RewardType::Shelf, shelf);
    return rewards;
}

void Utilities::UpdateRewardToUserData(const std::vector<RewardData>& rewardDatas,
                                       const std::string& source) {
    // May be null: coins and boosters are then skipped, while the other kinds still reach their
    // own managers.
    UserData* user = UserData::I();
    for (const RewardData& reward : rewardDatas) {
        switch (reward.rewardType) {
            case RewardType::Currency:
                if (user) user->AddCoin(reward.amount, source);
                break;
            case RewardType::Booster:
                if (user) user->ModifyBoosterTypeAmount(reward.booster, reward.amount);
                break;
            case RewardType::Shelf:
                if (auto* shelves = Port<IShelfManager>())
                    shelves->ModifyUnlockedShelves(std::to_string(reward.idShelf));
                break;
            case RewardType::Background:
                if (auto* themes = Port<IThemeManager>())
                    themes->UnlockTheme(std::to_string(reward.idBackground), {});
                break;
            case RewardType::Skin:
                if (ItemManager* items = ItemManager::I()) items->UnlockSkin(reward.idSkin.value_or(""));
                break;
            case RewardType::JigsawPieces:
                if (auto* themes = Port<IThemeManager>())
                    themes->SaveJigsawPiece(reward.idTheme.value_or(""), reward.idPieceNumber);
                break;
        }
    }
}

// Wraps the reward in a list of one, so both overloads grant through the same switch.
void Utilities::UpdateRewardToUserData(const RewardData& rewardData, const std::string& source) {
    UpdateRewardToUserData(std::vector<RewardData>{rewardData}, source);
}

// Entries are separated by ";" and their parts by "-": the type, then a kind or id, then an amount
// where the type has one. Bad input is handled in three ways: an unreadable type ends the parse,
// an unknown booster or currency skips its entry, and a bad number returns the rewards read before
// it.
std::vector<RewardData> Utilities::ParseStringToListRewardData(std::string_view dataString) {
    std::vector<RewardData> rewards;
    if (dataString.empty()) return rewards;
    for (const std::string& entry : StringExtension::Split(dataString, ";")) {
        const auto parts = StringExtension::Split(entry, "-");
        // Split gives at least one part even for an empty entry, so parts[0] exists.
        const auto kind = ReadEnum<RewardType>(parts[0]);
        if (!kind) break;
        // ReadEnum lets through numbers that match no member. Those outside 0 to 5 skip this entry
        // only, and the parse goes on.
        if (molvane::EnumToInt64(*kind) > 5 || molvane::EnumToInt64(*kind) < 0) continue;
        int32_t number = 0;
        // Reads one part into the shared `number`. The message counts parts from 1, so index 2 is
        // reported as part 3. A minus sign cannot reach it: "-" is the separator, so a doubled
        // dash gives an empty part, which fails.
        auto needNumber = [&](size_t index) {
            if (index < parts.size() && ReadInt(parts[index], number)) return true;
            engine::Log::Error("[Utilities] Reward text \"" + std::string(entry) + "\": part " +
                               std::to_string(index + 1) + " is not a whole number");
            return false;
        };
        switch (*kind) {
            case RewardType::Booster: {
                const auto booster =
                    parts.size() > 1 ? molvane::EnumFromName<BoosterType>(parts[1]) : std::nullopt;
                // Inside the switch, continue goes to the next entry of the loop.
                if (!booster) continue;
                if (!needNumber(2)) return rewards;
                rewards.emplace_back(RewardType::Booster, *booster, number, false);
                break;
            }
            case RewardType::Currency: {
                const auto currency =
                    parts.size() > 1 ? molvane::EnumFromName<CurrencyType>(parts[1]) : std::nullopt;
                if (!currency) continue;
                if (!needNumber(2)) return rewards;
                rewards.emplace_back(RewardType::Currency, *currency, number);
                break;
            }
            case RewardType::Skin:
                // A missing id still gives a reward, with an empty id.
                rewards.emplace_back(RewardType::Skin, std::string(parts.size() > 1 ? parts[1] : ""), false);
                break;
            case RewardType::Shelf:
            case RewardType::Background:
                if (!needNumber(1)) return rewards;
                rewards.emplace_back(*kind, number);
                break;
            case RewardType::JigsawPieces: {
                // A number in the third part also proves that the second exists, so parts[1] can
                // be read below.
                if (!needNumber(2)) return rewards;
                rewards.emplace_back(RewardType::JigsawPieces, std::string(parts[1]), number);
                break;
            }
        }
    }
    return rewards;
}

std::vector<int32_t> Utilities::ParseStringToListInt(std::string_view dataString) {
    std::vector<int32_t> values;
    if (dataString.empty()) return values;
    for (const std::string& part : StringExtension::Split(dataString, ";")) {
        int32_t value = 0;
        // Unreadable parts are dropped: "1;x;3" gives 1 and 3, so positions may differ from those
        // in the text.
        if (ReadInt(part, value)) values.push_back(value);
    }
    return values;
}

// For 3 seconds it reports 3, 2 and 1, waits one second after each and then completes; 0 itself is
// not reported. A start of 0 or less completes without waiting. The callbacks are held by value
// across the waits, but whatever they refer to must outlive the routine.
engine::Routine Utilities::CRCountdown(int64_t seconds, std::function<void(int64_t)> onCounterChanged,
                                       std::function<void()> onCompleteCountdown) {
    for (int64_t counter = seconds; counter > 0; --counter) {
        if (onCounterChanged) onCounterChanged(counter);
        co_await engine::Wait(1.0f);
    }
    if (onCompleteCountdown) onCompleteCountdown();
}

void Utilities::setTextColor(engine::Text* text, float r, float g, float b, float a) {
    // Scales components given as 0-255 down to 0-1: 255 becomes 1 and 51 becomes 0.2.
    if (text) text->SetColor({r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f});
}

void Utilities::setImageColor(engine::Image* image, float r, float g, float b, float a) {
    // Alpha is on the 0-255 scale as well: opaque is 255, and passing 1 gives about 0.004, nearly
    // invisible.
    if (image) image->SetColor({r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f});
}
