#pragma once

#include "gameplay/screens/ScreenServices.h"

class RewardData;

// The screens' services in the game: the player's profile, the level flow's managers and the ad
// port, each asked only while it exists. It answers when no other services are installed.
class GameScreenServices : public ScreenServices {
public:
    int UserCoin() const override;
    int Stage() const override;
    int FreeGiftAdsCount() const override;
    void SetFreeGiftAdsCount(int value) override;
    void AddCoin(int amount, const std::string& where) override;
    int GetBoosterTypeAmount(int booster) const override;
    void ModifyBoosterTypeAmount(int booster, int amount) override;
    std::optional<int> BoosterUnlockLevel(int booster) const override;
    void AddItem(const RewardPopupItem& reward, const std::string& where) override;

    int CurrentLevel() const override;
    int RetryLeft() const override;
    void SetRetryLeft(int value) override;
    float CurrentTime() const override;
    int CurrentPoint() const override;
    void StartTimer(float seconds) override;
    void StartLevel(int level) override;
    void RetryLevel() override;
    void Lose() override;
    bool LostOnTime() const override;
    int CurrentCombo() const override;
    void ActiveBooster(int booster) override;
    void DisableBoosters() override;
    bool CanShowTutorialBooster() const override;
    bool IsReadyShowChristmasTutorial() const override;

    int WinChestProgress() const override;
    void ModifyWinChestProgress(int delta) override;
    bool IsUsingStarAdder() const override;
    std::vector<LeaderboardEntry> LeaderboardData() const override;
    void AddPlayerLeaderboardStars(int stars) override;
    std::optional<std::pair<std::string, int>> UnlockRandomThemePiece() override;
    void UpdateRewardToUserData(const std::vector<RewardPopupItem>& rewards,
                                const std::string& where) override;
    void ClaimReward(int multiplier, std::function<void(int)> onClaimed) override;

    void BackToHomeMenu(molvane::BaseUIView* caller) override;
    // The way from a level back home, which the start-up gives (the composition sets it; unset: none).
    static inline std::function<void(molvane::BaseUIView* caller)> BackHome;

    void ShowReward(Action onClosed, const std::string& placement) override;
    void ShowInterstitial(Action onClosed, const std::string& placement) override;

    // The reward as the profile keeps it (boosters and currencies; other kinds as a plain record).
    static RewardData ToRewardData(const RewardPopupItem& reward);
    // The reward as the popups show it.
    static RewardPopupItem FromRewardData(const RewardData& reward);
};
