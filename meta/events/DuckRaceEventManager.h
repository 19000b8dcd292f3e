#pragma once

#include <array>
#include <cstdint>

#include "foundation/molvane/EnumTraits.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PortSingleton.h"

enum class EDuckRaceState : int32_t { None = 0, Running = 1, Finished = 2 };

template <>
struct molvane::EnumTraits<EDuckRaceState> {
    static constexpr std::array<molvane::EnumMember<EDuckRaceState>, 3> members{
        {{EDuckRaceState::None, "None"},
         {EDuckRaceState::Running, "Running"},
         {EDuckRaceState::Finished, "Finished"}}};
};

struct DuckRaceSaveData {
    EDuckRaceState state = EDuckRaceState::None;
    int32_t curScore = 0;
};
MOLVANE_SAVE_RECORD(DuckRaceSaveData, state, curScore)

// The duck race: while a race runs, each won level moves the player's duck one step; five steps
// finish the race. A loss or a retry sends an unfinished duck back to the start.
class DuckRaceEventManager : public PortSingleton<DuckRaceEventManager, IDuckRaceEventManager>,
                             public molvane::SaveableRecord<DuckRaceSaveData> {
public:
    static constexpr int32_t FINISH_SCORE = 5;

    DuckRaceEventManager() : SaveableRecord("DuckRaceEventManager") {}

    void Init() override {}
    bool IsRunningState() const override { return _saveData.state == EDuckRaceState::Running; }
    int32_t CurScore() const override { return _saveData.curScore; }
    void SetCurScore(int32_t score) override;
    void ResetScore() override;
    // Starts a race from the start line.
    void StartRace();

    bool WantsUpdate() const override { return false; }
};
