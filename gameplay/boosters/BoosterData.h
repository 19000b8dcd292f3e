#pragma once

#include <cstdint>
#include <string>

#include "gameplay/core/BoosterType.h"

namespace molvane {
class ConfigRowReader;
}

// One row of the booster table.
struct BoosterData {
    BoosterType boosterType = BoosterType::Freeze;
    std::string sprite;       // the icon's picture path (HUD, pre-level buttons, purchase popup, rewards)
    int32_t price = 0;        // coins for one
    int32_t priceX3 = 0;      // coins for three
    int32_t unlockLevel = 0;  // the stage from which the booster is available
    std::string spritePath;   // authored with the row; the game does not read it
};

// Reads "boosterType" (a kind's name or value), "sprite", "price", "priceX3", "unlockLevel" and
// "spritePath".
void ReadConfigRow(molvane::ConfigRowReader& reader, BoosterData& row);
