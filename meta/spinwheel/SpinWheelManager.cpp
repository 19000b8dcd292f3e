#include "meta/spinwheel/SpinWheelManager.h"

#include "gameplay/ports/Port.h"

void SpinWheelManager::Awake() {
    SingletonMono::Awake();
    if (I() == this) WirePort<ISpinWheelManager>(this);
}

void SpinWheelManager::OnDestroy() {
    UnwirePort<ISpinWheelManager>(this);
    SingletonMono::OnDestroy();
}

void SpinWheelManager::AddAccumulatedPoint(int32_t amount) {
    _saveData.accumulatedPoint += amount;
    MarkDataChanged();
}
