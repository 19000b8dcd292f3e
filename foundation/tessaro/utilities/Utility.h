#pragma once

#include <vector>

namespace tessaro {

class Utility {
public:
    // An index drawn with the engine's random generator, each index as likely as its weight; -1 for no
    // weights or when they add up to 0 or less.
    static int GetRandomIndex(const std::vector<int>& weights);
};

}  // namespace tessaro
