#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/tessaro/scene/Controller.h"

namespace tessaro {

// A controller that pops in: each time it is enabled its root grows from nothing to full size over
// 0.5 s, and its UI stays locked until the animation has ended. A template sets _rootAnimation before
// the object wakes: it builds the object inactive and activates it last.
class PopupController : public Controller {
public:
    // The object that pops in; none: the popup appears at once, unlocked.
    engine::Ref<engine::Transform> _rootAnimation;
    engine::Ease _openEase = engine::Ease::OutElastic;

    static constexpr float kOpenDuration = 0.5f;

    void OnEnable() override;

protected:
    virtual void OnAnimationHidePopupComplete() {}

private:
    engine::TweenHandle _openTween;
};

}  // namespace tessaro
