#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

// Random draws by percentage and by weight, from the engine's shared generator.
class ProbabilityCalclator {
public:
    // The draw behind a percentage: true when a uniform integer in [0, range) is below `below`.
    // The percentage keeps the decimals of its shortest text form ("12.5": range 1000, below 125),
    // at most kMaxDecimals of them, so that the range fits a 32-bit draw; the bound is rounded to
    // the nearest whole number and kept within 0 and the range.
    struct PercentDraw {
        int range = 100;
        int below = 0;
        bool operator==(const PercentDraw&) const = default;
    };
    static constexpr int kMaxDecimals = 7;
    static PercentDraw DrawOf(float percent);

    // True with probability percent / 100: never at 0 or below, always at 100 or above.
    static bool DetectFromPercent(int percent) { return DetectFromPercent(static_cast<float>(percent)); }
    static bool DetectFromPercent(float percent);

    // A key drawn with probability proportional to its weight, in the list's order: r uniform in
    // [0, total], each weight taken off in turn, the first key that takes r below 0; the first key
    // when r lands on the total. Nothing for an empty list.
    template <class T>
    static std::optional<T> DetermineFromDict(const std::vector<std::pair<T, float>>& targetDict) {
        if (targetDict.empty()) return std::nullopt;
        float total = 0;
        for (const auto& entry : targetDict) total += entry.second;
        float r = engine::Random::Range(0.0f, total);
        for (const auto& [key, weight] : targetDict) {
            r -= weight;
            if (r < 0) return key;
        }
        return targetDict.front().first;
    }
    template <class T>
    static std::optional<T> DetermineFromDict(const std::vector<std::pair<T, int>>& targetDict) {
        std::vector<std::pair<T, float>> weights;
        weights.reserve(targetDict.size());
        for (const auto& [key, weight] : targetDict) weights.emplace_back(key, static_cast<float>(weight));
        return DetermineFromDict(weights);
    }
};
