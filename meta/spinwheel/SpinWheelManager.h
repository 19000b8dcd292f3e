#pragma once

#include <cstdint>

#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PlayfabRecord.h"
#include "gameplay/ports/PortSingleton.h"

struct SpinWheelSaveData {
    int32_t accumulatedPoint = 0;
};
MOLVANE_SAVE_RECORD(SpinWheelSaveData, accumulatedPoint)

// The lucky spin wheel: for now the points that won levels bring towards a free spin.
class SpinWheelManager : public PortSingleton<SpinWheelManager, ISpinWheelManager>,
                         public PlayfabRecord<SpinWheelSaveData> {
public:
    SpinWheelManager() : PlayfabRecord("SpinWheelManager") {}

    void AddAccumulatedPoint(int32_t amount) override;
    int32_t AccumulatedPoint() const { return _saveData.accumulatedPoint; }

    bool WantsUpdate() const override { return false; }

protected:
    // Joins the cloud modules.
    void Start() override;
};
