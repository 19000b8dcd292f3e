#include "foundation/molvane/components/ScaleAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void ScaleAnimation::OnEnable() {
    engine::Transform* t = transform();
    // A pulse still running from an earlier enable gives way, so enabling again never stacks pulses.
    pulse.Kill();
    t->SetLocalScale(scaleFrom);
    engine::Ref<engine::Transform> target(t);
    pulse = engine::Tweens::To<engine::Vector3>(
        [target] { return target ? target->localScale() : engine::Vector3{}; },
        [target](engine::Vector3 s) {
            if (target) target->SetLocalScale(s);
        },
        scaleTo, duration);
    pulse.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(t).SetLink([target] {
        return static_cast<bool>(target);
    });
}
