#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"
#include "gameplay/screens/HudCurrencyType.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// A HUD counter: the level's star points or the countdown. The countdown turns red with a tick in
// its last ten seconds; added time floats up as "+30s"; added points count up after the flying stars
// have had time to arrive.
class FrameCurrency : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    HudCurrencyType m_TypeCurrency = HudCurrencyType::Star;
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::RectTransform> m_RectIcon;
    // The floating "+" text's template (inactive).
    engine::Ref<engine::Text> m_PrefabTextAddition;

    static constexpr float kRedBelow = 10;
    static constexpr float kCountDelay = 1.125f;
    static constexpr float kCountSeconds = 0.5f;
    static constexpr engine::Color kRed{1, 0, 0, 1};

    void Awake() override;
    void OnDestroy() override;
    // Follows the countdown's or the star points' events by the frame's type (the template calls it
    // once its fields are set).
    void Subscribe();

    void Init(float value);
    void Animate();
    engine::Vector3 GetPositionIcon() const;
    void AddValuePoint(int value);

    // The event handlers (the countdown's and the star points').
    void OnTimeChanged(float value);
    void OnTimeAdded(float value);
    void OnPointChanged(int value);
    void OnPointAdded(int value);

    float CurrentCurrency() const { return _currentCurrency; }

    static std::string TimeText(float seconds);

private:
    // The text's colour as the template made it (once the frame knows its text).
    void RememberDefaultColor();
    void FloatText(const std::string& text);
    void ShowNumber(int value);

    engine::Color _defaultColor = engine::Color::White();
    bool _hasDefaultColor = false;
    float _currentCurrency = 0;
    engine::TweenHandle _countTween;
    bool _subscribed = false;
    engine::Event<float>::Token _timeChanged = 0, _timeAdded = 0;
    engine::Event<int32_t>::Token _pointChanged = 0, _pointAdded = 0;
    engine::TweenHandle _iconTween;
};
