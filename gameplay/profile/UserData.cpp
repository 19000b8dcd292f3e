/*
 * Changes the player's saved record and tells the rest of the game about it. The setters go
 * through Store, which drops a write of the same value, and then mark the record changed; stage,
 * coin, star and booster changes also fire a static event. Rewards enter through AddItem, which
 * hands them to the wallet and booster methods, and earned or spent currency is reported to
 * analytics. After a load, OnDataLoaded corrects the chest progress, pays a win left unclaimed and
 * fills in a missing name.
 */
#include "gameplay/profile/UserData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/InputField.h"
#include "foundation/molvane/MathUtils.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PlayfabDataRegistry.h"
#include "gameplay/ports/Port.h"
#include "gameplay/rewards/RewardData.h"

namespace {

void ReportEarn(const char* currency, int32_t amount, const std::string& source) {
    Velmora::Libs::EventEarnVirtualCurrency e;
    e.virtual_currency_name = currency;
    e.value = amount;
    e.source = source;
    LogAnalyticEvent(e);
}

// Stores `value` into `field` unless it is already there; true when it changed.
template <class T>
bool Store(T& field, T value) {
    // The result lets a setter skip its event and the changed mark, so writing the same value
    // again causes no save work.
    if (field == value) return false;
    field = std::move(value);
    return true;
}

}  // namespace

// The same text is returned by Key() and passed in ImportData; the three belong together.
UserData::UserData() : SaveableRecord("UserData") {}

int32_t UserData::Stage() const {
    return _saveData.stage;
}
void UserData::SetStage(int32_t value) {
    if (!Store(_saveData.stage, value)) return;
    // The value is stored before the event fires, so a listener that reads Stage() already gets
    // the new one.
    OnUserStageChanged.Invoke(value);
    MarkDataChanged();
}

int32_t UserData::Coin() const {
    return _saveData.coin;
}
// Private, so other classes change the balance through AddCoin or SpendCoin, which also report it.
void UserData::SetCoin(int32_t value) {
    if (!Store(_saveData.coin, value)) return;
    OnUserCoinChanged.Invoke(value);
    MarkDataChanged();
}

int32_t UserData::Star() const {
    return _saveData.star;
}
void UserData::SetStar(int32_t value) {
    if (!Store(_saveData.star, value)) return;
    MarkDataChanged();
    OnUserStarChanged.Invoke(value);
}

// Defines a getter and a setter for a field that has no change event. The setter applies no range
// of its own: the win-chest limits are kept by ModifyWinChestProgress and, at load, by
// OnDataLoaded.
#define USERDATA_PLAIN_PROPERTY(Getter, Setter, Type, field)  \
    Type UserData::Getter() const {                           \
        return _saveData.field;                               \
    }                                                         \
    void UserData::Setter(Type value) {                       \
        if (Store(_saveData.field, value)) MarkDataChanged(); \
    }

USERDATA_PLAIN_PROPERTY(WinChestProgress, SetWinChestProgress, int32_t, winChestProgress)
USERDATA_PLAIN_PROPERTY(RateShowRemain, SetRateShowRemain, int32_t, rateShowRemain)
USERDATA_PLAIN_PROPERTY(LevelShow, SetLevelShow, int32_t, levelShow)
USERDATA_PLAIN_PROPERTY(FreeGiftAdsCount, SetFreeGiftAdsCount, int32_t, freeGiftAdsCount)
USERDATA_PLAIN_PROPERTY(AdViewsPerDay, SetAdViewsPerDay, int32_t, adViewPerDays)
USERDATA_PLAIN_PROPERTY(Language, SetLanguage, int32_t, language)
#undef USERDATA_PLAIN_PROPERTY

const std::optional<std::string>& UserData::DisplayName() const {
    return _saveData.displayName;
}
// An empty optional skips the length check and removes the name. True means the value was
// accepted, even when it equals the stored one.
bool UserData::SetDisplayName(std::optional<std::string> value) {
    if (value) {
        std::optional<std::string> clean = CleanDisplayName(*value);
        if (!clean) {
            engine::Log::Warning("[UserData] a display name must be 3 to 20 characters; the name is kept");
            return false;
        }
        value = std::move(clean);
    }
    if (Store(_saveData.displayName, std::move(value))) MarkDataChanged();
    return true;
}

// Works on UTF-8 bytes but measures the result in UTF-16 units. A tab between "A" and "B" is
// dropped, which leaves "AB" with length 2, so the name is refused.
std::optional<std::string> UserData::CleanDisplayName(const std::string& name) {
    std::string clean;
    clean.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // Bytes of a multi-byte UTF-8 character are all 0x80 or above, so this test cannot cut one
        // apart.
        if (c < 0x20 || c == 0x7F) continue;
        // U+0080 to U+009F, the second block of control characters.
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) <= 0x9F &&
            static_cast<unsigned char>(name[i + 1]) >= 0x80) {
            // Skips the second byte too; left alone, it would stay behind as a broken UTF-8
            // sequence.
            ++i;
            continue;
        }
        clean.push_back(name[i]);
    }
    const int length = engine::InputField::Utf16Length(clean);
    if (length < kMinDisplayNameLength || length > kMaxDisplayNameLength) return std::nullopt;
    return clean;
}

const std::optional<std::string>& UserData::StarterPackStartTime() const {
    return _saveData.offersPopup.StarterPackStartTime;
}
void UserData::SetStarterPackStartTime(std::optional<std::string> value) {
    if (Store(_saveData.offersPopup.StarterPackStartTime, std::move(value))) MarkDataChanged();
}

const std::vector<std::string>& UserData::ClaimedCollectionIdList() const {
    return _saveData.claimedCollectionIdList;
}

const UserData::SaveData& UserData::Data() const {
    return _saveData;
}

void UserData::StageUp() {
    SetStage(molvane::MathUtils::SaturatingAdd(_saveData.stage, 1));
}

void UserData::AddCoin(int32_t amount, const std::string& addSource) {
    SetCoin(molvane::MathUtils::SaturatingAdd(_saveData.coin, amount));
    ReportEarn("Coin", amount, addSource);
    // SetCoin marks the record only when the balance moved; this also covers an amount of 0.
    MarkDataChanged();
}

void UserData::AddStar(int32_t amount, const std::string& addSource) {
    SetStar(molvane::MathUtils::SaturatingAdd(_saveData.star, amount));
    ReportEarn("Star", amount, addSource);
    MarkDataChanged();
}

bool UserData::SpendCoin(int32_t amount, const std::string& itemName) {
    // With 100 coins held, 100 passes and leaves 0, while 101 is refused. A negative amount would
    // otherwise raise the balance through the subtraction below.
    if (amount < 0 || amount > _saveData.coin) {
        engine::Log::Warning("[UserData] Not enough coins for " + itemName + ": " + std::to_string(amount) +
                             " asked, " + std::to_string(_saveData.coin) + " held");
        return false;
    }
    SetCoin(_saveData.coin - amount);
    Velmora::Libs::EventSpendVirtualCurrency e;
    e.virtual_currency_name = "Coin";
    e.value = amount;
    e.item_name = itemName;
    LogAnalyticEvent(e);
    return true;
}

int32_t UserData::GetBoosterTypeAmount(BoosterType boosterType) const {
    // A booster without an entry counts as 0, and reading it adds no entry to the record.
    const int32_t* amount = _saveData.boosterTypeAmountDic.Find(boosterType);
    return amount ? *amount : 0;
}

void UserData::ModifyBoosterTypeAmount(BoosterType boosterType, int32_t amount) {
    int32_t& held = _saveData.boosterTypeAmountDic.GetOrAdd(boosterType, 0);
    held = molvane::MathUtils::SaturatingAdd(held, amount);
    OnUserBoosterChanged.Invoke();
    MarkDataChanged();
}

bool UserData::GetTutorialProgress(TutorialType tutorialType) const {
    const bool* done = _saveData.tutorialProgressDic.Find(tutorialType);
    return done && *done;
}

void UserData::ModifTutorialProgress(TutorialType tutorialType, bool isComplete) {
    _saveData.tutorialProgressDic.Set(tutorialType, isComplete);
    MarkDataChanged();
}

void UserData::AddToClaimedCollectionList(const std::string& id) {
    auto& list = _saveData.claimedCollectionIdList;
    // Keeps the ids unique and in the order they were claimed; a repeated id does not mark the
    // record.
    for (const auto& claimed : list)
        if (claimed == id) return;
    list.push_back(id);
    MarkDataChanged();
}

void UserData::ModifyWinChestProgress(int32_t amount) {
    if (amount == 0) return;
    // A full chest ignores further wins, but a negative amount still goes through to take progress
    // out. From 3, an amount of -5 gives -2, which is clamped to 0.
    if (amount > 0 && _saveData.winChestProgress >= Define::WIN_CHEST_NUMBER) return;
    const int32_t progress = std::clamp(molvane::MathUtils::SaturatingAdd(_saveData.winChestProgress, amount),
                                        0, Define::WIN_CHEST_NUMBER);
    if (Store(_saveData.winChestProgress, progress)) MarkDataChanged();
}

// Replaces the payout kept before instead of adding to it; negative amounts are kept as 0.
void UserData::KeepUnclaimedWin(int32_t coins, int32_t stars) {
    _saveData.unclaimedWinCoin = std::max(coins, 0);
    _saveData.unclaimedWinStar = std::max(stars, 0);
    MarkDataChanged();
}

void UserData::ClearUnclaimedWin() {
    if (_saveData.unclaimedWinCoin == 0 && _saveData.unclaimedWinStar == 0) return;
    _saveData.unclaimedWinCoin = 0;
    _saveData.unclaimedWinStar = 0;
    MarkDataChanged();
}

void UserData::PayUnclaimedWin() {
    const int32_t coins = std::max(_saveData.unclaimedWinCoin, 0);
    const int32_t stars = std::max(_saveData.unclaimedWinStar, 0);
    // The amounts are copied first because this zeroes them. Clearing before paying means that
    // code run by the coin and star events finds nothing left to pay.
    ClearUnclaimedWin();
    if (coins == 0 && stars == 0) return;
    engine::Log::Info("[UserData] Paid the unclaimed win of the last session: " + std::to_string(coins) +
                      " coins, " + std::to_string(stars) + " stars");
    if (coins != 0) AddCoin(coins, Define::WhereToLog::WIN_CLAIM_NORMAL);
    if (stars != 0) AddStar(stars, Define::WhereToLog::WIN_CLAIM_NORMAL);
}

void UserData::CheckNewDay() {
    const int32_t day = molvane::TimeUtils::GetCurrentTimeSpan(false).Days();
    // A fresh record holds -1, so its first check normally runs the reset.
    if (day == _saveData.lastCheckDay) return;
    _saveData.lastCheckDay = day;
    _saveData.freeGiftAdsCount = 0;
    // This flag lives in the piggy bank's own record, so it is reset through the port.
    if (auto* piggyBank = Port<IPiggyBankManager>()) piggyBank->SetIsPurchase(false);
    // The same number as the field's default in UserSaveData.
    _saveData.adViewPerDays = 10;
    MarkDataChanged();
}

// Boosters are added without an analytics report, so `where` matters only for coins and stars.
// Time and None match neither test and pay nothing.
void UserData::AddItem(const RewardData& data, const std::string& where) {
    switch (data.rewardType) {
        case RewardType::Booster:
            ModifyBoosterTypeAmount(data.booster, data.amount);
            break;
        case RewardType::Currency:
            if (data.currency == CurrencyType::Coin) AddCoin(data.amount, where);
            if (data.currency == CurrencyType::Star) AddStar(data.amount, where);
            break;
        default:
            break;
    }
}

void UserData::AddItems(const std::vector<RewardData>& datas, const std::string& where) {
    for (const RewardData& data : datas) AddItem(data, where);
}

std::string UserData::ExportData() {
    return molvane::RecordToJson(_saveData).dump();
}

// An unreadable text leaves the record as it was. A successful import fires no change event, sets
// no changed flag and does not run the OnDataLoaded steps.
void UserData::ImportData(const std::string& data) {
    if (auto imported = molvane::ReadReplacementRecord<SaveData>(data, "UserData"))
        _saveData = std::move(*imported);
}

std::string UserData::GetDefaultData() {
    SaveData fresh;
    // The record's own default has no name, so one is drawn here; two calls can therefore return
    // different texts.
    fresh.displayName = NewDisplayName();
    return molvane::RecordToJson(fresh).dump();
}

// Tests for a registry first because Register logs a warning without one. The registry must be set
// before this runs for the profile to be registered.
void UserData::Start() {
    // The cloud save takes the profile when this build has the account facade.
    if (PlayfabDataRegistry::Current()) PlayfabDataRegistry::Register(this);
}

void UserData::OnDataLoaded() {
    // The chest holds WIN_CHEST_NUMBER wins; a stored progress beyond that (or below 0) is clamped.
    const int32_t chest = std::clamp(_saveData.winChestProgress, 0, Define::WIN_CHEST_NUMBER);
    if (Store(_saveData.winChestProgress, chest)) MarkDataChanged();
    // A win whose popup was never claimed (the game quit on it) pays its base payout now, once.
    PayUnclaimedWin();
    // Only a missing or empty name is replaced; a stored one is not checked again for length.
    if (!_saveData.displayName || _saveData.displayName->empty()) SetDisplayName(NewDisplayName());
}

// Drawn from a generator of its own, so that a new player's name takes nothing from the shared one.
std::string UserData::NewDisplayName() {
    // The prefix has 7 characters and the number adds 4 to 8, so the name fits the 3 to 20 limit
    // that SetDisplayName applies.
    engine::SystemRandom random;
    return "Player_" + std::to_string(random.Next(1000, 10000000));
}
