#include "meta/shelf/ShelfManager.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "gameplay/board/BoardLayout.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/GridUnitView.h"
#include "gameplay/ports/Port.h"

GridUnitView* ShelfManager::InstantiateShelf(EGridType gridType, engine::Vector3 position,
                                             engine::Transform* parent) {
    return BoardLayout::InstantiateShelf(gridType, position, parent);
}

void ShelfManager::SetShelvesSprite() {
    for (const auto& ref : GridUnitManager::I()->CurrentGridUnitViews) {
        if (GridUnitView* view = ref.get())
            view->SetSpriteRenderer(view->sprite ? view->sprite->sprite() : nullptr);
    }
}

void ShelfManager::ModifyUnlockedShelves(const std::string& shelfId) {
    auto& unlocked = _saveData.unlockedShelves;
    if (std::find(unlocked.begin(), unlocked.end(), shelfId) != unlocked.end()) return;
    unlocked.push_back(shelfId);
    OnUnlockedShelvesChanged.Invoke(shelfId);
    MarkDataChanged();
}
