/*
 * Builds and refreshes the grid of item-match cells. Start lays the background rows first and the
 * cells second, both sized from the manager's list of all table items. The cells are kept by item
 * id in _dictItemView, which is what lets OnEnable refresh them in place instead of making them
 * again.
 */
#include "meta/collection/CollectionItemMatchTab.h"

#include <string>

#include "engine/core/GameObject.h"
#include "meta/collection/CollectionItemMatchItemView.h"
#include "meta/collection/CollectionItemSetsManager.h"

void CollectionItemMatchTab::Start() {
    InitBackground();
    InitItem();
    // The cells sit on the rows: drawn after them when they share a parent.
    if (engine::Transform* cells = _contentParrent.get();
        cells && cells->parent() == _backgrouddParrent.get())
        cells->SetAsLastSibling();
}

void CollectionItemMatchTab::OnEnable() {
    for (const auto& [id, cell] : _dictItemView.Entries())
        if (CollectionItemMatchItemView* view = cell.get()) view->Refresh();
}

// Three cells share a row, so the count is rounded up: 7 items give (7 + 2) / 3 = 3 rows, and 0
// items give none. Rows already made are reused, and those beyond the need are hidden rather than
// destroyed.
void CollectionItemMatchTab::InitBackground() {
    const CollectionItemSetsManager* sets = CollectionItemSetsManager::I();
    const int count = sets ? static_cast<int>(sets->GetAllItemMatchData().Entries().size()) : 0;
    const int rows = (count + 2) / 3;
    engine::Transform* parent = _backgrouddParrent.get();
    while (parent && _backgroundItem && static_cast<int>(_currentBackground.size()) < rows) {
        engine::GameObject* row = _backgroundItem(parent);
        // Without a new row the list would not grow and the loop would never end.
        if (!row) break;
        _currentBackground.emplace_back(row);
    }
    for (size_t i = 0; i < _currentBackground.size(); ++i)
        if (engine::GameObject* row = _currentBackground[i].get()) row->SetActive(static_cast<int>(i) < rows);
}

void CollectionItemMatchTab::InitItem() {
    const CollectionItemSetsManager* sets = CollectionItemSetsManager::I();
    engine::Transform* parent = _contentParrent.get();
    if (!sets || !parent || !_itemView) return;
    const molvane::TextKeyedMap<ItemMatchProgress> all = sets->GetAllItemMatchData();
    for (const auto& [id, progress] : all.Entries()) {
        // An id that has its cell is skipped, so a repeated call adds only what is missing.
        if (_dictItemView.Find(id)) continue;
        engine::GameObject* cell = _itemView(parent);
        auto* view = cell ? cell->GetComponent<CollectionItemMatchItemView>() : nullptr;
        if (!view) continue;
        view->Init(CollectionItemMatchItemView::Model::For(id));
        _dictItemView.Set(id, engine::Ref<CollectionItemMatchItemView>(view));
    }
}

int CollectionItemMatchTab::ShownBackgroundRows() const {
    int shown = 0;
    for (const engine::Ref<engine::GameObject>& row : _currentBackground)
        if (const engine::GameObject* object = row.get(); object && object->activeSelf()) ++shown;
    return shown;
}
