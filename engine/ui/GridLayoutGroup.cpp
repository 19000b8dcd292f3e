/*
 * Works out how many columns and rows a grid of equal cells needs, reports the size that takes,
 * and places the children in the cells. Both Calculate methods report through
 * SetLayoutInputForAxis, and both Set methods go through SetCellsAlongAxis. The horizontal pass
 * writes only anchors and sizes; the vertical pass measures the grid with MeasureCells and then
 * writes both coordinates of each child. The rectangle's width must be settled before the vertical
 * methods run, because a flexible grid derives its column count from it.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Component* GridLayoutGroup::CloneInto(GameObject& target) const {
    return target.AddComponentCopy(*this);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren_.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds the division up, so 7 children in 3 rows need 3 columns. The 0.001 keeps an exact
        // quotient, such as 6 / 3, from being pushed to the next integer by float error.
        minColumns = preferredColumns = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
        // give ceil(3.16) = 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float h = static_cast<float>(padding_.horizontal());
    // Each column is counted with a gap after it and the last gap is taken off again. With 20 of
    // padding, cells of 100 and spacing 10, three columns take 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(h + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          h + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // The row count depends on how many columns fit the current width. One spacing is added
        // because the last column has no gap after it: a width of 320 without padding, with cells
        // of 100 and spacing 10, gives 330 / 110 = 3 columns.
        const RectTransform* rt = rectTransform();
        float width = rt ? rt->rect().width : 0;
        int cellCountX = std::max(
            1, static_cast<int>(
                   std::floor((width - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) /
                              (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    float minSpace =
        static_cast<float>(padding_.vertical()) + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    // Minimum and preferred height are the same, since the number of rows is already settled by
    // the constraint or the width.
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

// Needs a count of at least 1: the clamps below use it as their upper bound, and std::clamp
// requires that bound not to be under the lower one. SetCellsAlongAxis returns early for an empty
// grid.
GridLayoutGroup::Measure GridLayoutGroup::MeasureCells(int count) const {
    const RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0, height = rt ? rt->rect().height : 0;
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less cannot be divided into the width, so the line is treated as
        // unlimited; the clamps below bring the number down to what the children need.
        if (cellSize_.x + spacing_.x <= 0)
            cellCountX = INT_MAX;
        else
            cellCountX = std::max(
                1, static_cast<int>(
                       std::floor((width - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) /
                                  (cellSize_.x + spacing_.x))));
        if (cellSize_.y + spacing_.y <= 0)
            cellCountY = INT_MAX;
        else
            cellCountY = std::max(
                1, static_cast<int>(
                       std::floor((height - static_cast<float>(padding_.vertical()) + spacing_.y + 0.001f) /
                                  (cellSize_.y + spacing_.y))));
    }
    Measure m;
    if (startAxis_ == Axis::Horizontal) {
        m.cellsPerMainAxis = cellCountX;
        // Limits the grid to the lines really occupied, so that alignment works on the visible
        // block. If 4 columns and 5 rows fit but there are 6 children, the result is 4 columns and
        // ceil(6 / 4) = 2 rows.
        m.actualX = std::clamp(cellCountX, 1, count);
        m.actualY = std::clamp(
            cellCountY, 1,
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(m.cellsPerMainAxis))));
    } else {
        m.cellsPerMainAxis = cellCountY;
        m.actualY = std::clamp(cellCountY, 1, count);
        m.actualX = std::clamp(
            cellCountX, 1,
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(m.cellsPerMainAxis))));
    }
    Vector2 required{m.actualX * cellSize_.x + (m.actualX - 1) * spacing_.x,
                     m.actualY * cellSize_.y + (m.actualY - 1) * spacing_.y};
    m.start = {GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    return m;
}

// Called once per cell, so an override can shift single lines; this version ignores the index and
// the count.
Vector2 GridLayoutGroup::LineStart(int, int, const Measure& measure) const {
    return measure.start;
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int count = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes first, so that the vertical pass sees them.
        for (RectTransform* child : rectChildren_) {
            // Both anchors sit on the parent's upper left corner, so the size delta is the child's
            // full size and does not stretch with the parent.
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    if (!rectTransform() || count == 0) {
        lastCount_ = {};
        return;
    }
    const Measure m = MeasureCells(count);
    const int cellsPerMainAxis = m.cellsPerMainAxis, actualX = m.actualX, actualY = m.actualY;
    lastCount_ = {actualX, actualY};
    // The corner's value holds two flags: the remainder is 1 for the right corners and the
    // quotient is 1 for the lower ones. LowerRight, 3, sets both.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    for (int i = 0; i < count; ++i) {
        int posX, posY;
        if (startAxis_ == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors the position within the used columns, so a partly filled last row hugs the start
        // corner. With 3 columns, column 0 becomes 2.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        const Vector2 start = LineStart(i, count, m);
        SetChildAlongAxis(rectChildren_[i], 0, start.x + (cellSize_.x + spacing_.x) * posX, cellSize_.x);
        SetChildAlongAxis(rectChildren_[i], 1, start.y + (cellSize_.y + spacing_.y) * posY, cellSize_.y);
    }
}

}  // namespace engine
