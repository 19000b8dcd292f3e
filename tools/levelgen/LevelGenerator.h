#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "gameplay/board/EGridType.h"
#include "gameplay/board/LevelRow.h"

class ItemConfigSO;

// What one level is made of, read off the difficulty curve: how many shelves, how deep, how full,
// which special shelves.
struct LevelPlan {
    int level = 0;
    float difficulty = 0;             // 0 (gentle) to 1 (hardest)
    int shelves = 0;                  // shelves standing on the board (the other positions are empty)
    int depth = 1;                    // layers of the deepest plain shelf
    float fill = 0.5f;                // share of the plain shelves' slots that hold an item
    int minKinds = 1;                 // at least this many item kinds
    float timeScale = 1;              // below 1: less time than the curve gives
    bool crowdedFront = false;        // every front slot holds an item but kCrowdedFreeSlots
    std::vector<EGridType> specials;  // the special shelves, in the order they are placed
    int forcedFrontMiddleUnit = -1;   // this unit is a plain shelf with an item in its front middle slot
};

// A generated row and what the search found on it.
struct GeneratedLevel {
    LevelRow row;
    LevelPlan plan;
    int moves = 0;     // moves of the win found
    int nodes = 0;     // positions searched
    int attempts = 0;  // boards drawn before one was kept
};

// Writes the levels of the game from a seed and the difficulty curve. A board is drawn at random to
// the level's plan, and kept only when the level search wins it within LevelPacing::kSearchLimit
// positions; its time is set from the moves of that win.
class LevelGenerator {
public:
    // First levels of each special shelf kind (where their tutorials teach them) and of hidden items.
    static constexpr int kLimitedFrom = 12;
    static constexpr int kExtraFrom = 14;
    static constexpr int kBonusFrom = 15;
    static constexpr int kAdsFrom = 17;
    static constexpr int kLockedFrom = 20;
    static constexpr int kHiddenFrom = 22;
    static constexpr int kRollerFrom = 23;

    // Free front slots of a crowded board.
    static constexpr int kCrowdedFreeSlots = 3;
    // Positions a drawn board may take to be won; a board that needs more is drawn again.
    static constexpr int kDrawSearchLimit = 3000;

    LevelGenerator(uint64_t seed, const ItemConfigSO& items);

    static LevelPlan PlanFor(int level, std::mt19937_64& random);
    // Makes the level from its own random sequence (the seed and the level number), so levels can be
    // made in any order and one level can be made again alone. False when no board of its plan was
    // won (the reason is logged).
    bool Generate(int level, GeneratedLevel& out) const;

private:
    bool TryBoard(const LevelPlan& plan, std::mt19937_64& random, GeneratedLevel& out) const;

    uint64_t seed_;
    std::vector<int32_t> itemIds_;
};
