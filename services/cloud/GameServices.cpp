/*
 * Publishes the surviving singleton as the IGameServices port and withdraws it on destruction.
 */
#include "services/cloud/GameServices.h"

#include "gameplay/ports/Port.h"

void GameServices::Awake() {
    SingletonMono::Awake();
    if (I() == this) WirePort<IGameServices>(this);
}

void GameServices::OnDestroy() {
    UnwirePort<IGameServices>(this);
    SingletonMono::OnDestroy();
}
