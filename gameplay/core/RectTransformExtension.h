#pragma once

namespace engine {
class RectTransform;
}

// The game's rectangle-edge setters (the framework has its own molvane::RectTransformExtension):
// each sets one edge's offset from its anchor and keeps the other offset component. A missing
// rectangle is ignored.
class RectTransformExtension {
public:
    // Lower-left offset x = left.
    static void SetLeft(engine::RectTransform* rt, float left);
    // Upper-right offset x = -right.
    static void SetRight(engine::RectTransform* rt, float right);
    // Upper-right offset y = -top.
    static void SetTop(engine::RectTransform* rt, float top);
    // Lower-left offset y = bottom.
    static void SetBottom(engine::RectTransform* rt, float bottom);
};
