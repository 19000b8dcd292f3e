#pragma once

#include <cstdint>
#include <functional>

// What the board and the level flow ask of the tutorials above them. The composition sets these; a
// hook that is not set answers as if there were no tutorials (a board or a level shown without them).
struct TutorialHooks {
    // Whether a tutorial is under way.
    static inline std::function<bool()> IsPlaying;
    // Opens the tutorial of the start of `level` when it is not done yet.
    static inline std::function<void(int32_t level)> CheckPlayTutorial;

    static bool Playing() { return IsPlaying && IsPlaying(); }
};
