#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct GridUnitData;

namespace engine {
class SystemRandom;
}

// How the boosters that rewrite items choose them (Strike and Earthquake remove sets, Transformation
// turns sets into one item). A set is three occurrences of one id. Pure functions of the units (in
// board order); the board model writes what they choose.
class ItemSetSelection {
public:
    // Each id found in the front layers with how often, in the order first met (board order, slot
    // order), over every unit that has a layer.
    static std::vector<std::pair<int32_t, int>> CountFrontLayers(const std::vector<GridUnitData>& units);
    // The id of every item of the board, in board, layer and slot order.
    static std::vector<int32_t> AllItems(const std::vector<GridUnitData>& units);

    // The ids from which removal sets are drawn: the ids that lie in the front layers a multiple of
    // three times, each as often as it lies there, when they make at least `amount` sets; otherwise
    // every item of the board.
    static std::vector<int32_t> PrepareSetsToDissapear(const std::vector<GridUnitData>& units, int amount);
    // The ids from which transformation sets are drawn, and in `newItemId` the id they become: the
    // front layers' most frequent whole-set id becomes the target and the other whole-set ids are
    // the candidates, when they make at least `amount` sets; otherwise the board's most frequent id
    // (the smallest on a tie) is the target and every other item of the board, sorted, the candidates.
    static std::vector<int32_t> PrepareSetsToChange(const std::vector<GridUnitData>& units, int amount,
                                                    int32_t& newItemId);
    // One id for each complete set: every run of equal ids gives one entry per three of its length
    // (a remainder shorter than three is no set).
    static std::vector<int32_t> GroupPairsOfThree(const std::vector<int32_t>& ids);
    // The id occurring most often; on a tie the one met first; 0 for an empty list.
    static int32_t MostFrequentItemInLevel(const std::vector<int32_t>& ids);
    // The ids to change for `setCount` sets: each set drawn (uniformly, without replacement) three
    // times in draw order; every set when there are fewer than that.
    static std::vector<int32_t> DrawSets(const std::vector<int32_t>& candidates, int setCount,
                                         engine::SystemRandom& random);
};
