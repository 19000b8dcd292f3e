/*
 * Creates a new object for each effect, gives it a preset in world units and starts it at the
 * given position.
 */
#include "gameplay/screens/BoardEffects.h"

#include "engine/core/GameObject.h"
#include "gameplay/screens/BurstVFX.h"

namespace {

BurstVFX* Play(const char* name, BurstVFX::Settings settings, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* burst = object->AddComponent<BurstVFX>();
    settings.sortingOrder = BoardEffects::kSortingOrder;
    burst->settings = settings;
    // Nothing here reuses the object, so it goes with its last particle, and the returned pointer
    // must not be used after that.
    burst->endAction = BurstVFX::EndAction::Destroy;
    burst->Play(position);
    return burst;
}

}  // namespace

BurstVFX* BoardEffects::PlayMatch(engine::Vector3 worldPosition) {
    return Play("MatchEffect", BurstVFX::MatchFlash(true), worldPosition);
}

BurstVFX* BoardEffects::PlaySmoke(engine::Vector3 worldPosition) {
    return Play("SmokeEffect", BurstVFX::Smoke(true), worldPosition);
}
