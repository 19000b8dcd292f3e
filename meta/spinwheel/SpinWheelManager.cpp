#include "meta/spinwheel/SpinWheelManager.h"

#include "gameplay/ports/Port.h"

void SpinWheelManager::AddAccumulatedPoint(int32_t amount) {
    _saveData.accumulatedPoint += amount;
    MarkDataChanged();
}
