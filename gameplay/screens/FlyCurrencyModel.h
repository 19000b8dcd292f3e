#pragma once

#include <functional>
#include <utility>

#include "engine/math/Vector.h"

namespace engine {
class Sprite;
}

// One flight of the fly-to-counter overlay: where to, with which picture, how many particles, and
// what to tell on the way.
class FlyCurrencyModel {
public:
    engine::Vector3 target{};
    const engine::Sprite* sprite = nullptr;
    int particleAmount = 0;
    std::function<void()> callback;              // after the overlay closed
    std::function<void()> onParticleFinish;      // at each arriving particle
    std::function<void()> onLastParticleFinish;  // when the flight ends

    FlyCurrencyModel() = default;
    FlyCurrencyModel(engine::Vector3 target, const engine::Sprite* sprite, int particleAmount,
                     std::function<void()> callback, std::function<void()> onParticleFinish,
                     std::function<void()> onLastParticleFinish)
        : target(target),
          sprite(sprite),
          particleAmount(particleAmount),
          callback(std::move(callback)),
          onParticleFinish(std::move(onParticleFinish)),
          onLastParticleFinish(std::move(onLastParticleFinish)) {}
};
