#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// A rectangle of output pixels, corners included at x0, y0 and excluded at x1, y1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelBox Union(const PixelBox& o) const;
    PixelBox Intersection(const PixelBox& o) const;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Where the picture of one frame differs from the picture of the frame before: the output rectangles
// to draw again, from the commands that changed, came or went. A command's pixels lie inside its box
// (the renderer measures it). Commands the two frames share at their start and at their end are
// matched in order; between them, two runs of one length are matched command by command, runs of
// different lengths count as changed as a whole. A pixel outside every rectangle is then drawn by the
// same commands in the same order in both frames, so it keeps its colour.
class FrameDamage {
public:
    // Rectangles kept apart at most; more are joined where joining adds the least area.
    static constexpr size_t kMaxRects = 8;

    // Two commands that draw the same pixels (who drew them does not matter).
    static bool SameLook(const DrawCommand& a, const DrawCommand& b);

    // The rectangles that turn the picture of `before` into that of `after`.
    void Between(const std::vector<DrawCommand>& before, const std::vector<PixelBox>& beforeBoxes,
                 const std::vector<DrawCommand>& after, const std::vector<PixelBox>& afterBoxes);
    // Adds a rectangle, joined with those it overlaps.
    void Add(PixelBox box);
    void Clear() { rects_.clear(); }
    bool empty() const { return rects_.empty(); }
    const std::vector<PixelBox>& rects() const { return rects_; }

private:
    void JoinCheapestPair();
    std::vector<PixelBox> rects_;
};

}  // namespace engine
