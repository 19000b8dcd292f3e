/*
 * Runs the seven-day bonus cycle on a saved record and pays its claims. Awake reads the reward
 * table once; if that fails the list stays empty and Claim finds no day to pay. claimCount is both
 * the number of days paid and the index of the next one, while the two day numbers in the record
 * tie claims and restarts to a change of day. CheckNewDay has to run before the first claim after
 * a full cycle, because Claim does not wrap the count itself.
 */
#include "meta/dailybonus/DailyBonusManager.h"

#include "foundation/molvane/time/TimeUtils.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/PlayfabDataRegistry.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/GameScreenServices.h"
#include "gameplay/screens/RewardPopup.h"
#include "meta/reddot/RedDotManager.h"

int32_t DailyBonusManager::Today() {
    return molvane::TimeUtils::GetCurrentTimeSpan(false).Days();
}

void DailyBonusManager::Awake() {
    SingletonMono::Awake();
    DailyBonusConfigSO table;
    if (!table.Load(DailyBonusConfigSO::PATH))
        engine::Log::Error(std::string("[DailyBonusManager] ") + DailyBonusConfigSO::PATH +
                           " could not be read; the daily bonus is closed");
    else
        _dailyConfig = table.CheckedDays();
}

void DailyBonusManager::Start() {
    PlayfabDataRegistry::Register(this);
}

// With lastClaimDay at 100, day 100 gives false and day 101 true; a clock set back to day 99 gives
// false as well. The default of -1 makes a new record claimable from day 0 on.
bool DailyBonusManager::IsClaimable() const {
    return _saveData.lastClaimDay < Today();
}

bool DailyBonusManager::IsPopupShowable() const {
    const int32_t stage = UserData::I() ? UserData::I()->Stage() : 1;
    return IsClaimable() && stage > 1 && !isSelfOpen;
}

void DailyBonusManager::CheckNewDay() {
    const int32_t today = Today();
    if (today == _saveData.lastCheckDay) return;
    _saveData.lastCheckDay = today;
    // The seventh claim leaves the count at 7, so the popup keeps every day ticked until the day
    // number changes and this line starts the cycle again.
    if (_saveData.claimCount >= static_cast<int32_t>(DailyBonusConfigSO::DAY_COUNT)) _saveData.claimCount = 0;
    MarkDataChanged();
}

void DailyBonusManager::Claim(int32_t multiple) {
    const int32_t i = _saveData.claimCount;
    // A count of 7 with a seven-day table fails the range test, and so does any count with an
    // empty table, so the index used below is valid.
    if (i < 0 || i >= static_cast<int32_t>(_dailyConfig.size()) || !IsClaimable()) return;
    std::vector<RewardData> rewards;
    for (const RewardData& authored : _dailyConfig[i].rewardConfig) {
        // The multiple goes onto a copy: an authored 50 with a multiple of 2 pays 100, while the
        // table keeps 50 for the cells and the next cycle.
        RewardData copy = authored.Coppy();
        copy.amount *= multiple;
        rewards.push_back(copy);
    }
    if (UserData* user = UserData::I()) {
        for (const RewardData& reward : rewards) {
            if (reward.rewardType == RewardType::Booster)
                user->ModifyBoosterTypeAmount(reward.booster, reward.amount);
            else if (reward.rewardType == RewardType::Currency && reward.currency == CurrencyType::Star)
                user->AddStar(reward.amount, Define::WhereToLog::DAILY_BONUS);
            else if (reward.rewardType == RewardType::Currency && reward.currency == CurrencyType::Coin)
                user->AddCoin(reward.amount, Define::WhereToLog::DAILY_BONUS);
        }
    }
    if (molvane::UIManager::IsSingletonAlive()) {
        std::vector<RewardPopupItem> shown;
        for (const RewardData& reward : rewards) shown.push_back(GameScreenServices::FromRewardData(reward));
        if (auto* popup = molvane::UIManager::I()->Open<RewardPopup>(Define::UIName::REWARD_POPUP))
            popup->Init(shown, nullptr, false);
    }
    _saveData.lastClaimDay = Today();
    _saveData.claimCount += 1;
    MarkDataChanged();
    // Has to follow the change of lastClaimDay, which IsClaimable reads; earlier, the dot would
    // still report an open claim.
    RedDotManager::SetRedDotStatus(ERedDotType::HomeDailyRewardButton, IsClaimable());
}

DailyBonusData DailyBonusManager::GetBonusData(size_t i) const {
    DailyBonusData data;
    data.txtTitle = std::to_string(i + 1);
    if (i >= _dailyConfig.size()) return data;
    data.comboSprite = _dailyConfig[i].comboSprite;
    for (const RewardData& reward : _dailyConfig[i].rewardConfig)
        data.items.push_back({reward.icon, reward.amount, reward.rewardType});
    return data;
}

void DailyBonusManager::SetClaimCount(int32_t value) {
    if (_saveData.claimCount == value) return;
    _saveData.claimCount = value;
    MarkDataChanged();
}

void DailyBonusManager::SetLastClaimDay(int32_t value) {
    if (_saveData.lastClaimDay == value) return;
    _saveData.lastClaimDay = value;
    MarkDataChanged();
}
