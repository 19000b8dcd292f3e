#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine
class DailyBonusItem;

// The seven days of the daily bonus: the claimed days ticked, today's day highlighted while it can
// be claimed, and the claim button, which pays today's day doubled and closes the popup.
class DailyBonusPopup : public BasePopup {
public:
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Button> _btnClaimAds;
    engine::Ref<engine::GameObject> _btnClaimAdsDeactive;
    engine::Ref<engine::GameObject> _goIconAds;
    // Where the cells of days 1 to 6 go.
    engine::Ref<engine::Transform> _cellContainer;
    // The templates of the day cells.
    const char* _normalInactive = nullptr;
    const char* _normalActive = nullptr;
    const char* _specialInactive = nullptr;
    const char* _specialActive = nullptr;
    // The fixed cell of day 7.
    engine::Ref<DailyBonusItem> _bigDailyBonus;
    std::function<void()> _callBack;

    // Opens the popup ("Popup/DailyBonusPopup") with the callback the opener wants run; null when the
    // view manager or the template is missing.
    static DailyBonusPopup* Open(std::function<void()> callback = {});
    void Init(std::function<void()> callback) { _callBack = std::move(callback); }

    void OnOpen() override;
    void OnClose() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }
    void RefreshUI();
    void OnClickClaim();
    void OnClickClose();

private:
    void BuildCells();
    void RunCallBack() const;
};
