#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "engine/tween/TweenHandle.h"
#include "gameplay/screens/BasePopup.h"
#include "gameplay/screens/ScreenServices.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class ChestButton;

// The last view of a won level: the stars earned flying into the player's row while the player
// climbs the leaderboard, the win chest filling one step per win (a chest every five, opened by
// itself), and the bonus bar whose sweeping arrow picks the multiplier of the ad claim; the plain
// claim shows after 3 s. The claim pays, shows the coins and leads to the next-stage popup.
class WinSpecialPopup : public BasePopup {
public:
    struct BonusItem {
        int multiplier = 1;
        float maxPosX = 0;
    };

    // The player's row and the top three.
    engine::Ref<engine::Text> playerRankText;
    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Text> playerStarText;
    engine::Ref<engine::RectTransform> playerStarImage;
    std::vector<engine::Ref<engine::Text>> topNames;
    engine::Ref<engine::RectTransform> topStarImage;

    engine::Ref<engine::Text> starRewardText;
    engine::Ref<engine::Text> multiplierText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> rewardNormalText;
    engine::Ref<engine::Text> rewardAdsText;
    engine::Ref<engine::Image> fillBarImage;
    engine::Ref<ChestButton> chestButton;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> claimAdsButton;
    // Opens the piggy bank's popup.
    engine::Ref<engine::Button> piggyBankButton;
    engine::Ref<engine::RectTransform> bonusArrow;
    float arrowStartX = -300;
    float arrowEndX = 300;
    std::vector<BonusItem> bonusItems;
    engine::Ref<engine::GameObject> gachaBar;

    int _oldRank = 0;
    int _newRank = 0;
    int _starReward = 0;
    bool _isArrowMoving = false;
    int _winChestAmount = 5;
    const BonusItem* _currentBonusItem = nullptr;
    float fillAmount = 0;

    static constexpr int kWinCoins = 50;
    static constexpr float kClaimDelay = 3.0f;
    static constexpr float kBarSeconds = 1.5f;
    static constexpr int kFlyingStars = 5;

    void OnOpen() override;
    void OnClose() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }

    void StartMoveArrow();
    void StopMoveArrow();
    void ShowClaimButton();
    void HideClaimButton();
    void OnClickChest();
    void OnClickClaimAds();
    void OnClickClaim();
    void OnClickPiggyBankButton();
    void OnClaimRewardCallback(int addedCoin);

    int Multiplier() const { return _currentBonusItem ? _currentBonusItem->multiplier : 1; }

private:
    void SetPopupData();
    void CalculateNewLeaderboardRank();
    void SetTopPlayerData(const std::vector<ScreenServices::LeaderboardEntry>& data);
    static int PlayerIndex(const std::vector<ScreenServices::LeaderboardEntry>& data);
    static engine::Routine PlayAnimation(engine::Ref<WinSpecialPopup> self);
    static engine::Routine ShowClaimLater(engine::Ref<WinSpecialPopup> self);
    void SpawnStar();
    void Claim(int multiplier);

    engine::TweenHandle _arrowTween;
    engine::TweenHandle _barTween;
    engine::TweenHandle _rankTween;
    bool _claimed = false;
    bool _chestOpenedThisFill = false;
    int _playerStars = 0;
};
