#pragma once

#include <cstdint>

#include "foundation/molvane/save/SaveableRecord.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PortSingleton.h"

struct WinStreakSaveData {
    int32_t currentWinStreakPoint = 0;
};
MOLVANE_SAVE_RECORD(WinStreakSaveData, currentWinStreakPoint)

// The win streak: for now the points that won levels bring towards its milestones.
class WinStreakManager : public PortSingleton<WinStreakManager, IWinStreakManager>,
                         public molvane::SaveableRecord<WinStreakSaveData> {
public:
    WinStreakManager() : SaveableRecord("WinStreakManager") {}

    void AddWinStreakPoint(int32_t points) override;
    const WinStreakSaveData& saveData() const { return _saveData; }

    bool WantsUpdate() const override { return false; }
};
