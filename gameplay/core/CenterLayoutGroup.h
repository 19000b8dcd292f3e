#pragma once

#include "engine/ui/GridLayoutGroup.h"

// A grid whose last, shorter line is placed by its own length, so that with a centred alignment it
// sits centred under the full lines; every other cell stands where the standard grid puts it. With a
// right-hand (or, for a vertical start axis, a lower) start corner the last line is mirrored within
// its own cells, so it stays inside the grid.
class CenterLayoutGroup : public engine::Cloneable<CenterLayoutGroup, engine::GridLayoutGroup> {
protected:
    engine::Vector2 LineStart(int index, int count, const Measure& measure) const override;
};
