/*
 * Fills an account card from a plain model that has two sources: the live profile on this device,
 * or the entries of a cloud download. Both builders are static, touch no view and share one
 * booster mapping, so two cards can be compared field by field. Init then keeps a copy of the
 * model and writes it into the texts the template has set.
 */
#include "home/account/AccountInfoView.h"

#include "engine/ui/Text.h"
#include "foundation/tessaro/config/ConfigResources.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/profile/UserData.h"
#include "services/ads/GameAds.h"
#include "services/ads/RemoveAdsRecord.h"
#include "services/backend/BackendTypes.h"

namespace {

// The lookup comes in as a callable, so the live profile and the cloud dictionary share one
// mapping from booster type to model field. Another booster would need a line here, a field in the
// model and a text in Init.
template <class Read>
void FillBoosters(AccountInfoView::AccountInfoModel& model, Read amount) {
    model.transformationAmount = amount(BoosterType::Transformation);
    model.freezeAmount = amount(BoosterType::Freeze);
    model.refreshAmount = amount(BoosterType::Refresh);
    model.earthquakeAmount = amount(BoosterType::Earthquake);
    model.starAdderAmount = amount(BoosterType::StarAdder);
    model.boxAdderAmount = amount(BoosterType::BoxAdder);
    model.keyAmount = amount(BoosterType::Key);
    model.revealAmount = amount(BoosterType::Reveal);
}

// The record of a cloud entry, or nothing when the entry is missing, empty or not a readable object.
template <class Record>
std::optional<Record> ReadEntry(const Velmora::Libs::GetUserDataResult& data, const std::string& key) {
    // The lookup uses find, so a missing key is reported as nothing and is not added to the data.
    auto entry = data.Data.find(key);
    if (entry == data.Data.end() || entry->second.Value.empty()) return std::nullopt;
    // This parse is only a gate: text that is valid JSON but not an object, such as an array,
    // stops here. The record is then parsed from the same string again.
    const auto json = tessaro::config::ConfigResources::ParseJson(entry->second.Value, "cloud " + key);
    if (!json || !json->is_object()) return std::nullopt;
    return molvane::ParseRecord<Record>(entry->second.Value, key);
}

// A ref the template left unset is skipped, so a card with fewer texts still fills the others.
void Show(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string Count(int32_t amount) {
    return "x" + std::to_string(amount);
}

}  // namespace

AccountInfoView::AccountInfoModel AccountInfoView::LocalModel() {
    AccountInfoModel model;
    model.isLocalAccount = true;
    // Without a profile the amounts keep the model's zero defaults and the card still counts as
    // local.
    if (const UserData* user = UserData::I()) {
        model.level = user->Stage();
        model.star = user->Star();
        model.coin = user->Coin();
        FillBoosters(model, [user](BoosterType type) { return user->GetBoosterTypeAmount(type); });
    }
    // The liveness test must come first, so that the instance is asked only while it exists;
    // without it the ads count as not removed.
    model.isRemoveAds = GameAds::IsSingletonAlive() && GameAds::I()->IsRemovedAds();
    return model;
}

std::optional<AccountInfoView::AccountInfoModel> AccountInfoView::ServerModel(
    const Velmora::Libs::GetUserDataResult& data) {
    const auto profile = ReadEntry<UserSaveData>(data, "UserData");
    const auto ads = ReadEntry<RemoveAdsSaveData>(data, RemoveAdsRecord::kKey);
    // Both entries are required: a readable profile without its ads record gives no model at all,
    // not a half-filled card.
    if (!profile || !ads) return std::nullopt;
    AccountInfoModel model;
    model.level = profile->stage;
    model.star = profile->star;
    model.coin = profile->coin;
    FillBoosters(model, [&profile](BoosterType type) {
        // A booster absent from the saved dictionary counts as 0, which the card shows as "x0".
        const int32_t* amount = profile->boosterTypeAmountDic.Find(type);
        return amount ? *amount : 0;
    });
    model.isRemoveAds = ads->isRemoveAds;
    model.isLocalAccount = false;
    return model;
}

void AccountInfoView::Init(const AccountInfoModel& model) {
    _model = model;
    const GameLocalization* localization = GameLocalization::I();
    // Without localization, level 12 reads "Level 12", while the account detail below falls back
    // to its bare key.
    Show(_levelText, localization ? localization->GetString("STRING_LEVEL_XX", {model.level})
                                  : "Level " + std::to_string(model.level));
    Show(_starAmountText, std::to_string(model.star));
    Show(_coinAmountText, std::to_string(model.coin));
    Show(_transformationAmountText, Count(model.transformationAmount));
    Show(_freezeAmountText, Count(model.freezeAmount));
    Show(_refreshAmountText, Count(model.refreshAmount));
    Show(_earthquakeAmountText, Count(model.earthquakeAmount));
    Show(_starAdderAmountText, Count(model.starAdderAmount));
    Show(_boxAdderAmountText, Count(model.boxAdderAmount));
    Show(_keyAmountText, Count(model.keyAmount));
    Show(_revealAmountText, Count(model.revealAmount));
    const char* detail = model.isLocalAccount ? "STRING_LOCAL" : "STRING_SERVER";
    Show(_accountDetailText, localization ? localization->GetString(detail) : std::string(detail));
}
