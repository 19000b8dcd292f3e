#pragma once

#include <cstdint>

// Where the game stands: a level being played, lost or won, or no level.
enum class EGameState : int32_t { Playing = 0, Lose = 1, Win = 2, Idle = 3 };
