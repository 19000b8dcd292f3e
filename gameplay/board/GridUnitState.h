#pragma once

#include <cstdint>

// What the board keeps about a shelf besides its layers: the state that the rules of its kind read
// and change while the level is played.
struct GridUnitState {
    bool disabled = false;       // gives and takes no items (a closed Roller)
    int32_t lockedTurnLeft = 0;  // matches a Locked shelf still waits before it opens
    bool hasBonus = false;       // a Bonus or Extra shelf has not paid its reward yet
    int32_t adsLeft = 0;         // an Ads shelf still offers its coin gift (1) or not (0)
    bool showNextSet = false;    // a Limited shelf shows the item after the one on offer
};
