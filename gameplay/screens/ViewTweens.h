#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;
}  // namespace engine

// Tweens of the view properties the screens animate. Each is linked to its object (it ends when the
// object is gone) and targets it, so engine::Tweens::Kill(object) stops them.
class ViewTweens {
public:
    static engine::TweenHandle Scale(engine::Transform* t, engine::Vector3 to, float duration);
    static engine::TweenHandle Scale(engine::Transform* t, float to, float duration) {
        return Scale(t, engine::Vector3{to, to, 1}, duration);
    }
    // World position.
    static engine::TweenHandle Move(engine::Transform* t, engine::Vector3 to, float duration);
    static engine::TweenHandle LocalMove(engine::Transform* t, engine::Vector3 to, float duration);
    static engine::TweenHandle AnchoredY(engine::RectTransform* t, float to, float duration);
    static engine::TweenHandle AnchoredX(engine::RectTransform* t, float to, float duration);
    // Turns by `degrees` about the depth axis, relative to where it stands.
    static engine::TweenHandle TurnBy(engine::Transform* t, float degrees, float duration);
    static engine::TweenHandle Fade(engine::CanvasGroup* group, float to, float duration);
    // The colour's alpha.
    static engine::TweenHandle Fade(engine::Graphic* graphic, float to, float duration);
};
