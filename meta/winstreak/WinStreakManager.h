#pragma once

#include <cstdint>

#include "foundation/molvane/save/SaveableRecord.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/ports/MetaPorts.h"

struct WinStreakSaveData {
    int32_t currentWinStreakPoint = 0;
};
MOLVANE_SAVE_RECORD(WinStreakSaveData, currentWinStreakPoint)

// The win streak: for now the points that won levels bring towards its milestones.
class WinStreakManager : public molvane::SingletonMono<WinStreakManager>,
                         public molvane::SaveableRecord<WinStreakSaveData>,
                         public IWinStreakManager {
public:
    WinStreakManager() : SaveableRecord("WinStreakManager") {}

    void AddWinStreakPoint(int32_t points) override;
    const WinStreakSaveData& saveData() const { return _saveData; }

    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override;
    void OnDestroy() override;
};
