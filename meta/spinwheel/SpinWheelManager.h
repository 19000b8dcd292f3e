#pragma once

#include <cstdint>

#include "foundation/molvane/save/SaveableRecord.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/ports/MetaPorts.h"

struct SpinWheelSaveData {
    int32_t accumulatedPoint = 0;
};
MOLVANE_SAVE_RECORD(SpinWheelSaveData, accumulatedPoint)

// The lucky spin wheel: for now the points that won levels bring towards a free spin.
class SpinWheelManager : public molvane::SingletonMono<SpinWheelManager>,
                         public molvane::SaveableRecord<SpinWheelSaveData>,
                         public ISpinWheelManager {
public:
    SpinWheelManager() : SaveableRecord("SpinWheelManager") {}

    void AddAccumulatedPoint(int32_t amount) override;
    int32_t AccumulatedPoint() const { return _saveData.accumulatedPoint; }

    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override;
    void OnDestroy() override;
};
