/*
 * Subscribes to the particle system's four notices in Awake and unsubscribes in OnDestroy, using
 * the tokens kept in between.
 */
#include "foundation/molvane/components/ParticleSystemCallback.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace molvane {

void ParticleSystemCallback::Awake() {
    engine::ParticleSystem* ps = GetComponent<engine::ParticleSystem>();
    // Adds a particle system when the object has none, so the subscriptions below have a target.
    if (!ps) ps = gameObject()->AddComponent<engine::ParticleSystem>();
    _particleSystem = engine::Ref<engine::ParticleSystem>(ps);
    _stoppedToken = ps->onStopped.Add([this] { OnParticleSystemStopped(); });
    _collisionToken = ps->onCollision.Add([this](engine::GameObject* other) { OnParticleCollision(other); });
    _triggerToken = ps->onTrigger.Add([this] { OnParticleTrigger(); });
    _updateToken = ps->onUpdateJobScheduled.Add([this] { OnParticleUpdateJobScheduled(); });
}

void ParticleSystemCallback::OnDestroy() {
    // The particle system may already be gone. While it lives, the handlers must be removed
    // because they capture this component.
    if (engine::ParticleSystem* ps = _particleSystem.get()) {
        ps->onStopped.Remove(_stoppedToken);
        ps->onCollision.Remove(_collisionToken);
        ps->onTrigger.Remove(_triggerToken);
        ps->onUpdateJobScheduled.Remove(_updateToken);
    }
}

}  // namespace molvane
