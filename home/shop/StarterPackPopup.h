#pragma once

#include <string>
#include <vector>

#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/time/DateTime.h"
#include "gameplay/core/BoosterType.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
struct IAPData;
class BoosterItem;
class ButtonDisccount;

// "Popup/StarterPackPopup": the one-time bundle from stage 8 on, its crossed-out full price, and a
// 24-hour countdown that starts again whenever it runs out. The cycle's start is kept in the
// profile; a stored text that does not read as a date starts a new cycle.
class StarterPackPopup : public BasePopup {
public:
    static constexpr float initialCountdownDurationInSeconds = 86400;

    engine::Ref<engine::Button> _btnClose;
    engine::Ref<ButtonDisccount> _btnBuy;
    engine::Ref<engine::Text> _txtCoinAmount;
    engine::Ref<engine::Transform> _boosterParent;
    engine::Ref<engine::Text> _timer;
    const IAPData* starterPackData = nullptr;
    const IAPData* starterPackNoDiscountData = nullptr;
    std::vector<BoosterItem*> _lstBoosterItem;
    std::vector<BoosterType> boostersKeys;
    float countdownDuration = initialCountdownDurationInSeconds;
    engine::DateTime startTime;

    void Awake() override;
    void OnOpen() override;
    void OnClose() override;

    void ResetCountdown();
    void UpdateTimerDisplay(float seconds);
    // "hh:mm:ss" of whole hours, minutes and seconds (hours may pass 24).
    static std::string TimerText(float seconds);
    void OnClickBuy();
    void OnPurchased(bool success);
    void OnClickClose();

private:
    static engine::Routine Countdown(engine::Ref<StarterPackPopup> self);
    void StoreStartTime();
    engine::RoutineHandle _countdown;
    bool _purchasing = false;
};
