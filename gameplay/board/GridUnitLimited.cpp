/*
 * Draws what is left on a shelf as a row of nodes and a number. SetDataView builds the nodes from
 * the item count; afterwards Refresh, SyncState and a departing item recount Data() and switch
 * nodes on or off through UpdateBarUI. The nodes are laid out only when they are built.
 */
#include "gameplay/board/GridUnitLimited.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/board/BoardLabel.h"
#include "gameplay/board/GridUnitManager.h"

namespace {
constexpr const char* kNodeSprite = "Grids/Limited/node";
constexpr int kNodeSortingOrder = 241;
}  // namespace

void GridUnitLimited::SetDataView(int index, GridUnitData* data) {
    GridUnitView::SetDataView(index, data);
    InitBar();
}

bool GridUnitLimited::ShowsNextSet() const {
    const GridUnitState* state = State();
    return state && state->showNextSet;
}

void GridUnitLimited::InitBar() {
    _itemLeft = Data() ? Data()->ItemCount() : 0;
    // NeedChildControlWidth reads _itemLeft, so the count has to be set first.
    _controlsChildWidth = NeedChildControlWidth();
    if (itemLeftText) itemLeftText->SetText(std::to_string(_itemLeft));
    for (engine::GameObject* node : _nodes) engine::Destroy(node);
    _nodes.clear();
    if (layoutGroup) {
        for (int j = 0; j < _itemLeft; ++j) {
            engine::GameObject* node = engine::GameObject::Create("Node", layoutGroup->transform());
            auto* renderer = node->AddComponent<engine::SpriteRenderer>();
            renderer->SetSprite(engine::SpriteLoader::Load(kNodeSprite));
            renderer->SetSortingOrder(kNodeSortingOrder);
            _nodes.push_back(node);
        }
    }
    PlaceNodes();
    if (m_LimitedObject) m_LimitedObject->SetActive(_itemLeft > 0);
}

void GridUnitLimited::PlaceNodes() {
    const int count = static_cast<int>(_nodes.size());
    if (count == 0) return;
    // Under width control the nodes share the bar; otherwise they stand at their own spacing.
    const float spacing = _controlsChildWidth ? kBarWidth / static_cast<float>(count) : kNodeSpacing;
    // Ten nodes stand 0.2 apart and shrink to about 0.67; five stand 0.4 apart, where min keeps
    // them at full size.
    const float scale = std::min(1.0f, spacing / kNodeSpacing);
    for (int j = 0; j < count; ++j) {
        engine::Transform* t = _nodes[j]->transform();
        // Centres the row on the bar: three nodes at spacing 0.3 stand at -0.3, 0 and 0.3.
        t->SetLocalPosition(
            {(static_cast<float>(j) - static_cast<float>(count - 1) / 2) * spacing, 0, -0.01f});
        t->SetLocalScale({scale, scale, 1});
    }
}

void GridUnitLimited::Refresh() {
    GridUnitView::Refresh();
    const GridUnitState* state = State();
    SetActiveNextSet(state && state->showNextSet && Data() && Data()->grids.size() > 1);
    UpdateBarUI();
}

void GridUnitLimited::OnGridItemMovedOut() {
    GridUnitView::OnGridItemMovedOut();
    Refresh();
}

void GridUnitLimited::SyncState() {
    UpdateBarUI();
}

void GridUnitLimited::UpdateBarUI() {
    _controlsChildWidth = false;
    _itemLeft = Data() ? Data()->ItemCount() : 0;
    if (itemLeftText) itemLeftText->SetText(std::to_string(_itemLeft));
    // Nodes go dark from the end of the row and are neither destroyed nor placed again, so the
    // remaining ones keep their positions.
    for (int j = 0; j < static_cast<int>(_nodes.size()); ++j) _nodes[j]->SetActive(j < _itemLeft);
    if (_itemLeft == 0 && m_LimitedObject) m_LimitedObject->SetActive(false);
}

void GridUnitLimited::ActiveRevealBooster() {
    ActiveSmokeVFX([this] { Refresh(); });
}
