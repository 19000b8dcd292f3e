/*
 * Runs one endless relative tween on the image's transform between enable and disable, keeping the
 * rotation found at enable so that disable can put it back.
 */
#include "foundation/molvane/components/RotateCircleAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void RotateCircleAnimation::Awake() {
    if (!image) image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
}

void RotateCircleAnimation::OnEnable() {
    engine::Image* img = image.get();
    if (!img) return;
    engine::Transform* t = img->transform();
    initialRotation = t->localRotation();
    engine::Ref<engine::Transform> target(t);
    rotateTween = engine::Tweens::ToRotation(
        [target] { return target ? target->localEulerAngles() : engine::Vector3{}; },
        [target](engine::Vector3 e) {
            if (target) target->SetLocalEulerAngles(e);
        },
        {0, 0, 360}, rotateDuration, engine::RotateMode::FastBeyond360);
    // Relative makes {0, 0, 360} an amount added to the start angles: an image at z = 30 turns to
    // 390, which looks the same as 30, so the restart shows no jump.
    rotateTween.SetRelative(true)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(t)
        .SetLink([target] { return static_cast<bool>(target); });
}

void RotateCircleAnimation::OnDisable() {
    if (rotateTween.IsActive()) rotateTween.Kill(false);
    rotateTween.Reset();
    if (engine::Image* img = image.get()) img->transform()->SetLocalRotation(initialRotation);
}
