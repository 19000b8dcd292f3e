#pragma once

#include <cstdint>

#include "foundation/molvane/save/SaveableRecord.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PortSingleton.h"

struct SpinWheelSaveData {
    int32_t accumulatedPoint = 0;
};
MOLVANE_SAVE_RECORD(SpinWheelSaveData, accumulatedPoint)

// The lucky spin wheel: for now the points that won levels bring towards a free spin.
class SpinWheelManager : public PortSingleton<SpinWheelManager, ISpinWheelManager>,
                         public molvane::SaveableRecord<SpinWheelSaveData> {
public:
    SpinWheelManager() : SaveableRecord("SpinWheelManager") {}

    void AddAccumulatedPoint(int32_t amount) override;
    int32_t AccumulatedPoint() const { return _saveData.accumulatedPoint; }

    bool WantsUpdate() const override { return false; }
};
