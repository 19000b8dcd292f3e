#pragma once

namespace engine {

class RectTransform;

// Lays out a tree of rectangles: the layout inputs are calculated children first and the
// controllers (fitters, then groups) run parents first, the horizontal axis completely before the
// vertical one (so a text's height can follow its width). Root canvases do this after the routines
// in frames where something a layout reads changed; call Rebuild to see the result at once.
class LayoutRebuilder {
public:
    static void Rebuild(RectTransform* root);
    // Rebuilds the tree of the root canvas (or topmost rectangle) above `rt`.
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
};

}  // namespace engine
