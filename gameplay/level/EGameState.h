#pragma once

#include <cstdint>

// Where the game stands: a level being played, lost or won, or no level.
enum class EGameState : int32_t { Playing = 0, Lose = 1, Win = 2, Idle = 3 };

// Why a level was lost: no move is left on the board, or the countdown ran out.
enum class ELoseReason : int32_t { OutOfSpace = 0, TimeUp = 1 };
