#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PortSingleton.h"

struct ShelfSaveData {
    std::string selectedShelf = Define::DEFAULT_SELECTED_SHELF_ID;
    std::vector<std::string> unlockedShelves = Define::DEFAULT_UNLOCKED_SHELVES;
};
MOLVANE_SAVE_RECORD(ShelfSaveData, selectedShelf, unlockedShelves)

// The shelf skins: the shelf views of the board, dressed in the selected skin, and the skins the
// player has unlocked.
class ShelfManager : public PortSingleton<ShelfManager, IShelfManager>,
                     public molvane::SaveableRecord<ShelfSaveData> {
public:
    static inline engine::Event<const std::string&> OnUnlockedShelvesChanged;

    ShelfManager() : SaveableRecord("ShelfManager") {}

    void Init() override {}
    GridUnitView* InstantiateShelf(EGridType gridType, engine::Vector3 position,
                                   engine::Transform* parent) override;
    // Until the shelf-skin table ships, every shelf keeps its template's picture.
    void SetShelvesSprite() override;
    void ModifyUnlockedShelves(const std::string& shelfId) override;
    const ShelfSaveData& Data() const { return _saveData; }

    bool WantsUpdate() const override { return false; }
};
