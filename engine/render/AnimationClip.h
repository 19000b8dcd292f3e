#pragma once

#include <string>

namespace engine {

// A named animation of an animator's controller, with its length in seconds.
struct AnimationClip {
    std::string name;
    float length = 0;
};

}  // namespace engine
