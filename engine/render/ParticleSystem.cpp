/*
 * Runs an effect as a clock: Play resets it, Update advances it by game time and calls Stop once a
 * non-looping effect reaches its duration.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/time/Time.h"

namespace engine {

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem>(other),
      duration_(other.duration_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_) {}

void ParticleSystem::Start() {
    if (playOnAwake_ && !playing_) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
}

void ParticleSystem::Stop() {
    if (!playing_) return;
    // Cleared before the notice, so a listener that calls Play leaves the effect playing.
    playing_ = false;
    onStopped.Invoke();
}

void ParticleSystem::OnDisable() {
    // Disabling ends the effect without telling onStopped.
    playing_ = false;
}

void ParticleSystem::Collide(GameObject* other) {
    if (playing_) onCollision.Invoke(other);
}

void ParticleSystem::EnterTrigger() {
    if (playing_) onTrigger.Invoke();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    onUpdateJobScheduled.Invoke();
    // A listener may have stopped the effect; its clock must then not advance.
    if (!playing_) return;
    time_ += Time::deltaTime();
    if (loop_ || time_ < duration_) return;
    Stop();
}

}  // namespace engine
