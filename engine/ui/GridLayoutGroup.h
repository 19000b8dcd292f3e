#pragma once

#include "engine/core/LayoutRevision.h"
#include "engine/math/Vector.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places the children in cells of one size, filling rows first (startAxis Horizontal) or columns
// first, from the start corner. The column count is fixed (FixedColumnCount), derived from a fixed
// row count (FixedRowCount), or as many as fit the width (Flexible).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;
    Component* CloneInto(GameObject& target) const override;

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 s) { LayoutRevision::Set(cellSize_, s); }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 s) { LayoutRevision::Set(spacing_, s); }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { LayoutRevision::Set(startCorner_, c); }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { LayoutRevision::Set(startAxis_, a); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { LayoutRevision::Set(constraint_, c); }
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n) { LayoutRevision::Set(constraintCount_, n < 1 ? 1 : n); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // The (columns, rows) the last layout used.
    Vector2Int cellCount() const { return lastCount_; }

protected:
    // How the standard grid lays out `count` cells: the cells of a line along the start axis, the
    // columns and rows in use, and the offset of the first cell (padding and child alignment).
    struct Measure {
        int cellsPerMainAxis = 1;
        int actualX = 1;
        int actualY = 1;
        Vector2 start;
    };
    Measure MeasureCells(int count) const;
    // Where the line of cell `index` (of `count`) starts: the grid's start offset for every cell.
    virtual Vector2 LineStart(int index, int count, const Measure& measure) const;

private:
    void SetCellsAlongAxis(int axis);

    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
    Vector2Int lastCount_;
};

}  // namespace engine
