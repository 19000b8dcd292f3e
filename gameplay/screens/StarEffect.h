#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}

// One flying star, made for one flight and gone at its end.
class StarEffect : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::RectTransform> m_Rect;

    // Grows to full size while it flies to `position` (0.85 to 1.125 s); then `onStartFinished` runs
    // and the star is removed.
    void Animate(engine::Vector3 position, std::function<void()> onStartFinished);
    // Grows to 1.5 and flies to `position` in 1 s; then it is removed.
    void AnimateVer2(engine::Vector3 position);

private:
    engine::RectTransform* Rect();
};
