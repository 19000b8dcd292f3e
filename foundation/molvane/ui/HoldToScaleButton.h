#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace molvane {

// Shows a button enlarged while a finger holds it: the press must start while the button's own
// interactable flag is set; leaving the button shows it at its base scale and coming back enlarges it
// again; lifting the finger or disabling the component ends the press at the base scale.
class HoldToScaleButton : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerExitHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerEnterHandler {
public:
    bool WantsUpdate() const override { return false; }
    void Awake() override;
    void OnDisable() override;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;

    engine::Vector3 scaleValue() const { return _scaleValue; }
    void SetScaleValue(engine::Vector3 v) { _scaleValue = v; }
    engine::Transform* scaleTarget() const { return _scaleTarget.get(); }
    void SetScaleTarget(engine::Transform* t) { _scaleTarget = engine::Ref<engine::Transform>(t); }
    engine::Vector3 baseScale() const { return _baseScale; }
    bool isOnHold() const { return _onHold; }

private:
    engine::Vector3 _scaleValue{1.2f, 1.2f, 1.2f};
    engine::Ref<engine::Transform> _scaleTarget;
    engine::Vector3 _baseScale{1, 1, 1};
    bool _onHold = false;
    engine::Ref<engine::Button> _button;
};

}  // namespace molvane
