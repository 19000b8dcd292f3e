#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RecyclingList.h"
#include "gameplay/screens/BasePopup.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/WinLeaderboardItemView.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class ChestButton;

// The last view of a won level: the stars earned flying into the player's row while the player
// climbs the leaderboard, the win chest filling one step per win (a chest every five, opened by
// itself), and the bonus bar whose sweeping arrow picks the multiplier of the ad claim; the plain
// claim shows after 3 s. The claim pays, shows the coins and leads to the next-stage popup.
// The climb scrolls one of two recycling lists: the top-one list when the player ends first.
class WinSpecialPopup : public BasePopup, public engine::IRecyclingListDataSource {
public:
    struct BonusItem {
        int multiplier = 1;
        float maxPosX = 0;
    };

    static constexpr const char* CELL_KIND = "WinLeaderboardItemView";

    // The lists, their row template (and its height), the player's rows over them, the top three.
    engine::Ref<engine::RecyclingList> scroller;
    std::function<WinLeaderboardItemView*(engine::Transform* parent)> leaderboardItemView;
    float leaderboardItemHeight = 120;
    engine::Ref<WinLeaderboardItemView> playerLeaderboardItemView;
    engine::Ref<engine::RectTransform> topStarImage;
    engine::Ref<engine::RecyclingList> scrollerTop1;
    engine::Ref<WinLeaderboardItemView> playerLeaderboardItemViewTop1;
    engine::Ref<AvatarFrameView> avatarTop1;
    engine::Ref<AvatarFrameView> avatarTop2;
    engine::Ref<AvatarFrameView> avatarTop3;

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
    // The dot that runs along the chest bar, between the bar's two ends.
    engine::Ref<engine::RectTransform> lightDot;
    engine::Ref<engine::RectTransform> startLightDot;
    engine::Ref<engine::RectTransform> endLightDot;

    std::vector<ScreenServices::LeaderboardEntry> _leaderboardData;

    int _oldRank = 0;
    int _newRank = 0;
    int _starReward = 0;
    bool _isArrowMoving = false;
    int _winChestAmount = 5;
    const BonusItem* _currentBonusItem = nullptr;
    float fillAmount = 0;
    engine::Vector3 initPosLightDot;
    static constexpr float kLightDotSeconds = 1.15f;
    static constexpr float kClimbSeconds = 2.0f;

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
    // The list and the player's row that this opening shows.
    engine::RecyclingList* ShownScroller() const;
    WinLeaderboardItemView* ShownPlayerRow() const;
    void PlayAnimationLightDot(int progress);

    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
    engine::RectTransform* GetCellView(engine::RecyclingList& list, int dataIndex) override;

private:
    void SetPopupData();
    void CalculateNewLeaderboardRank();
    void SetTopPlayerData();
    static int PlayerIndex(const std::vector<ScreenServices::LeaderboardEntry>& data);
    static engine::Routine PlayAnimation(engine::Ref<WinSpecialPopup> self);
    static engine::Routine ShowClaimLater(engine::Ref<WinSpecialPopup> self);
    void SpawnStar();
    void Claim(int multiplier);

    engine::TweenHandle _arrowTween;
    engine::TweenHandle _barTween;
    engine::TweenHandle _lightDotTween;
    bool _claimed = false;
    bool _chestOpenedThisFill = false;
};
