#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

// Moves a button's label down with the face of its pressed picture while a finger holds it.
class PressedLabelNudge : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::RectTransform> label;
    float drop = 8;

    void Update() override;
    void OnDisable() override;

private:
    void Show(bool pressed);
    bool _pressed = false;
    engine::Vector2 _rest{};
};
