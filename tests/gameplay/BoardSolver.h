/*
 * Solve resets the search state, derives a depth limit and hands the start board to Search, which
 * recurses on copies of the board. At each position Moves lists the candidates, Score ranks them,
 * and the board's own Move decides whether one counts, wins or loses. The path, the seen keys and
 * the node count are shared by the whole recursion. An empty result means no win was found within
 * the limits, not that none exists.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "gameplay/board/BoardModel.h"

// A depth-first search over board moves that looks for a way to empty the board. Moves are tried
// best first (completing a triple, then emptying a front layer, then joining equal items), and
// positions already seen (layers compared as multisets) are not searched again. Paths longer than
// two moves per item are not followed.
class BoardSolver {
public:
    struct Step {
        int fromUnit, fromSlot, toUnit, toSlot;
    };

    explicit BoardSolver(int nodeLimit) : nodeLimit_(nodeLimit) {}

    std::optional<std::vector<Step>> Solve(const BoardModel& start) {
        seen_.clear();
        nodes_ = 0;
        int items = 0;
        for (int u = 0; u < start.UnitCount(); ++u) items += start.Unit(u)->ItemCount();
        // With 9 items the limit is 28: a position 28 moves deep is still expanded, one at 29 is
        // dropped.
        maxDepth_ = 2 * items + 10;
        std::vector<Step> path;
        if (Search(start, path)) return path;
        return std::nullopt;
    }
    // Counts calls of Search, including those cut off, so it can end above the node limit.
    int Nodes() const { return nodes_; }

    // Every distinct move of the board: one per item id in a source front layer and target unit.
    static std::vector<Step> Moves(const BoardModel& board) {
        std::vector<Step> moves;
        for (int from = 0; from < board.UnitCount(); ++from) {
            std::vector<int32_t> tried;
            for (int slot = 0; slot < GridCellData::kSlotCount; ++slot) {
                if (!board.CanPick(from, slot)) continue;
                const int32_t id = board.Unit(from)->grids.front().IdAt(slot);
                // Equal items in one layer lead to the same position, so the first slot stands for
                // the others.
                if (std::find(tried.begin(), tried.end(), id) != tried.end()) continue;
                tried.push_back(id);
                for (int to = 0; to < board.UnitCount(); ++to) {
                    if (to == from) continue;
                    for (int target = 0; target < GridCellData::kSlotCount; ++target) {
                        if (!board.CanDrop(to, target)) continue;
                        moves.push_back({from, slot, to, target});
                        // One open slot per target is enough, because Key ignores the order of
                        // slots within a layer.
                        break;
                    }
                }
            }
        }
        return moves;
    }

private:
    // Completing a triple with the source layer's last item gives 20 + 100 + 30 = 150; moving a
    // last item onto an empty front gives 30 - 5 = 25.
    static int Score(const BoardModel& board, const Step& step) {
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
        int score = 10 * same;
        if (same == 2) score += 100;
        if (source->grids.front().ItemCount() == 1) score += 30;
        if (items == 0) score -= 5;
        return score;
    }

    static std::string Key(const BoardModel& board) {
        std::string key;
        for (int u = 0; u < board.UnitCount(); ++u) {
            for (const auto& layer : board.Unit(u)->grids) {
                int32_t ids[3] = {layer.IdAt(0), layer.IdAt(1), layer.IdAt(2)};
                // Slots 5, 0, 3 become "0,3,5,|". Layers and units keep their order.
                std::sort(ids, ids + 3);
                for (int32_t id : ids) key += std::to_string(id) + ",";
                key += '|';
            }
            key += '/';
        }
        return key;
    }

    bool Search(const BoardModel& board, std::vector<Step>& path) {
        // Checked before the insert, so a position dropped for depth is not marked as seen and a
        // shorter path may still reach it.
        if (++nodes_ > nodeLimit_ || static_cast<int>(path.size()) > maxDepth_) return false;
        if (!seen_.insert(Key(board)).second) return false;
        auto moves = Moves(board);
        // Stable, so ties keep the order of Moves and runs are repeatable.
        std::stable_sort(moves.begin(), moves.end(),
                         [&](const Step& a, const Step& b) { return Score(board, a) > Score(board, b); });
        for (const Step& step : moves) {
            // A fresh copy per move means a failed branch needs only its path entry removed.
            BoardModel next = board;
            const MoveResult result = next.Move(step.fromUnit, step.fromSlot, step.toUnit, step.toSlot);
            if (!result.Moved() || result.state == EBoardState::Lose) continue;
            path.push_back(step);
            if (result.state == EBoardState::Win) return true;
            next.OnBoardDrawn();
            if (Search(next, path)) return true;
            path.pop_back();
        }
        return false;
    }

    int nodeLimit_;
    int nodes_ = 0;
    int maxDepth_ = 0;
    std::unordered_set<std::string> seen_;
};
