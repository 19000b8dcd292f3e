#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "gameplay/board/BoardModel.h"
#include "gameplay/board/BoardTemplates.h"
#include "gameplay/board/LevelData.h"
#include "gameplay/board/LevelDataParser.h"

// Builds boards from the two level texts and writes a board back as item text, so board tests can
// state positions the way levels are authored.
namespace boardtest {

// A build without one template, for the scope of the object (the board's templates come back after).
class WithoutTemplate {
public:
    explicit WithoutTemplate(const char* path)
        : removed_(path && engine::Resources::UnregisterPrefab(path)) {}
    ~WithoutTemplate() {
        if (removed_) BoardTemplates::Register();
    }
    WithoutTemplate(const WithoutTemplate&) = delete;
    WithoutTemplate& operator=(const WithoutTemplate&) = delete;

private:
    bool removed_;
};

// Row 0 of every column is a Normal shelf (units 0, 5 and 10); the rest are empty positions.
inline constexpr const char* kTopRow = "1-1-1 0-0-0 0-0-0 0-0-0 0-0-0";

inline LevelData MakeLevel(const std::string& gridMap, const std::string& items) {
    LevelData level;
    level.level = 1;
    level.time = 60;
    std::vector<std::string> errors;
    EXPECT_TRUE(LevelDataParser::ParseGridMapString(gridMap, level.gridUnitDatas, &errors)) << gridMap;
    if (!items.empty()) {
        EXPECT_TRUE(LevelDataParser::ParseItemDataString(items, level.gridUnitDatas, &errors)) << items;
    }
    for (const auto& error : errors) ADD_FAILURE() << error;
    return level;
}

// The board's layers in the item-text form, units in index order ("0:1-2-0|3-3-3 5:0-0-0").
inline std::string Describe(const std::vector<GridUnitData>& units) {
    std::string text;
    for (size_t u = 0; u < units.size(); ++u) {
        if (units[u].gridType == EGridType::None && units[u].grids.empty()) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(u) + ":";
        for (size_t l = 0; l < units[u].grids.size(); ++l) {
            const auto& layer = units[u].grids[l];
            if (l > 0) text += '|';
            text += std::to_string(layer.IdAt(0)) + "-" + std::to_string(layer.IdAt(1)) + "-" +
                    std::to_string(layer.IdAt(2));
        }
    }
    return text;
}

inline std::string Describe(const BoardModel& board) {
    return Describe(board.Level().gridUnitDatas);
}

}  // namespace boardtest
