#pragma once

#include <vector>

#include "gameplay/board/GridUnitView.h"

class BoardLabel;

// A limited shelf: it hands out the items it holds one at a time and takes none. A bar of nodes
// over its plank, one node per item left, and the count beside it; when the Reveal booster acted,
// the preview shows the item after the one on offer, until one item is left.
class GridUnitLimited : public GridUnitView {
public:
    static constexpr float kNodeSpacing = 0.3f;  // node centres, without width control
    static constexpr float kBarWidth = 2.0f;     // the width the nodes share under width control

    // Set by the template.
    engine::GameObject* layoutGroup = nullptr;  // the bar: the nodes are its children
    BoardLabel* itemLeftText = nullptr;
    engine::GameObject* m_LimitedObject = nullptr;  // bar and text

    void SetDataView(int index, GridUnitData* data) override;
    void Refresh() override;
    void OnGridItemMovedOut() override;
    void SyncState() override;
    bool ShowsNextSet() const override;

    void InitBar();
    void UpdateBarUI();
    // The Reveal booster: the smoke for 0.5 s, then the preview of the next item shows.
    void ActiveRevealBooster();
    bool NeedChildControlWidth() const { return _itemLeft > 4; }

    int ItemLeft() const { return _itemLeft; }
    bool ControlsChildWidth() const { return _controlsChildWidth; }
    const std::vector<engine::GameObject*>& Nodes() const { return _nodes; }

private:
    void PlaceNodes();

    std::vector<engine::GameObject*> _nodes;
    int _itemLeft = 0;
    bool _controlsChildWidth = false;
};
