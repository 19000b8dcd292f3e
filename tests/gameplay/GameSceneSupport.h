#pragma once

#include <string>

#include "engine/app/Screen.h"
#include "engine/resources/Resources.h"
#include "gameplay/board/GridUnitManager.h"

namespace boardtest {

// What every test of the game in a scene starts from: the shipped data, the reference screen, and
// no board left over from another test (and none left for the next).
struct ShippedGameData {
    ShippedGameData() {
        engine::Resources::SetDataRoot(std::string(SHELFWISE_SOURCE_DIR) + "/data");
        engine::Screen::SetSize(1080, 1920);
        GridUnitManager::ResetForTests();
    }
    ~ShippedGameData() { GridUnitManager::ResetForTests(); }
    ShippedGameData(const ShippedGameData&) = delete;
    ShippedGameData& operator=(const ShippedGameData&) = delete;
};

}  // namespace boardtest
