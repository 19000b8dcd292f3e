/*
 * Finds a winning sequence of moves by recursive trial. Solve resets the counters and the set of
 * seen positions, then hands a board still in play to Search, which lists steps through Moves,
 * ranks them with Score and plays them on copies. The path vector passed down by reference holds
 * the moves made so far, and is the answer once Search returns true. After a failure, outcome_
 * tells a spent node limit from a search that ran out.
 */
#include "gameplay/board/BoardSolver.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "gameplay/board/BoardModel.h"

namespace {

using Step = BoardSolver::Step;

// Rates a step without playing it; id 0 counts as an empty slot. Completing a triple with a
// front's last item, when a layer waits behind it, gives 20 + 100 + 30 = 150. Putting half of a
// pair on an empty unit gives -5 - 15 = -20. The source unit must have a layer, since its front is
// read directly.
int Score(const BoardModel& board, const Step& step) {
    const GridUnitData* source = board.Unit(step.fromUnit);
    const GridUnitData* target = board.Unit(step.toUnit);
    const int32_t id = source->grids.front().IdAt(step.fromSlot);
    int same = 0, items = 0;
    if (!target->grids.empty()) {
        for (int s = 0; s < GridCellData::kSlotCount; ++s) {
            const int32_t other = target->grids.front().IdAt(s);
            same += other == id;
            items += other != 0;
        }
    }
    int sourceSame = -1;  // the moved item itself is counted
    for (int s = 0; s < GridCellData::kSlotCount; ++s) sourceSame += source->grids.front().IdAt(s) == id;
    int score = 10 * same;
    if (same == 2) score += 100;
    if (source->grids.front().ItemCount() == 1) score += source->grids.size() > 1 ? 30 : 5;
    if (items == 0) score -= 5;
    if (same == 0 && items > 0) score -= 10;      // mixes the target's front
    if (sourceSame > 0 && same < 2) score -= 15;  // parts a pair without completing a triple
    return score;
}

// The position as text: each unit's layers with their ids sorted, and the shelves' states.
std::string Key(const BoardModel& board) {
    // Fronts 7,0,5 and 0,5,7 both become "0,5,7,|", so the slot order inside a layer makes no new
    // position. Units keep their index order.
    std::string key;
    for (int u = 0; u < board.UnitCount(); ++u) {
        for (const auto& layer : board.Unit(u)->grids) {
            int32_t ids[3] = {layer.IdAt(0), layer.IdAt(1), layer.IdAt(2)};
            std::sort(ids, ids + 3);
            for (int32_t id : ids) {
                key += std::to_string(id);
                key += ',';
            }
            key += '|';
        }
        const GridUnitState* state = board.UnitState(u);
        if (state && (state->disabled || state->lockedTurnLeft > 0)) {
            key += state->disabled ? 'd' : '-';
            key += std::to_string(state->lockedTurnLeft);
        }
        key += '/';
    }
    return key;
}

}  // namespace

std::optional<std::vector<Step>> BoardSolver::Solve(const BoardModel& start) {
    seen_.clear();
    nodes_ = 0;
    outcome_ = EOutcome::NoWin;
    int items = 0;
    for (int u = 0; u < start.UnitCount(); ++u) items += start.Unit(u)->ItemCount();
    // Nine items give 28: a position 28 moves deep is still expanded, one 29 deep is not.
    maxDepth_ = 2 * items + 10;
    if (start.State() == EBoardState::Win) {
        outcome_ = EOutcome::Win;
        return std::vector<Step>{};
    }
    std::vector<Step> path;
    if (start.State() == EBoardState::Playing && Search(start, path)) {
        outcome_ = EOutcome::Win;
        return path;
    }
    return std::nullopt;
}

std::vector<Step> BoardSolver::Moves(const BoardModel& board) {
    std::vector<Step> moves;
    for (int from = 0; from < board.UnitCount(); ++from) {
        std::vector<int32_t> tried;
        for (int slot = 0; slot < GridCellData::kSlotCount; ++slot) {
            if (!board.CanPick(from, slot)) continue;
            const int32_t id = board.Unit(from)->grids.front().IdAt(slot);
            // A front of 5,5,7 offers slots 0 and 2 only, since moving either 5 leaves the same
            // items behind.
            if (std::find(tried.begin(), tried.end(), id) != tried.end()) continue;
            tried.push_back(id);
            for (int to = 0; to < board.UnitCount(); ++to) {
                if (to == from) continue;
                for (int target = 0; target < GridCellData::kSlotCount; ++target) {
                    if (!board.CanDrop(to, target)) continue;
                    moves.push_back({from, slot, to, target});
                    break;
                }
            }
        }
    }
    return moves;
}

bool BoardSolver::Search(const BoardModel& board, std::vector<Step>& path) {
    // Repeated and too deep positions count too. With a limit of 100, the 101st call stops the
    // search.
    if (++nodes_ > nodeLimit_) {
        outcome_ = EOutcome::LimitReached;
        return false;
    }
    // Tested before the insert below, so a position cut off here stays unseen and a shorter path
    // can still search it.
    if (static_cast<int>(path.size()) > maxDepth_) return false;
    if (!seen_.insert(Key(board)).second) return false;
    // Each move scored once, best first; equal scores keep the order of Moves.
    std::vector<std::pair<int, Step>> ranked;
    for (const Step& step : Moves(board)) ranked.emplace_back(Score(board, step), step);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : ranked) {
        const Step& step = entry.second;
        // Playing on a copy leaves the board intact for the next step, so backtracking only has to
        // pop the path.
        BoardModel next = board.Snapshot();
        const MoveResult result = next.Move(step.fromUnit, step.fromSlot, step.toUnit, step.toSlot);
        if (!result.Moved() || result.state == EBoardState::Lose) continue;
        path.push_back(step);
        if (result.state == EBoardState::Win) return true;
        if (Search(next, path)) return true;
        path.pop_back();
        // Passes the stop up through the callers, which would otherwise go on to their remaining
        // steps.
        if (outcome_ == EOutcome::LimitReached) return false;
    }
    return false;
}
