#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {

// Full: each swing of a shake may turn its direction anywhere within the randomness angle.
// Harmonic: a quarter of that, so the swings stay close to a back-and-forth line.
enum class ShakeRandomness { Full = 0, Harmonic = 1 };

// Punch and shake: a Vector3 (a position, a scale or Euler angles) swings around its start value
// through a path of offsets and comes back to it exactly at the end.
//
// - Punch: `vibrato` swings, the first by the whole punch vector, then alternately back (by the
//   punch times `elasticity`: 0 swings only between the start and the punch, 1 just as far to the
//   other side) and forth, each swing smaller than the last.
// - Shake: `vibrato` swings of random direction, each about opposite to the one before (turned by
//   up to `randomness` degrees), scaled per axis by `strength`; with `fadeOut` they shrink to nothing.
//   The directions are drawn from engine::Random when the shake starts.
//
// Each swing eases in and out; the tween's ease (Linear unless set) spreads the swings over time.
class VibrationTweener : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    static std::unique_ptr<VibrationTweener> Punch(Getter getter, Setter setter, Vector3 punch,
                                                   float duration, int vibrato, float elasticity);
    static std::unique_ptr<VibrationTweener> Shake(Getter getter, Setter setter, float duration,
                                                   Vector3 strength, int vibrato, float randomness,
                                                   bool fadeOut, ShakeRandomness mode);

    // The offsets from the start value that the swings pass through: the first and the last are 0.
    const std::vector<Vector3>& Path() const { return path_; }
    const Vector3& startValue() const { return start_; }

protected:
    void Startup() override;
    void Render(float position, int64_t loop) override;

private:
    VibrationTweener(Getter getter, Setter setter, float duration);
    void BuildShakePath();

    Getter getter_;
    Setter setter_;
    Vector3 start_{};
    std::vector<Vector3> path_;
    bool isShake_ = false;
    Vector3 strength_{};
    int vibrato_ = 10;
    float randomness_ = 90;
    bool fadeOut_ = true;
    ShakeRandomness mode_ = ShakeRandomness::Full;
};

}  // namespace engine
