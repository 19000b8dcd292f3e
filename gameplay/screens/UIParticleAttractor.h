#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
class Sprite;
}  // namespace engine

// A burst of picture particles drawn as UI images: they spring out around the emitter, then are
// pulled one after another into a target point, where each one vanishes. It tells each arrival and
// the last one. Runs on game time.
class UIParticleAttractor : public engine::Component {
public:
    // Where the particles are pulled to (world position).
    engine::Vector3 target{};
    const engine::Sprite* texture = nullptr;
    engine::Vector2 particleSize{96, 96};
    float spreadRadius = 220;
    float spreadSeconds = 0.35f;
    // When the particles arrive: the first after `firstArrival`, the last after `lastArrival`.
    float firstArrival = 0.7f;
    float lastArrival = 1.2f;

    engine::Event<> onParticleArrived;
    engine::Event<> onLastParticleArrived;

    // Emits `count` particles at the emitter's position and starts the flight.
    void Burst(int count);
    void Update() override;
    void OnDisable() override;

    bool IsPlaying() const { return !_particles.empty(); }
    int ArrivedCount() const { return _arrived; }

private:
    struct Particle {
        engine::Ref<engine::RectTransform> rect;
        engine::Vector3 start;
        engine::Vector3 spread;
        float arrival = 1;
        bool arrived = false;
    };
    void Clear();

    std::vector<Particle> _particles;
    float _time = 0;
    int _arrived = 0;
};
