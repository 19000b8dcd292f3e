#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/screens/RewardPopupItem.h"

namespace molvane {
class BaseUIView;
}

// What the screens read and ask of the player's profile, the level flow and the ad service. The game
// answers through `GameScreenServices` (its managers, each while it exists); tests install fakes. The
// defaults here are an empty profile, an ad that never shows (an interstitial answers at once), and
// requests that do nothing.
//
// Who answers each call in the game: the profile (`UserData`: coins, stage, free gifts, boosters,
// win chest), the level flow (`LevelManager`: current level, retries, retry; `TimeManager`: time
// and StartTimer; `PointManager`, `ComboManager`; `GameManager`: StartLevel, Lose;
// `WinPopupManager.ClaimReward`), `BoosterManager` (activation, unlock levels, star adder),
// `MainManager.BackToHomeMenu`, the tutorials, the leaderboard and theme managers, and `GameAds`.
class ScreenServices {
public:
    using Action = std::function<void()>;
    virtual ~ScreenServices() = default;

    // The profile.
    virtual int UserCoin() const { return 0; }
    virtual int Stage() const { return 1; }
    virtual int FreeGiftAdsCount() const { return 0; }
    virtual void SetFreeGiftAdsCount(int value) { (void)value; }
    virtual void AddCoin(int amount, const std::string& where) {
        (void)amount;
        (void)where;
    }
    virtual int GetBoosterTypeAmount(int booster) const {
        (void)booster;
        return 0;
    }
    virtual void ModifyBoosterTypeAmount(int booster, int amount) {
        (void)booster;
        (void)amount;
    }
    // The booster table's unlock level; nothing without a row.
    virtual std::optional<int> BoosterUnlockLevel(int booster) const {
        (void)booster;
        return std::nullopt;
    }
    // Grants one reward to the profile (the reward popup's grant-on-arrival, which nothing turns on).
    virtual void AddItem(const RewardPopupItem& reward, const std::string& where) {
        (void)reward;
        (void)where;
    }

    // The level flow.
    virtual int CurrentLevel() const { return 1; }
    virtual int RetryLeft() const { return 0; }
    virtual void SetRetryLeft(int value) { (void)value; }
    virtual float CurrentTime() const { return 0; }
    virtual int CurrentPoint() const { return 0; }
    // The countdown starts again with `seconds` left.
    virtual void StartTimer(float seconds) { (void)seconds; }
    virtual void StartLevel(int level) { (void)level; }
    virtual void RetryLevel() {}
    // The level is lost because its time ran out (the time-up popup's give-up).
    virtual void Lose() {}
    // Whether the level just lost was lost because its time ran out (else no move was left).
    virtual bool LostOnTime() const { return false; }
    // Closes the level and its views and opens the home screen.
    virtual void BackToHomeMenu(molvane::BaseUIView* caller) { (void)caller; }
    virtual bool CanShowTutorialBooster() const { return false; }
    virtual int CurrentCombo() const { return 0; }
    // Uses one owned booster (its own rules decide what it does).
    virtual void ActiveBooster(int booster) { (void)booster; }
    // Stops a running booster effect (Freeze).
    virtual void DisableBoosters() {}
    virtual bool IsReadyShowChristmasTutorial() const { return false; }

    // The win.
    struct LeaderboardEntry {
        std::string name;
        int level = 0;
        int star = 0;
        bool isPlayer = false;
    };
    virtual int WinChestProgress() const { return 0; }
    virtual void ModifyWinChestProgress(int delta) { (void)delta; }
    virtual bool IsUsingStarAdder() const { return false; }
    // The rivals and the player, most stars first.
    virtual std::vector<LeaderboardEntry> LeaderboardData() const { return {}; }
    // Adds the level's stars to the player's leaderboard entry.
    virtual void AddPlayerLeaderboardStars(int stars) { (void)stars; }
    // A random missing jigsaw piece (theme id and piece number), not yet granted; nothing when no
    // locked theme misses one.
    virtual std::optional<std::pair<std::string, int>> UnlockRandomThemePiece() { return std::nullopt; }
    // Grants rewards to the profile and their owners.
    virtual void UpdateRewardToUserData(const std::vector<RewardPopupItem>& rewards,
                                        const std::string& where) {
        (void)rewards;
        (void)where;
    }
    // Pays the win: the coins times `multiplier`, the stars and the rest; `onClaimed` gets the coins.
    virtual void ClaimReward(int multiplier, std::function<void(int)> onClaimed) {
        if (onClaimed) onClaimed(50 * multiplier);
    }

    // Ads: `onClosed` runs when the ad has closed (a rewarded ad: never when none could be shown;
    // an interstitial: at once when none is shown).
    virtual void ShowReward(Action onClosed, const std::string& placement) {
        (void)onClosed;
        (void)placement;
    }
    virtual void ShowInterstitial(Action onClosed, const std::string& placement) {
        (void)placement;
        if (onClosed) onClosed();
    }

    // The installed services (the game's when none is installed).
    static ScreenServices& Get();
    // Installs `services` (not owned; null uninstalls).
    static void Install(ScreenServices* services);
};
