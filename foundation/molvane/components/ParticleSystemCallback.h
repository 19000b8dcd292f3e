/*
 * Relays particle notices to events that other objects can bind to. Awake connects the particle
 * system to the handler methods, each of which invokes its matching event, and OnDestroy
 * disconnects them.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class ParticleSystem;
class GameObject;
}  // namespace engine

namespace molvane {

// Turns the particle effect's notices on its own object into authored events.
class ParticleSystemCallback : public engine::Component {
public:
    engine::UIEvent<engine::GameObject*> EventOnParticleCollision;
    engine::UIEvent<> EventOnParticleSystemStopped;
    engine::UIEvent<> EventOnParticleTrigger;
    engine::UIEvent<> EventOnParticleUpdateJobScheduled;

    // The component reacts only to notices, so it needs no per-frame update.
    bool WantsUpdate() const override { return false; }
    void Awake() override;
    void OnDestroy() override;

    // The engine's particle notices.
    void OnParticleCollision(engine::GameObject* other) { EventOnParticleCollision.Invoke(other); }
    void OnParticleSystemStopped() { EventOnParticleSystemStopped.Invoke(); }
    void OnParticleTrigger() { EventOnParticleTrigger.Invoke(); }
    void OnParticleUpdateJobScheduled() { EventOnParticleUpdateJobScheduled.Invoke(); }

    // Null until Awake has stored the reference.
    engine::ParticleSystem* particleSystem() const { return _particleSystem.get(); }

private:
    // Held as a Ref rather than a plain pointer, so OnDestroy can check whether the particle
    // system still exists.
    engine::Ref<engine::ParticleSystem> _particleSystem;
    // Each token identifies one subscription and must go back to the event that issued it.
    engine::Event<>::Token _stoppedToken = 0;
    engine::Event<engine::GameObject*>::Token _collisionToken = 0;
    engine::Event<>::Token _triggerToken = 0;
    engine::Event<>::Token _updateToken = 0;
};

}  // namespace molvane
