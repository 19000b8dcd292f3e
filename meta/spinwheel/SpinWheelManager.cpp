/*
 * Registers the record with the data registry on start and adds points to it, marking each change.
 */
#include "meta/spinwheel/SpinWheelManager.h"

#include "gameplay/ports/PlayfabDataRegistry.h"
#include "gameplay/ports/Port.h"

void SpinWheelManager::Start() {
    PlayfabDataRegistry::Register(this);
}

void SpinWheelManager::AddAccumulatedPoint(int32_t amount) {
    _saveData.accumulatedPoint += amount;
    MarkDataChanged();
}
