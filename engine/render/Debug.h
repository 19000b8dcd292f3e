#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// Lines drawn for a while to help development (a ray cast shown where it went). There is no scene
// view to show them in, so they are kept, for their duration of game time, for development tools
// and tests to read; at most kMaxLines of them.
class Debug {
public:
    struct Line {
        Vector3 start;
        Vector3 end;
        Color color;
        float until = 0;  // game time at which it goes
        bool depthTest = true;
    };
    static constexpr size_t kMaxLines = 256;

    static void DrawLine(Vector3 start, Vector3 end, Color color = Color::White(), float duration = 0,
                         bool depthTest = true);
    // The lines still shown at the current game time, oldest first.
    static std::vector<Line> Lines();
    static void ClearLines();
};

}  // namespace engine
