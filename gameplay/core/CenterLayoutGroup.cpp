#include "gameplay/core/CenterLayoutGroup.h"

engine::Vector2 CenterLayoutGroup::LineStart(int index, int count, const Measure& measure) const {
    const int line = measure.cellsPerMainAxis;
    const int last = count % line == 0 ? line : count % line;
    if (index < count - last) return measure.start;
    const bool horizontal = startAxis() == Axis::Horizontal;
    const int axis = horizontal ? 0 : 1;
    const float cell = horizontal ? cellSize().x : cellSize().y;
    const float gap = horizontal ? spacing().x : spacing().y;
    engine::Vector2 start = measure.start;
    float& along = horizontal ? start.x : start.y;
    along = GetStartOffset(axis, static_cast<float>(last) * cell + static_cast<float>(last - 1) * gap);
    // A mirrored line counts its cells from the far end of the grid's lines: shift it back by the
    // cells it lacks, so that it is mirrored within its own length.
    const int corner = static_cast<int>(startCorner());
    const bool mirrored = horizontal ? corner % 2 == 1 : corner / 2 == 1;
    const int used = horizontal ? measure.actualX : measure.actualY;
    if (mirrored) along -= static_cast<float>(used - last) * (cell + gap);
    return start;
}
