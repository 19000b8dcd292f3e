#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The fill of the home screen's progress widgets: the text shows "p/t" at once, the bar runs from
// where it stands to p / t (kept within 0..1) over half a second with the number counting along,
// and the text ends on "p/t". A fill still running on the same bar is stopped where it stands.
class HomeProgressFill {
public:
    static constexpr float kSeconds = 0.5f;

    static void Run(engine::Ref<engine::Image> filler, engine::Ref<engine::Text> text, int32_t progress,
                    int32_t target);
    // p / t within 0..1; a target of 0 or less counts as reached.
    static float Ratio(int32_t progress, int32_t target);
};
