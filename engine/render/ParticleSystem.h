#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class GameObject;

// A stand-in for a particle effect: Play starts it, it counts as playing for `duration` seconds of
// game time (for ever when looping), then stops and tells onStopped. Stop ends it at once (with the
// notice when it was playing). Emit counts emitted particles for tests. Each frame it plays, its
// update work is scheduled (onUpdateJobScheduled). Nothing is simulated, so what its particles hit
// is reported to it: Collide with the object they hit, EnterTrigger when they enter a trigger.
class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    ParticleSystem() = default;
    // A copy keeps the settings, not the listeners or the playing state.
    ParticleSystem(const ParticleSystem& other);

    void Update() override;
    void OnDisable() override;

    float duration() const { return duration_; }
    void SetDuration(float s) { duration_ = s < 0 ? 0 : s; }
    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }

    void Play();
    void Stop();
    void Clear() { emitted_ = 0; }
    void Emit(int count) { emitted_ += count > 0 ? count : 0; }
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    float time() const { return time_; }
    int emittedCount() const { return emitted_; }

    void Start() override;

    // What the particles met; both are ignored while the effect does not play.
    void Collide(GameObject* other);
    void EnterTrigger();

    Event<> onStopped;
    Event<GameObject*> onCollision;
    Event<> onTrigger;
    Event<> onUpdateJobScheduled;

private:
    float duration_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool playing_ = false;
    float time_ = 0;
    int emitted_ = 0;
};

}  // namespace engine
