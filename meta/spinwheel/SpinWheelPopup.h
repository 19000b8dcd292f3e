#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
class SpinWheelSlotUI;

// The wheel: the free spin while one is stored, else the ad spin with today's count; a spin turns
// the wheel for 6.2 s onto the drawn slot and then shows its reward (already paid when the spin
// was spent). Input is blocked while the wheel turns.
class SpinWheelPopup : public BasePopup {
public:
    // The wheel's rotation (degrees about the screen axis) that brings each slot under the pointer.
    static constexpr std::array<float, 8> Angle{340, 25, 70, 115, 160, 205, 250, 295};
    static constexpr float kSpinSeconds = 6.2f;
    static constexpr float kExtraTurns = 720;

    engine::Ref<engine::Button> _freeSpinButton;
    engine::Ref<engine::Button> _adsSpinButton;
    engine::Ref<engine::Button> _closeButton;
    std::vector<engine::Ref<SpinWheelSlotUI>> _slotUis;
    engine::Ref<engine::Transform> _TurningWheel;
    engine::Ref<engine::Text> _adsProgressText;
    engine::Ref<engine::Text> _spinAccumulatedCountText;
    int32_t _targetSlot = 0;

    // Opens the wheel ("Popup/SpinWheelPopup"); null when the view manager or the template is missing.
    static SpinWheelPopup* Open();

    void OnOpen() override;
    void OnClose() override;
    void RefreshUI();
    void OnSpinButtonClicked(bool isAds);
    void onCloseButton();

    // The light state the wheel shows ("LightSpin", "LightSpinning", "LightEndSpin").
    const std::string& LightState() const { return _lightState; }
    bool IsSpinning() const { return _spinning; }
    // The wheel's rotation about the screen axis, degrees.
    float WheelAngle() const { return _wheelAngle; }

private:
    void Spin(bool isAds);
    void AnimationSpin();
    void OnFinishSpin();
    void PlayLight(const char* state);
    void SetWheelAngle(float degrees);
    void ReleaseInput();

    std::string _lightState;
    bool _spinning = false;
    bool _inputBlocked = false;
    float _wheelAngle = 0;
    engine::TweenHandle _turn;
};
