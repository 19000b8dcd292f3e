#include "foundation/molvane/components/ParticleSystemCallback.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace molvane {

void ParticleSystemCallback::Awake() {
    engine::ParticleSystem* ps = GetComponent<engine::ParticleSystem>();
    if (!ps) ps = gameObject()->AddComponent<engine::ParticleSystem>();
    _particleSystem = engine::Ref<engine::ParticleSystem>(ps);
    _stoppedToken = ps->onStopped.Add([this] { OnParticleSystemStopped(); });
}

void ParticleSystemCallback::OnDestroy() {
    if (engine::ParticleSystem* ps = _particleSystem.get()) ps->onStopped.Remove(_stoppedToken);
}

}  // namespace molvane
