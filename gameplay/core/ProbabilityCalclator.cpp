#include "gameplay/core/ProbabilityCalclator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

ProbabilityCalclator::PercentDraw ProbabilityCalclator::DrawOf(float percent) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, percent);
    const std::string_view shown(text, static_cast<size_t>(written.ptr - text));
    const size_t dot = shown.find('.');
    const int decimals =
        dot == std::string_view::npos ? 0 : std::min(kMaxDecimals, static_cast<int>(shown.size() - dot - 1));
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    PercentDraw draw;
    draw.range = static_cast<int>(100 * scale);
    // Rounded, so that the decimals shown count as written (99.99 is 9999 of 10000, though the float
    // holds a hair less); clamped, so that a percentage far outside 0-100 cannot overflow the bound.
    const double below = std::isnan(percent) ? 0 : std::round(static_cast<double>(percent) * scale);
    draw.below = static_cast<int>(std::clamp(below, 0.0, static_cast<double>(draw.range)));
    return draw;
}

bool ProbabilityCalclator::DetectFromPercent(float percent) {
    const PercentDraw draw = DrawOf(percent);
    return engine::Random::Range(0, draw.range) < draw.below;
}
