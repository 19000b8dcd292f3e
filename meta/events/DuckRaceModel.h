#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/molvane/EnumTraits.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "meta/events/DuckRaceBotConfigSO.h"
#include "meta/events/DuckRaceRewardConfigSO.h"

enum class EDuckRaceEventState : int32_t { Ready = 0, Running = 1, Finish = 2 };

template <>
struct molvane::EnumTraits<EDuckRaceEventState> {
    static constexpr std::array<molvane::EnumMember<EDuckRaceEventState>, 3> members{
        {{EDuckRaceEventState::Ready, "Ready"},
         {EDuckRaceEventState::Running, "Running"},
         {EDuckRaceEventState::Finish, "Finish"}}};
};

// One bot of the current race: its points, the rolls already evaluated and when it reached 5 (0
// until then).
struct DuckRaceBotSaveData {
    std::string botId;
    int32_t curBotScore = 0;
    int32_t rolledTimes = 0;
    int64_t raceFinishTime = 0;

    DuckRaceBotSaveData() = default;
    DuckRaceBotSaveData(std::string botId, int32_t curBotScore, int32_t rolledTimes, int64_t raceFinishTime)
        : botId(std::move(botId)),
          curBotScore(curBotScore),
          rolledTimes(rolledTimes),
          raceFinishTime(raceFinishTime) {}
};
MOLVANE_SAVE_RECORD(DuckRaceBotSaveData, botId, curBotScore, rolledTimes, raceFinishTime)

// The saved race. Times are Unix seconds of the device clock.
struct DuckRaceSaveData {
    int32_t curScore = 0;
    int32_t curRank = -1;
    int64_t curRaceStartTime = -1;
    int64_t receiveRewardTime = 0;
    int64_t raceFinishTime = 0;
    std::vector<DuckRaceBotSaveData> bots;
    EDuckRaceEventState state = EDuckRaceEventState::Ready;
};
MOLVANE_SAVE_RECORD(DuckRaceSaveData, curScore, curRank, curRaceStartTime, receiveRewardTime, raceFinishTime,
                    bots, state)

// Where the race's chance comes from: the draw of the bots and their lanes, and the bots' rolls.
class DuckRaceDice {
public:
    virtual ~DuckRaceDice() = default;
    // A uniform index in [0, count) (count >= 1).
    virtual int Pick(int count) = 0;
    // A uniform number in [0, 1].
    virtual float Roll() = 0;
};

// The game's dice: a fresh clock-seeded generator for each draw, the engine's shared generator for
// the rolls.
class EngineDuckRaceDice : public DuckRaceDice {
public:
    int Pick(int count) override;
    float Roll() override;
};

// The rules of the duck race on its saved record, without the engine: a 12-hour race of the player
// against four bots to 5 points. Every call that depends on time takes the device's Unix seconds.
// The owner saves the record, sets the state and raises the state event.
class DuckRaceModel {
public:
    static constexpr int32_t MAX_SCORE = 5;
    static constexpr int32_t UNLOCK_EVENT_LEVEL = 15;
    static constexpr int64_t EVENT_TIME = 43200;
    static constexpr const char* USER_ID = "-1";

    DuckRaceModel(DuckRaceSaveData& data, const DuckRaceBotConfigSO& bots,
                  const DuckRaceRewardConfigSO& rewards)
        : _data(data), _bots(bots), _rewards(rewards) {}

    static bool IsMaxScore(int32_t score) { return score > MAX_SCORE - 1; }
    static bool IsUserId(std::string_view id) { return id == USER_ID; }
    static bool IsEventUnlock(int32_t stage) { return stage > UNLOCK_EVENT_LEVEL - 1; }
    // score / 5, within [0, 1].
    static float GetLaneDistanceCovered(float score);

    // A new race from now: the player at 0 with no rank and no claim, four freshly drawn bots. The
    // state is the owner's to set.
    void StartRace(int64_t now, DuckRaceDice& dice);
    // Two Easy, one Normal and one Hard bot, no bot twice, shuffled into their lanes.
    std::vector<DuckRaceBotSaveData> RandomBots(DuckRaceDice& dice) const;
    // Up to `count` distinct ids of that class, in the order drawn.
    std::vector<std::string> GetRandomBots(EDuckRaceBotType type, int count, DuckRaceDice& dice) const;

    // The rolls of every bot that are due by now, then the ranking. True when the race is over: its
    // time is up or the first three have 5 points.
    bool HandleRunningState(int64_t now, DuckRaceDice& dice);
    // The rolls of one bot that are due by now. A bot that is not in the bot table rolls no more.
    void CalculateBotScore(const std::string& botId, int64_t now, DuckRaceDice& dice);
    // How many rolls of that interval fall into the seconds passed: never more than one race holds,
    // none for an interval of 0 or before the start.
    static int32_t RollsDue(int64_t secondsPassed, int64_t interval);
    // Ranks the racers: more points first; on equal points, one who has finished before one who has
    // not, the earlier finish first; otherwise the player, then the bots in lane order.
    void CalculateDuckRank();
    bool IsTop3Determined() const;
    bool IsUserInTop3() const;

    // The player's points: final once at 5; reaching 5 stamps the finish time; re-ranks.
    void SetCurScore(int32_t score, int64_t now);
    // Back to 0 unless the player has finished.
    void ResetScore(int64_t now);

    int64_t GetRacingTimeLeft(int64_t now) const { return _data.curRaceStartTime + EVENT_TIME - now; }
    int64_t RaceTimePassed(int64_t now) const { return now - _data.curRaceStartTime; }
    // True once this race's reward was claimed, and once its 12 hours are over.
    bool HaveReceivedReward(int64_t now) const { return GetRacingTimeLeft(now) <= _data.receiveRewardTime; }
    // A finished race returns to Ready once its 12 hours are over.
    bool CanReturnToReady(int64_t now) const {
        return GetRacingTimeLeft(now) <= 0 && HaveReceivedReward(now);
    }
    // The reward of the player's rank when it can still be claimed, and the claim recorded; nothing
    // otherwise (claimed before, the 12 hours over, or no reward for that rank).
    const DuckRaceRewardData* ClaimReward(int64_t now);

    int32_t BotScore(std::string_view botId) const;
    const DuckRaceBotSaveData* GetBotSaveData(std::string_view botId) const;
    // A racer's points (the player's for "-1"); 0 for an unknown id.
    int32_t RacerScore(std::string_view id) const;

    const std::vector<std::string>& SortedDuckRank() const { return _sortedDuckRank; }
    void SetSortedDuckRank(std::vector<std::string> rank) { _sortedDuckRank = std::move(rank); }
    // Set by every change of the record; the owner clears it when it has taken it.
    bool changed = false;

private:
    int64_t FinishTime(std::string_view id) const;

    DuckRaceSaveData& _data;
    const DuckRaceBotConfigSO& _bots;
    const DuckRaceRewardConfigSO& _rewards;
    std::vector<std::string> _sortedDuckRank;
    std::vector<std::string> _reportedMissing;
};
