#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Easing.h"
#include "engine/tween/RotationTweener.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/VibrationTweener.h"

namespace engine {

template <class T>
inline constexpr bool kIsTweenable = std::is_same_v<T, float> || std::is_same_v<T, Vector2> ||
                                     std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

// Owns every running tween and advances them once per frame. A tween made at any time (also inside
// a tween's callback) starts with the next Update; a killed tween is dropped by the next Update.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The game's manager, advanced by the frame loop (see Tweens).
    static TweenManager& Main();

    // Advances every tween: game-time tweens by scaledDelta, real-time ones by unscaledDelta.
    void Update(float scaledDelta, float unscaledDelta);

    // A tween of a value from its current value (read when the tween starts) to `end`.
    template <class T>
    TweenHandle To(std::type_identity_t<std::function<T()>> getter,
                   std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        static_assert(kIsTweenable<T>,
                      "To tweens float, Vector2, Vector3 or Color; Counter counts whole numbers");
        auto t = std::make_unique<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
        t->SetEase(defaultEase_);
        return Add(std::move(t));
    }
    // A tween of Euler angles (degrees). See RotateMode.
    TweenHandle ToRotation(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                           Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    // A value from `from` to `to`, handed to `onValue` at every step.
    TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue);
    // A whole number counted from `from` to `to` (coin counters, ranks), handed to `onValue`.
    TweenHandle Counter(int from, int to, float duration, std::function<void(int)> onValue);
    // See VibrationTweener. The value comes back to where it was at the start.
    TweenHandle Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                      float duration, int vibrato = 10, float elasticity = 1.0f);
    TweenHandle Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                      Vector3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true,
                      ShakeRandomness mode = ShakeRandomness::Full);
    // An empty sequence to fill with Append, Join, Insert and the rest.
    SequenceHandle Sequence();

    // Kills every top-level tween with this target (a tween inside a sequence is its sequence's).
    // Returns how many were killed; a null target kills nothing.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    // Drops every tween without any callback (a restart of the game, tests).
    void Clear();
    bool IsTweening(const void* target) const;
    // Active top-level tweens, those waiting for their first update included.
    int ActiveCount() const;

    // The ease of new value tweens (OutQuad unless set); sequences, punches and shakes use Linear.
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease DefaultEase() const { return defaultEase_; }

    // Engine use: takes ownership of a tween made elsewhere.
    TweenHandle Add(std::unique_ptr<Tween> tween);
    // Engine use: gives up a tween that has not started (a sequence takes it); null when not held.
    std::unique_ptr<Tween> Release(Tween* tween);

private:
    template <class F>
    void ForEachActive(F&& f) const;
    void Sweep();

    std::vector<std::unique_ptr<Tween>> active_;
    std::vector<std::unique_ptr<Tween>> pending_;
    bool updating_ = false;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
