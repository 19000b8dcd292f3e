#pragma once

#include <cstdint>
#include <map>

#include "engine/math/Vector.h"

// Fixed gameplay numbers and the scene positions of the 15 board units.
struct GameData {
    static constexpr float FREEZE_BOOSTER_TIME = 15;  // seconds the Freeze booster stops the countdown
    static constexpr float GRID_EXTRA_TIME = 30;      // seconds a match on an Extra shelf adds
    static constexpr int32_t GRID_LOCKED_COUNT = 3;   // matches a Locked shelf waits before it opens
    static constexpr int32_t GRID_ADS_REWARD = 200;   // coins an Ads shelf pays
    static constexpr int32_t EXPLODABLE_MATCH_LEFT = 5;

    // Unit index -> scene position. The middle column sits 1.35 lower than the outer ones; rows are
    // 2.7 apart.
    static const std::map<int32_t, engine::Vector3> GridPositionData;
};
