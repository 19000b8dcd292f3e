/*
 * Plays the opening scale animation and holds the UI lock for its length.
 */
#include "foundation/tessaro/scene/PopupController.h"

#include "engine/tween/Tweens.h"

namespace tessaro {

void PopupController::OnEnable() {
    // A popup disabled in mid-animation may still be locked; this resets it, also when there is no
    // root.
    UnlockUserInterface();
    engine::Transform* root = _rootAnimation.get();
    if (!root) return;
    LockUserInterface();
    // An older tween on the root would keep writing the scale against the new one.
    engine::Tweens::Kill(root);
    root->SetLocalScale(engine::Vector3{0, 0, 0});
    // The tween's callbacks may run after either object is gone, so they hold handles they can
    // test.
    engine::Ref<engine::Transform> target(root);
    engine::Ref<PopupController> self(this);
    _openTween = engine::Tweens::To<engine::Vector3>(
        [target] { return target ? target->localScale() : engine::Vector3{}; },
        [target](engine::Vector3 s) {
            if (target) target->SetLocalScale(s);
        },
        engine::Vector3{1, 1, 1}, kOpenDuration);
    _openTween.SetEase(_openEase)
        .SetTarget(root)
        .SetLink([target] { return static_cast<bool>(target); })
        .OnComplete([self] {
            if (self) self->UnlockUserInterface();
        });
}

}  // namespace tessaro
