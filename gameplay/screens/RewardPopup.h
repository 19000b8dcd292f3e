#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/ui/BaseUIView.h"
#include "gameplay/screens/RewardPopupItem.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// Shows what the player has just been granted: a grid of reward cells and the coin counter. OK
// sends the coins flying into the counter and each item to its place, then the popup closes itself
// and reports back. It grants nothing itself: callers grant before they open it.
class RewardPopup : public molvane::BaseUIView {
public:
    RewardPopup() { _uiLayer = molvane::EUILayer::Popup; }
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::Image> chestImage;
    engine::Ref<engine::GridLayoutGroup> _rewardIcons;
    engine::Ref<engine::RectTransform> _currencyIcon;
    engine::Ref<engine::Text> _currencyText;
    engine::Ref<engine::Button> _btnOk;
    engine::Ref<engine::RectTransform> _posBoosterFreeze;
    engine::Ref<engine::RectTransform> _posBoosterStrike;
    engine::Ref<engine::RectTransform> _posBoosterTransformation;
    engine::Ref<engine::RectTransform> _posBoosterEarthquake;
    engine::Ref<engine::Animator> _popupAnim;
    engine::Ref<engine::RectTransform> content;

    bool _isConfirm = false;
    int _rewardCoin = 0;
    int _oldUserCoin = 0;
    int countFlyes = 0;
    bool receiveYet = false;
    std::string where;

    static constexpr int kCoinParticles = 20;
    static constexpr int kCloseAfterCoinsMs = 1500;
    static constexpr int kCloseAfterItemsMs = 1000;

    // Set by the screens that show red dots for new things; run after each OK.
    static inline std::function<void()> CollectionTabCheckButtonReddot;
    static inline std::function<void()> HomeBottomBarCheckButtonReddot;

    void OnOpen() override;
    void OnClose() override;

    virtual void Init(const RewardPopupItem& rewardData, std::function<void()> callback, bool showChest);
    virtual void Init(const std::vector<RewardPopupItem>& rewardDatas, std::function<void()> callback,
                      bool showChest);

    bool IsHaveCoinReward() const { return _rewardCoin != 0; }
    void ReceiveRewardYet(std::string source);
    void OnOkButtonClick();

    const std::vector<RewardPopupItem>& Rewards() const { return _rewardDatasList; }
    // The number of reward cells shown.
    int CellCount() const;

    // The popup's template under `parent`, around the view that `attach` adds to its root (a reward
    // popup of the caller's own class).
    static engine::GameObject* BuildTemplate(engine::Transform* parent, const std::string& name,
                                             const std::function<RewardPopup*(engine::GameObject*)>& attach);

private:
    void FlyCoins();
    void FlyItems();
    engine::RectTransform* LandingPoint(int booster) const;
    void OnAnimationCompleted(const RewardPopupItem& reward);
    void ShowCoin(int value);
    static engine::Routine CloseAfter(engine::Ref<RewardPopup> self, float seconds);
    engine::GameObject* MakeCell(const RewardPopupItem& reward);

    std::function<void()> _onClosePopup;
    std::vector<RewardPopupItem> _rewardDatasList;
    int _shownCoin = 0;
    int _coinArrivals = 0;
};
