/*
 * Works out which pixel rectangles must be redrawn between two frames. Between trims the commands
 * both frames share at the start and end and passes the boxes of the rest to Add. Add keeps the
 * rectangles free of overlap, and JoinCheapestPair keeps their number within kMaxRects. Results
 * gather until Clear is called.
 */
#include "engine/backend/FrameDamage.h"

#include <algorithm>
#include <limits>

namespace engine {

PixelBox PixelBox::Union(const PixelBox& o) const {
    // An empty box adds nothing; taking its corners into the minimum and maximum would stretch the
    // result towards them.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::Intersection(const PixelBox& o) const {
    PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Every empty result becomes the same zero box, so empty intersections compare equal.
    return r.empty() ? PixelBox{} : r;
}

namespace {
bool SameRuns(const std::vector<TextRun>& x, const std::vector<TextRun>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i].text != y[i].text || !(x[i].color == y[i].color) || x[i].size != y[i].size ||
            x[i].bold != y[i].bold || x[i].italic != y[i].italic || x[i].strike != y[i].strike ||
            x[i].spriteIndex != y[i].spriteIndex)
            return false;
    return true;
}
}  // namespace

// A field that affects pixels must be compared here, or a change in it alone leaves the old
// picture standing.
bool FrameDamage::SameLook(const DrawCommand& x, const DrawCommand& y) {
    return x.kind == y.kind && x.rect == y.rect && x.rotation == y.rotation && x.pivot == y.pivot &&
           x.flipX == y.flipX && x.flipY == y.flipY && x.color == y.color && x.sprite == y.sprite &&
           x.borderLeft == y.borderLeft && x.borderBottom == y.borderBottom &&
           x.borderRight == y.borderRight && x.borderTop == y.borderTop && x.fill == y.fill &&
           x.fillOrigin == y.fillOrigin && x.fillAmount == y.fillAmount &&
           x.fillClockwise == y.fillClockwise && x.outline == y.outline && x.align == y.align &&
           x.wrap == y.wrap && x.lineSpacing == y.lineSpacing && x.clipped == y.clipped &&
           x.overBars == y.overBars && x.clip == y.clip && SameRuns(x.runs, y.runs);
}

// Each box list must run parallel to its command list, as one index is used for both.
void FrameDamage::Between(const std::vector<DrawCommand>& before, const std::vector<PixelBox>& beforeBoxes,
                          const std::vector<DrawCommand>& after, const std::vector<PixelBox>& afterBoxes) {
    const size_t n = before.size(), m = after.size();
    size_t head = 0;
    while (head < n && head < m && SameLook(before[head], after[head])) ++head;
    // The tail may not reach into the head. For A A before and A after, the head is 1 and the tail
    // stays 0, so the second A's old box is redrawn.
    size_t tail = 0;
    while (tail < n - head && tail < m - head && SameLook(before[n - 1 - tail], after[m - 1 - tail])) ++tail;
    const size_t oldEnd = n - tail, newEnd = m - tail;
    if (oldEnd - head == newEnd - head) {
        for (size_t i = head; i < oldEnd; ++i) {
            if (SameLook(before[i], after[i])) continue;
            // The old box is redrawn to clear what was there, the new one to show what is there
            // now.
            Add(beforeBoxes[i]);
            Add(afterBoxes[i]);
        }
        return;
    }
    for (size_t i = head; i < oldEnd; ++i) Add(beforeBoxes[i]);
    for (size_t i = head; i < newEnd; ++i) Add(afterBoxes[i]);
}

void FrameDamage::Add(PixelBox box) {
    if (box.empty()) return;
    // A rectangle that grows by joining one may now overlap another: join until none does.
    for (size_t i = 0; i < rects_.size();) {
        if (rects_[i].Overlaps(box)) {
            box = box.Union(rects_[i]);
            rects_[i] = rects_.back();
            rects_.pop_back();
            // The larger box may now touch rectangles already passed, so the scan restarts; it
            // ends because each join removes one.
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(box);
    if (rects_.size() > kMaxRects) JoinCheapestPair();
}

void FrameDamage::JoinCheapestPair() {
    size_t a = 0, b = 1;
    long long best = std::numeric_limits<long long>::max();
    for (size_t i = 0; i < rects_.size(); ++i)
        for (size_t j = i + 1; j < rects_.size(); ++j) {
            // Growth is the area covered needlessly: two 10 x 10 boxes side by side with a gap of
            // 10 give 300 - 200 = 100.
            const long long growth = rects_[i].Union(rects_[j]).area() - rects_[i].area() - rects_[j].area();
            if (growth < best) {
                best = growth;
                a = i;
                b = j;
            }
        }
    PixelBox joined = rects_[a].Union(rects_[b]);
    // b is above a, so erasing b first leaves a's index valid.
    rects_.erase(rects_.begin() + static_cast<long>(b));
    rects_.erase(rects_.begin() + static_cast<long>(a));
    // The union may overlap others, so it goes through Add. Two rectangles are already gone, so
    // this cannot exceed the limit again.
    Add(joined);
}

}  // namespace engine
