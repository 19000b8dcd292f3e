#pragma once

#include <cstdint>

// What a HUD counter frame follows: star points or the countdown (the numbering of the game's
// currency kinds).
enum class HudCurrencyType : int32_t { Coin = 0, Star = 1, Time = 2, None = 3 };
