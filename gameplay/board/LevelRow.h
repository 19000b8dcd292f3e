#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One row of the level table as authored: the two level texts plus what they cannot hold.
struct LevelRow {
    int32_t level = 0;
    float time = 0;
    std::string gridMapString;
    std::string itemDataString;
    // Unit index -> the unit's value (a Bonus shelf's points), in authored order. JSON: an object
    // such as {"4": 10}.
    std::vector<std::pair<int32_t, int32_t>> gridValues;
};
