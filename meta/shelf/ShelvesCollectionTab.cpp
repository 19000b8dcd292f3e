/*
 * Creates the cards from the shelf lookup through an injected factory and afterwards only updates
 * them. Once one card is kept, the table is not read again.
 */
#include "meta/shelf/ShelvesCollectionTab.h"

#include "engine/core/GameObject.h"
#include "meta/shelf/ShelfCollectionView.h"
#include "meta/shelf/ShelfManager.h"

void ShelvesCollectionTab::RefrestUI() {
    if (!_shelfCollectionViews.empty()) {
        for (const engine::Ref<ShelfCollectionView>& card : _shelfCollectionViews)
            if (ShelfCollectionView* view = card.get()) view->UpdateUI();
        return;
    }
    ShelfManager* shelves = ShelfManager::I();
    engine::Transform* parent = _parent.get();
    // Nothing is recorded when a piece is absent, so the next refresh tries again.
    if (!shelves || !parent || !_shelfCollectionView) return;
    for (const auto& [id, row] : shelves->Config().ShelfConfigDic().Entries()) {
        engine::GameObject* object = _shelfCollectionView(parent);
        auto* view = object ? object->GetComponent<ShelfCollectionView>() : nullptr;
        if (!view) continue;
        view->Init(id);
        _shelfCollectionViews.emplace_back(view);
    }
}
