#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// One piece of a laid-out text: a stretch of one run on one line, or an inline sprite.
struct TextFragment {
    int run = 0;
    std::string text;
    // Offset from the top-left corner of the text's rectangle (y grows downwards), and size.
    float x = 0, y = 0, width = 0, height = 0;
};

struct TextBlock {
    std::vector<TextFragment> fragments;
    float width = 0, height = 0;  // of the text as laid out
    int lines = 0;
};

// Breaks runs into lines (at '\n' and, with wrap, between words that would pass the width) and
// places them by the alignment inside a rectangle. A word wider than the rectangle stays whole.
class TextLayout {
public:
    // The size of `text` in the style of `run` (for an inline sprite, `text` is empty).
    using Measure = std::function<Vector2(const TextRun& run, std::string_view text)>;

    static TextBlock Layout(const std::vector<TextRun>& runs, float width, float height, TextAlign align,
                            bool wrap, float lineSpacing, const Measure& measure);
};

}  // namespace engine
