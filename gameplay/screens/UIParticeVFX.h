#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/routine/Task.h"

class BurstVFX;

// A one-shot particle that removes itself: it lives `duration` seconds of game time after it is
// first shown, and is destroyed as soon as it is hidden (its parent closing included).
class UIParticeVFX : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    // The effect it plays (the template's).
    engine::Ref<BurstVFX> particle;
    float duration = 1;

    void OnEnable() override;
    void OnDisable() override;
    void StartPlay(engine::Vector3 position);

private:
    static engine::Routine Expire(engine::Ref<UIParticeVFX> self, float seconds);
};
