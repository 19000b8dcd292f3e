#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/routine/Task.h"

namespace engine {
class SkeletonAnimation;
}
class BurstVFX;

// The Transformation booster's effect: a swirl played at the booster button; the effect object
// goes away when the swirl's animation completes.
class TransformationVFX : public engine::Component {
public:
    enum class AnimationState : int32_t { None = 0, button = 1, effect1 = 2, effect2 = 3, effect3 = 4 };

    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::SkeletonAnimation> startSpine;
    std::vector<engine::Ref<engine::SkeletonAnimation>> effectSpines;
    // The visible swirl that goes with the start animation.
    engine::Ref<BurstVFX> swirl;

    static constexpr float kButtonSeconds = 0.9f;

    void Awake() override;
    void OnDestroy() override;
    void Play(engine::Vector3 buttonPosition, const std::vector<engine::Vector2>& positions);

    const std::vector<engine::Vector2>& Positions() const { return _positions; }

private:
    void Subscribe();
    static engine::Routine HideHits(engine::Ref<TransformationVFX> self);

    std::vector<engine::Vector2> _positions;
    engine::Event<const std::string&>::Token _completeToken = 0;
};
