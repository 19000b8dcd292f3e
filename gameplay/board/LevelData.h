#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/board/EGridType.h"
#include "gameplay/board/GridUnitData.h"

// One level as authored (a row of the level table), and, as a copy, the live board of a level.
// The board has 3 columns of 5 rows; unit index = column * 5 + row, columns from the left, rows
// from the top.
struct LevelData {
    static constexpr int kUnitCount = 15;
    static constexpr int kColumns = 3;
    static constexpr int kRows = 5;

    int32_t level = 0;
    std::vector<GridUnitData> gridUnitDatas;
    float time = 0;              // the countdown's start value in seconds
    std::string gridMapString;   // the unit kinds as authored text
    std::string itemDataString;  // the layers and items as authored text

    // The same level and time and a Clone of every unit (slot records shared); the texts stay empty.
    LevelData Clone() const;
    // A complete copy: texts, units, layers and slot records all new.
    LevelData DeepClone() const;

    // How many units are of that kind.
    int GetTotalGridType(EGridType gridType) const;

    // ExportGridMap, then ExportItemData.
    void ExportData();
    // Rewrites gridMapString from the units' kinds.
    void ExportGridMap();
    // Rewrites itemDataString from the units' layers.
    void ExportItemData();
};
