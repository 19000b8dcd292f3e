#pragma once

#include <algorithm>
#include <cmath>

// How much time a shipped level gives: the moves of the win that the level search finds, at a
// brisk player's pace, times a margin that starts generous and tightens over the levels. The
// level generator sets every level's time from it, and the shipped-level test checks it again.
namespace LevelPacing {

// Seconds a player needs for one move (pick, look, drop).
inline constexpr float kSecondsPerMove = 2.0f;
// Positions the search of a shipped level may visit; the generator keeps only levels solved within.
inline constexpr int kSearchLimit = 20000;
// The highest level number authored.
inline constexpr int kLastLevel = 300;

// The margin over the pace: 3 on the first level, falling to 1.5 by the last.
inline float Margin(int level) {
    const float t = std::clamp(static_cast<float>(level - 1) / (kLastLevel - 1), 0.0f, 1.0f);
    return 3.0f - 1.5f * std::sqrt(t);
}

// The countdown for a level whose win takes `moves` moves, rounded up to whole 5 seconds, at least
// 30 seconds.
inline float TimeFor(int level, int moves, float marginScale = 1.0f) {
    const float seconds = static_cast<float>(moves) * kSecondsPerMove * Margin(level) * marginScale;
    return std::max(30.0f, 5.0f * std::ceil(seconds / 5.0f));
}

}  // namespace LevelPacing
