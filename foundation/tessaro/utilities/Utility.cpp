/*
 * Picks a weighted index by walking running sums until they pass one random number.
 */
#include "foundation/tessaro/utilities/Utility.h"

#include <climits>

#include "engine/core/Random.h"

namespace tessaro {

int Utility::GetRandomIndex(const std::vector<int>& weights) {
    if (weights.empty()) return -1;
    long long total = 0;
    for (int w : weights) total += w;
    if (total <= 0) return -1;
    if (total > INT_MAX) total = INT_MAX;
    int r = engine::Random::Range(0, static_cast<int>(total));
    long long running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // With weights 2, 0, 3 the sums are 2, 2, 5: r = 2 gives index 2, and the zero weight is
        // never picked.
        if (r < running) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tessaro
