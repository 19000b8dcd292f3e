#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class RectTransform;
class RecyclingList;
class ScrollRect;

// What a recycling list asks of its owner: how many rows, how tall each is, and a view for a row.
class IRecyclingListDataSource {
public:
    virtual ~IRecyclingListDataSource() = default;
    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
    // A view for the row, usually a pooled one from `list.DequeueCell(kind)`, set up for the row.
    virtual RectTransform* GetCellView(RecyclingList& list, int dataIndex) = 0;
};

// A vertical scroll list that keeps views only for the rows in sight (plus one on each side) and
// hands the views of rows that scroll away back to a pool by kind, so a list of any length keeps a
// constant number of row views. Row 0 is at the top. It sits on the object of its ScrollRect.
class RecyclingList : public Component {
public:
    void SetDataSource(IRecyclingListDataSource* source) { _source = source; }
    void SetScrollRect(ScrollRect* scroll);
    float spacing = 0;

    // Rebuilds the rows from the data source and shows the start of the list.
    void ReloadData();
    // A pooled view of that kind (taken out of the pool), or nothing when the pool has none: the
    // data source then builds one under `Container()`.
    RectTransform* DequeueCell(const std::string& kind);
    // Marks a view built by the data source with its kind, so it returns to that pool.
    void RegisterCell(RectTransform* cell, const std::string& kind);
    RectTransform* Container() const;

    // The content offset that puts the bottom edge of a row at the bottom edge of the viewport,
    // within the scrollable range.
    float OffsetShowingRowAtBottom(int dataIndex) const;
    float ScrollOffset() const;
    void SetScrollOffset(float offset);
    // Scrolls to the offset over `seconds` with an ease-out sine.
    void TweenToOffset(float offset, float seconds);

    int NumberOfCells() const { return static_cast<int>(_sizes.size()); }
    // The row views in use and in the pools.
    int ActiveCellCount() const { return static_cast<int>(_active.size()); }
    int CreatedCellCount() const { return static_cast<int>(_active.size() + _pool.size()); }
    // The view of a row in sight, or nothing.
    RectTransform* CellViewOf(int dataIndex) const;

    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Cell {
        int dataIndex = -1;
        Ref<RectTransform> view;
        std::string kind;
    };

    void Refresh();
    void Recycle(size_t activeIndex);
    float ViewportHeight() const;
    float ContentHeight() const;
    const std::string& KindOf(const RectTransform* view) const;

    IRecyclingListDataSource* _source = nullptr;
    Ref<ScrollRect> _scroll;
    std::vector<float> _sizes;
    std::vector<float> _tops;
    std::vector<Cell> _active;
    std::vector<Cell> _pool;
    std::vector<std::pair<Ref<RectTransform>, std::string>> _kinds;
    int _first = -1;
    int _last = -1;
    TweenHandle _scrollTween;
};

}  // namespace engine
