/*
 * Joins the shelf table with the player's saved choice and owned skins. Init loads the table and
 * repairs a stored choice that has no row. After that, purchases go through BuyShelf, which pays,
 * records ownership and selects the skin, while SetShelvesSprite paints the board from the current
 * choice.
 */
#include "meta/shelf/ShelfManager.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "gameplay/board/BoardLayout.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/GridUnitView.h"
#include "gameplay/ports/PlayfabDataRegistry.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"

void ShelfManager::Start() {
    PlayfabDataRegistry::Register(this);
}

void ShelfManager::SetData(const std::string& data) {
    PlayfabRecord::SetData(data);
    if (data.empty()) MarkDataChanged();
}

void ShelfManager::Init() {
    // A failed load does not end the method: the empty table reaches _config.Init(), which refuses
    // it for lack of the default row.
    if (_config.Datas().empty() && !_config.Load(ShelfConfigSO::PATH))
        engine::Log::Error(std::string("[ShelfManager] ") + ShelfConfigSO::PATH +
                           " could not be read; shelves keep their own look");
    // The returned row is not needed; the call is made for its side effect of replacing a chosen
    // skin that has no row.
    if (_config.Init()) GetShelfData(CurSelectedShelf());
}

GridUnitView* ShelfManager::InstantiateShelf(EGridType gridType, engine::Vector3 position,
                                             engine::Transform* parent) {
    return BoardLayout::InstantiateShelf(gridType, position, parent);
}

const ShelfData* ShelfManager::GetShelfData(const std::string& shelfId) {
    if (const ShelfData* row = _config.GetShelfData(shelfId)) return row;
    const ShelfData* fallback = _config.GetShelfData(Define::DEFAULT_SELECTED_SHELF_ID);
    // Asking about some other unknown id must not alter the player's choice, so only the chosen id
    // falls back.
    if (!fallback || shelfId != CurSelectedShelf()) return nullptr;
    // Logged before the reset, because callers pass CurSelectedShelf() by reference and shelfId
    // then reads as the default after the next call.
    engine::Log::Warning("[ShelfManager] The chosen skin " + shelfId + " is not in " + ShelfConfigSO::PATH +
                         "; back to " + Define::DEFAULT_SELECTED_SHELF_ID);
    SetCurSelectedShelf(Define::DEFAULT_SELECTED_SHELF_ID);
    return fallback;
}

void ShelfManager::SetShelvesSprite() {
    const ShelfData* row = GetShelfData(CurSelectedShelf());
    for (const auto& ref : GridUnitManager::I()->CurrentGridUnitViews) {
        GridUnitView* view = ref.get();
        if (!view) continue;
        // Without a row the view gets the picture of its own sprite member, or null when it has
        // none.
        view->SetSpriteRenderer(row ? row->midSprite : view->sprite ? view->sprite->sprite() : nullptr);
    }
}

void ShelfManager::SetCurSelectedShelf(const std::string& shelfId) {
    _saveData.curSelectedShelf = shelfId;
    // Raised after the value is stored, so listeners read the new choice.
    OnCurSelectedShelfChanged.Invoke();
    MarkDataChanged();
}

bool ShelfManager::IsShelfUnlocked(const std::string& shelfId) const {
    const auto& owned = _saveData.unlockedShelves;
    return std::find(owned.begin(), owned.end(), shelfId) != owned.end();
}

bool ShelfManager::CanUnlockShelf(const std::string& shelfId) const {
    const ShelfData* row = _config.GetShelfData(shelfId);
    const UserData* user = UserData::I();
    return row && user && user->Coin() >= row->unlockPrice;
}

void ShelfManager::ModifyUnlockedShelves(const std::string& shelfId) {
    // Keeps the owned list free of duplicates and raises no event for a skin already owned.
    if (IsShelfUnlocked(shelfId)) return;
    _saveData.unlockedShelves.push_back(shelfId);
    OnUnlockedShelvesChanged.Invoke(shelfId);
    MarkDataChanged();
}

bool ShelfManager::BuyShelf(const std::string& shelfId) {
    const ShelfData* row = _config.GetShelfData(shelfId);
    UserData* user = UserData::I();
    // Spending is tested last, so no coins leave when the row or the user is absent.
    if (!row || !user || !user->SpendCoin(row->unlockPrice, "Shelf_Skin_" + row->id)) return false;
    // The copy stays the same while listeners of the two events below run, whatever happens to the
    // string shelfId refers to.
    const std::string id = row->id;
    // Ownership comes first, so listeners to the selection change already find the skin owned.
    ModifyUnlockedShelves(id);
    SetCurSelectedShelf(id);
    return true;
}
