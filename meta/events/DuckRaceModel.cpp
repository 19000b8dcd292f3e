/*
 * Runs the duck race on a saved record held by reference: it draws the bots, turns elapsed time
 * into bot points, ranks the racers, and hands out the reward row. The caller supplies the time
 * and the dice. StartRace opens a race, HandleRunningState catches the bots up and re-ranks, and
 * ClaimReward uses the stored rank. The sorted ranking lives outside the record, so it must be
 * calculated or set before the top-three checks can succeed.
 */
#include "meta/events/DuckRaceModel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

int EngineDuckRaceDice::Pick(int count) {
    return engine::SystemRandom().Next(0, count);
}

float EngineDuckRaceDice::Roll() {
    return engine::Random::Value();
}

float DuckRaceModel::GetLaneDistanceCovered(float score) {
    // A score of 3 gives 0.6; anything above 5 stays at 1 and a negative score at 0.
    return std::clamp(score / static_cast<float>(MAX_SCORE), 0.0f, 1.0f);
}

void DuckRaceModel::StartRace(int64_t now, DuckRaceDice& dice) {
    _data.curRaceStartTime = now;
    _data.curScore = 0;
    // Zero keeps HaveReceivedReward false for as long as race time is left.
    _data.receiveRewardTime = 0;
    _data.bots = RandomBots(dice);
    _data.curRank = -1;
    changed = true;
}

std::vector<DuckRaceBotSaveData> DuckRaceModel::RandomBots(DuckRaceDice& dice) const {
    std::vector<DuckRaceBotSaveData> bots;
    // The bots are drawn class by class, so without the shuffle below the lane would give away a
    // bot's class.
    for (EDuckRaceBotType type : {EDuckRaceBotType::Easy, EDuckRaceBotType::Normal, EDuckRaceBotType::Hard})
        for (std::string& id : GetRandomBots(type, DuckRaceBotConfigSO::RaceCount(type), dice))
            bots.emplace_back(std::move(id), 0, 0, 0);
    // Fisher-Yates from the last lane down.
    for (int k = static_cast<int>(bots.size()); k > 1; --k) {
        // Each pass settles lane k - 1: with four bots, Pick(4) fills index 3, then Pick(3) fills
        // index 2, then Pick(2) the rest.
        const int j = dice.Pick(k);
        if (j != k - 1) std::swap(bots[static_cast<size_t>(j)], bots[static_cast<size_t>(k - 1)]);
    }
    return bots;
}

std::vector<std::string> DuckRaceModel::GetRandomBots(EDuckRaceBotType type, int count,
                                                      DuckRaceDice& dice) const {
    // The ids of that class, each once (its last row is the one that counts).
    std::vector<std::string> candidates;
    for (const DuckRaceBotData& row : _bots.Datas())
        if (row.type == type && std::find(candidates.begin(), candidates.end(), row.id) == candidates.end())
            candidates.push_back(row.id);
    std::vector<std::string> picked;
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        // The clamp keeps the index valid whatever the dice return. Erasing the picked id
        // afterwards is what prevents a second draw of it.
        const int index = std::clamp(dice.Pick(static_cast<int>(candidates.size())), 0,
                                     static_cast<int>(candidates.size()) - 1);
        picked.push_back(std::move(candidates[static_cast<size_t>(index)]));
        candidates.erase(candidates.begin() + index);
    }
    return picked;
}

// The order matters: the ranking needs the new points, and IsTop3Determined reads the new ranking.
// Rolls still due are made even when the time is already up.
bool DuckRaceModel::HandleRunningState(int64_t now, DuckRaceDice& dice) {
    for (size_t i = 0; i < _data.bots.size(); ++i) CalculateBotScore(_data.bots[i].botId, now, dice);
    CalculateDuckRank();
    return GetRacingTimeLeft(now) <= 0 || IsTop3Determined();
}

int32_t DuckRaceModel::RollsDue(int64_t secondsPassed, int64_t interval) {
    if (interval <= 0 || secondsPassed <= 0) return 0;
    // With an interval of 3600, 9000 seconds give 2 rolls, and 100000 seconds give 12 instead of
    // 27, because one race holds 43200 / 3600.
    return static_cast<int32_t>(std::min(secondsPassed / interval, EVENT_TIME / interval));
}

void DuckRaceModel::CalculateBotScore(const std::string& botId, int64_t now, DuckRaceDice& dice) {
    DuckRaceBotSaveData* bot = nullptr;
    for (DuckRaceBotSaveData& saved : _data.bots)
        if (saved.botId == botId) {
            bot = &saved;
            break;
        }
    if (!bot || IsMaxScore(bot->curBotScore)) return;
    const DuckRaceBotData* row = _bots.GetBotData(botId);
    if (!row) {
        // Remembers the id so that repeated calls log the missing bot only once per model.
        if (std::find(_reportedMissing.begin(), _reportedMissing.end(), botId) == _reportedMissing.end()) {
            _reportedMissing.push_back(botId);
            engine::Log::Error("[DuckRaceEventManager] bot \"" + botId +
                               "\" of the saved race is not in the bot table; it stays at " +
                               std::to_string(bot->curBotScore) + " points");
        }
        return;
    }
    const int32_t due = RollsDue(RaceTimePassed(now), row->secondToNextPointRoll);
    // A clock set back makes fewer rolls due than were rolled: those are not rolled again.
    if (due <= bot->rolledTimes) return;
    // Makes up the rolls since the last call: with 3 rolled and 5 due, it rolls twice. At a
    // rollRate of 0.4 a roll of 0.39 scores and 0.4 does not.
    for (int32_t roll = bot->rolledTimes; roll < due; ++roll) {
        if (dice.Roll() >= row->rollRate) continue;
        ++bot->curBotScore;
        if (IsMaxScore(bot->curBotScore)) {
            // The stamp is the time of this call, so bots that finish in the same catch-up tie and
            // keep their lane order.
            bot->raceFinishTime = now;
            break;
        }
    }
    bot->rolledTimes = due;
    changed = true;
}

int32_t DuckRaceModel::RacerScore(std::string_view id) const {
    return IsUserId(id) ? _data.curScore : BotScore(id);
}

int64_t DuckRaceModel::FinishTime(std::string_view id) const {
    if (IsUserId(id)) return _data.raceFinishTime;
    const DuckRaceBotSaveData* bot = GetBotSaveData(id);
    return bot ? bot->raceFinishTime : 0;
}

void DuckRaceModel::CalculateDuckRank() {
    std::vector<std::string> rank{USER_ID};
    for (const DuckRaceBotSaveData& bot : _data.bots) rank.push_back(bot.botId);
    // The sort must be stable, since full ties keep the order built above. If the player has 5
    // points at time 100, one bot 5 at time 90 and another 3, the player comes second.
    std::stable_sort(rank.begin(), rank.end(), [this](const std::string& a, const std::string& b) {
        const int32_t scoreA = RacerScore(a), scoreB = RacerScore(b);
        if (scoreA != scoreB) return scoreA > scoreB;
        const int64_t finishA = FinishTime(a), finishB = FinishTime(b);
        if ((finishA != 0) != (finishB != 0)) return finishA != 0;
        // Two unfinished racers compare as equal, which leaves them in their initial order.
        return finishA != 0 && finishA < finishB;
    });
    _sortedDuckRank = std::move(rank);
    const auto user = std::find(_sortedDuckRank.begin(), _sortedDuckRank.end(), USER_ID);
    // The player is put in the list above, so the search finds an entry; ranks count from 1.
    _data.curRank = static_cast<int32_t>(user - _sortedDuckRank.begin()) + 1;
    changed = true;
}

bool DuckRaceModel::IsTop3Determined() const {
    if (_sortedDuckRank.size() < 3) return false;
    for (size_t i = 0; i < 3; ++i)
        if (!IsMaxScore(RacerScore(_sortedDuckRank[i]))) return false;
    return true;
}

bool DuckRaceModel::IsUserInTop3() const {
    const size_t top = std::min<size_t>(3, _sortedDuckRank.size());
    const auto end = _sortedDuckRank.begin() + static_cast<std::ptrdiff_t>(top);
    // Place alone is not enough: a player who is third with 4 points does not count.
    return std::find(_sortedDuckRank.begin(), end, USER_ID) != end && IsMaxScore(_data.curScore);
}

void DuckRaceModel::SetCurScore(int32_t score, int64_t now) {
    if (IsMaxScore(_data.curScore)) return;
    _data.curScore = std::clamp(score, 0, MAX_SCORE);
    // Stamped before the ranking, which uses the finish time to break ties. The guard above keeps
    // later calls from moving it.
    if (IsMaxScore(_data.curScore)) _data.raceFinishTime = now;
    CalculateDuckRank();
    changed = true;
}

void DuckRaceModel::ResetScore(int64_t now) {
    if (!IsMaxScore(_data.curScore)) SetCurScore(0, now);
}

const DuckRaceRewardData* DuckRaceModel::ClaimReward(int64_t now) {
    if (HaveReceivedReward(now)) return nullptr;
    const DuckRaceRewardData* row = _rewards.GetRewardData(std::to_string(_data.curRank));
    // A rank without a reward row records nothing, so the claim stays open.
    if (!row) return nullptr;
    // This blocks a second claim: HaveReceivedReward compares the seconds left, at most 43200 once
    // the race has begun, with this far larger Unix time.
    _data.receiveRewardTime = now;
    changed = true;
    return row;
}

int32_t DuckRaceModel::BotScore(std::string_view botId) const {
    const DuckRaceBotSaveData* bot = GetBotSaveData(botId);
    return bot ? bot->curBotScore : 0;
}

// The pointer leads into the saved bot list, so don't keep it across StartRace, which replaces
// that list.
const DuckRaceBotSaveData* DuckRaceModel::GetBotSaveData(std::string_view botId) const {
    for (const DuckRaceBotSaveData& bot : _data.bots)
        if (bot.botId == botId) return &bot;
    return nullptr;
}
