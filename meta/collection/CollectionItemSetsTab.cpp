/*
 * Makes one cell for each set in the lookup that CollectionItemSetsManager::Init builds, so that
 * must have run first. Once a cell exists, further calls do nothing.
 */
#include "meta/collection/CollectionItemSetsTab.h"

#include "engine/core/GameObject.h"
#include "meta/collection/CollectionItemSetCellView.h"
#include "meta/collection/CollectionItemSetsManager.h"

void CollectionItemSetsTab::Init() {
    const CollectionItemSetsManager* sets = CollectionItemSetsManager::I();
    engine::Transform* parent = _parent.get();
    if (!sets || !parent || !_cellView || !_cellViews.empty()) return;
    int index = 0;
    for (const auto& [id, set] : sets->Config().ItemSetConfig().Entries()) {
        engine::GameObject* object = _cellView(parent);
        auto* cell = object ? object->GetComponent<CollectionItemSetCellView>() : nullptr;
        if (!cell) continue;
        // The index moves on only for cells really made, so it has no gaps.
        cell->SetDataView(index++, &set);
        _cellViews.emplace_back(cell);
    }
}
