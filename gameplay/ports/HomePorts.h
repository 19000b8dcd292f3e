#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "gameplay/boosters/BoosterType.h"
#include "gameplay/ports/IAPData.h"

// What gameplay reads and raises of the home screen and the shop (subsystem 4).

enum class HomeTabType : int32_t { Home = 0, Leaderboard = 1, Shop = 2, Skin = 3, Collection = 4 };

// The home screen's notices that lower layers raise.
struct HomeMenuEvents {
    // Switches the home screen to that tab; raised only when it has listeners.
    static inline engine::Event<HomeTabType> OnTabTypeChanged;
    // Each home bottom-bar button's red-dot check, while the button exists.
    static inline engine::Event<> CheckButtonReddot;
};

