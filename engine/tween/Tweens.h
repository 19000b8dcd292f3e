/*
 * Passes static calls straight on to the manager returned by Manager(), so game code can start and
 * kill tweens without holding a reference to it. It keeps no state of its own: the getters and
 * setters are moved through, and the handles come back from the manager unchanged. Tweens started
 * here advance only when Update is called.
 */
#pragma once

#include "engine/tween/TweenManager.h"

namespace engine {

// The game's entry to its one TweenManager (TweenManager::Main()). The frame loop calls
// Tweens::Update once per frame with the frame's scaled and real deltas.
class Tweens {
public:
    static TweenManager& Manager() { return TweenManager::Main(); }

    // A second call in the same frame would advance the tweens again.
    static void Update(float scaledDelta, float unscaledDelta) {
        Manager().Update(scaledDelta, unscaledDelta);
    }

    // T is deduced from `end` alone, because type_identity_t keeps the callbacks out of deduction;
    // that lets lambdas convert to std::function. An `end` of 1.0f makes T float, while a plain 1
    // makes it int, which the manager's static_assert rejects.
    template <class T>
    static TweenHandle To(std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        return Manager().To<T>(std::move(getter), std::move(setter), end, duration);
    }
    static TweenHandle ToRotation(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                  Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast) {
        return Manager().ToRotation(std::move(getter), std::move(setter), endEuler, duration, mode);
    }
    static TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue) {
        return Manager().Float(from, to, duration, std::move(onValue));
    }
    static TweenHandle Counter(int from, int to, float duration, std::function<void(int)> onValue) {
        return Manager().Counter(from, to, duration, std::move(onValue));
    }
    // The default arguments here repeat those of TweenManager and must change together with them:
    // calls through this class pass on every argument, so the manager's own defaults do not apply.
    static TweenHandle Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                             Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f) {
        return Manager().Punch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
    }
    static TweenHandle Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                             float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                             bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full) {
        return Manager().Shake(std::move(getter), std::move(setter), duration, strength, vibrato, randomness,
                               fadeOut, mode);
    }
    static SequenceHandle Sequence() { return Manager().Sequence(); }

    static int Kill(const void* target, bool complete = false) { return Manager().Kill(target, complete); }
    static int KillAll(bool complete = false) { return Manager().KillAll(complete); }
    static void Clear() { Manager().Clear(); }
    static bool IsTweening(const void* target) { return Manager().IsTweening(target); }
};

}  // namespace engine
