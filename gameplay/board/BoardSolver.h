#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class BoardModel;

// A bounded depth-first search over the moves of a board for a way to empty it. Moves are tried best
// first (completing a triple, then emptying a front layer that has a layer behind it, then joining
// equal items; last, moves that mix a front or part a pair), positions
// already seen (layers compared as multisets) are not searched again, and paths longer than two
// moves per item are not followed. Each position searched is a Snapshot of the board, so the board
// searched is never changed. The level checks ask it whether a level can be won; a level generator
// can ask it the same.
class BoardSolver {
public:
    struct Step {
        int fromUnit, fromSlot, toUnit, toSlot;
    };
    enum class EOutcome {
        Win,           // a sequence of moves that wins was found
        NoWin,         // every sequence of moves ends without a win
        LimitReached,  // no win among the positions searched before the limit
    };

    explicit BoardSolver(int nodeLimit) : nodeLimit_(nodeLimit) {}

    // A sequence of moves that wins the board, or nothing (Outcome says why).
    std::optional<std::vector<Step>> Solve(const BoardModel& start);
    EOutcome Outcome() const { return outcome_; }
    // Positions searched by the last Solve.
    int Nodes() const { return nodes_; }
    int NodeLimit() const { return nodeLimit_; }

    // Every distinct move of the board between two units: one per item id in a source front layer
    // and target unit, into the target's first free slot.
    static std::vector<Step> Moves(const BoardModel& board);

private:
    bool Search(const BoardModel& board, std::vector<Step>& path);

    int nodeLimit_;
    int nodes_ = 0;
    int maxDepth_ = 0;
    EOutcome outcome_ = EOutcome::NoWin;
    std::unordered_set<std::string> seen_;
};
