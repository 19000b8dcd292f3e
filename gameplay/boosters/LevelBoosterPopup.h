#pragma once

#include "engine/routine/Task.h"
#include "foundation/molvane/ui/BaseUIView.h"
#include "gameplay/core/BoosterType.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

// "Popup/Boosters/LevelBoosterPopup": opened when a level has been built while level-start boosters
// are chosen. It applies each chosen booster: the star adder and the extra time fly their icon to
// the star counter and the clock (0.75 s) and act when they land, then sparkle for 0.5 s; Reveal,
// Key and Box Adder act at once. It closes itself when the fly-ins are done.
class LevelBoosterPopup : public molvane::BaseUIView {
public:
    static constexpr const char* ID = "Popup/Boosters/LevelBoosterPopup";
    static constexpr float FLY_TIME = 0.75f;
    static constexpr float STAR_PARTICLE_TIME = 0.5f;
    static constexpr float CLOCK_PARTICLE_TIME = 0.5f;

    // Set by the template.
    engine::Transform* _tfStar = nullptr;
    engine::Transform* _tfClock = nullptr;
    engine::Image* _imgStar = nullptr;
    engine::Image* _imgClock = nullptr;
    engine::GameObject* _goParticleStar = nullptr;
    engine::GameObject* _goParticleClock = nullptr;

    void OnOpen() override;
    void OnClose() override;
    bool WantsUpdate() const override { return false; }

private:
    static engine::Task<void> Init(LevelBoosterPopup* self);
    void PlayFlyIn(BoosterType type);

    bool _isTweenStarComplete = true;
    bool _isTweenClockComplete = true;
};
