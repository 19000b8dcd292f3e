#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/molvane/save/EnumKeyedMap.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/core/BoosterType.h"
#include "gameplay/core/TutorialType.h"
#include "gameplay/ports/ServicesPorts.h"

class RewardData;

// The starter-pack offer's start time, kept in the profile (a record, not a view).
struct IAPOfferPopup {
    std::optional<std::string> StarterPackStartTime;
};
MOLVANE_SAVE_RECORD(IAPOfferPopup, StarterPackStartTime)

// The profile's saved record; its members are written in this order.
struct UserSaveData {
    int32_t stage = 1;
    int32_t coin = 0;
    int32_t star = 0;
    int32_t lastCheckDay = -1;
    int32_t rateShowRemain = 2;
    int32_t levelShow = 3;
    int32_t winChestProgress = 0;
    int32_t adViewPerDays = 10;
    IAPOfferPopup offersPopup;
    std::optional<std::string> displayName;
    std::vector<std::string> claimedCollectionIdList;
    molvane::EnumKeyedMap<BoosterType, int32_t> boosterTypeAmountDic;
    molvane::EnumKeyedMap<TutorialType, bool> tutorialProgressDic;
    int32_t freeGiftAdsCount = 0;
    int32_t language = 0;
    // The base payout of a won level until its popup is claimed.
    int32_t unclaimedWinCoin = 0;
    int32_t unclaimedWinStar = 0;
};
MOLVANE_SAVE_RECORD(UserSaveData, stage, coin, star, lastCheckDay, rateShowRemain, levelShow,
                    winChestProgress, adViewPerDays, offersPopup, displayName, claimedCollectionIdList,
                    boosterTypeAmountDic, tutorialProgressDic, freeGiftAdsCount, language, unclaimedWinCoin,
                    unclaimedWinStar)

// The player profile: stage, wallet, owned boosters, tutorial flags, win-chest progress, the
// day-bound counters, display name, language, claimed collection sets and the starter-pack time.
// Saved under "UserData" in the save file and, as the same text, in the cloud.
class UserData : public molvane::SingletonMono<UserData>,
                 public molvane::SaveableRecord<UserSaveData>,
                 public IPlayfabData {
public:
    using BoosterTypeToIntDic = molvane::EnumKeyedMap<BoosterType, int32_t>;
    using TutorialProgressDic = molvane::EnumKeyedMap<TutorialType, bool>;
    using SaveData = UserSaveData;

    static inline engine::Event<int32_t> OnUserCoinChanged;
    static inline engine::Event<int32_t> OnUserStageChanged;
    static inline engine::Event<int32_t> OnUserStarChanged;
    static inline engine::Event<> OnUserBoosterChanged;

    UserData();

    // Properties: a setter given the stored value does nothing.
    int32_t Stage() const;
    void SetStage(int32_t value);
    int32_t Coin() const;
    int32_t Star() const;
    int32_t WinChestProgress() const;
    void SetWinChestProgress(int32_t value);
    int32_t RateShowRemain() const;
    void SetRateShowRemain(int32_t value);
    int32_t LevelShow() const;
    void SetLevelShow(int32_t value);
    const std::optional<std::string>& DisplayName() const;
    // A name is kept with its control characters removed and only when it is then 3 to 20 UTF-16
    // units long; false (the name unchanged, one log line) otherwise. It is always shown as plain text.
    bool SetDisplayName(std::optional<std::string> value);
    static constexpr int kMinDisplayNameLength = 3;
    static constexpr int kMaxDisplayNameLength = 20;
    // The name as it would be kept, or nothing when it breaks the length rule.
    static std::optional<std::string> CleanDisplayName(const std::string& name);
    int32_t FreeGiftAdsCount() const;
    void SetFreeGiftAdsCount(int32_t value);
    int32_t AdViewsPerDay() const;
    void SetAdViewsPerDay(int32_t value);
    int32_t Language() const;
    void SetLanguage(int32_t value);
    const std::optional<std::string>& StarterPackStartTime() const;
    void SetStarterPackStartTime(std::optional<std::string> value);
    const std::vector<std::string>& ClaimedCollectionIdList() const;

    void StageUp();
    void AddCoin(int32_t amount, const std::string& addSource);
    void AddStar(int32_t amount, const std::string& addSource);
    // Spends coins the player has: refused (false, nothing changes, nothing reported) when the
    // amount is negative or above the balance, so the balance never goes below 0.
    bool SpendCoin(int32_t amount, const std::string& itemName);

    int32_t GetBoosterTypeAmount(BoosterType boosterType) const;
    void ModifyBoosterTypeAmount(BoosterType boosterType, int32_t amount);
    bool GetTutorialProgress(TutorialType tutorialType) const;
    void ModifTutorialProgress(TutorialType tutorialType, bool isComplete);
    void AddToClaimedCollectionList(const std::string& id);
    void ModifyWinChestProgress(int32_t amount);
    // The base payout of a won level, kept from the win until its popup is claimed; a payout still
    // kept when the record is loaded is paid then, once.
    void KeepUnclaimedWin(int32_t coins, int32_t stars);
    void ClearUnclaimedWin();
    // The daily reset, on the day number of the current local time.
    void CheckNewDay();

    void AddItem(const RewardData& data, const std::string& where);
    void AddItems(const std::vector<RewardData>& datas, const std::string& where);

    const SaveData& Data() const;

    // IPlayfabData
    std::string Key() const override { return "UserData"; }
    std::string ExportData() override;
    void ImportData(const std::string& data) override;
    std::string GetDefaultData() override;

    bool WantsUpdate() const override { return false; }

protected:
    void Start() override;
    void OnDataLoaded() override;

private:
    void SetCoin(int32_t value);
    void SetStar(int32_t value);
    static std::string NewDisplayName();
    void PayUnclaimedWin();
};
