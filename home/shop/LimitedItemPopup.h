#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/time/DateTime.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/IAPData.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// One line of the limited pack: an icon and its amount.
class RewardLimitedItem : public engine::Component {
public:
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtAmount;
    bool WantsUpdate() const override { return false; }
    void InitGold(int amount);
    void InitBooster(BoosterType type, int amount);
};

// "Popup/LimitedItemPopup": sells one bundle with a countdown to midnight two days ahead; a
// purchase grants the bundle, shows it, marks the welcome pack bought and closes.
class LimitedItemPopup : public BasePopup {
public:
    static constexpr const char* PRODUCT_ID = "welcomepack";

    const IAPData* IAPData_ = nullptr;
    engine::Ref<engine::RectTransform> rewardContainer;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Text> _timeText;
    engine::Ref<engine::Button> closeButton;
    std::string WhereToLog = Define::WhereToLog::IAP_SHOP;

    void Init(std::function<void()> onCallBack) { _onCallBack = std::move(onCallBack); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnClickBuy();
    void OnClickClose();

    // The countdown's end: `now` plus two days, at 00:00:00 of that day.
    static engine::DateTime TargetTime(engine::DateTime now);

private:
    static engine::Routine Timer(engine::Ref<LimitedItemPopup> self);
    void OnPurchased(bool success);

    std::function<void()> _onCallBack;
    engine::RoutineHandle _crTimer;
    bool _purchasing = false;
};
