#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PlayfabRecord.h"
#include "gameplay/ports/PortSingleton.h"
#include "meta/shelf/ShelfConfigSO.h"

struct ShelfSaveData {
    std::string curSelectedShelf = Define::DEFAULT_SELECTED_SHELF_ID;
    std::vector<std::string> unlockedShelves = Define::DEFAULT_UNLOCKED_SHELVES;
};
MOLVANE_SAVE_RECORD(ShelfSaveData, curSelectedShelf, unlockedShelves)

// The shelf skins: the skins the player owns, the one chosen, and the two services of the level
// builder: it builds each shelf view from its kind's template and dresses the board's shelves in
// the chosen skin.
class ShelfManager : public PortSingleton<ShelfManager, IShelfManager>, public PlayfabRecord<ShelfSaveData> {
public:
    using SaveData = ShelfSaveData;

    // Raised whenever the chosen skin is set.
    static inline engine::Event<> OnCurSelectedShelfChanged;
    // Raised with the skin that became owned.
    static inline engine::Event<const std::string&> OnUnlockedShelvesChanged;

    ShelfManager() : PlayfabRecord("ShelfManager") {}

    // Reads the table when it holds no rows yet and builds its lookup; a chosen skin that the table
    // lacks falls back to the default, which is stored.
    void Init() override;
    GridUnitView* InstantiateShelf(EGridType gridType, engine::Vector3 position,
                                   engine::Transform* parent) override;
    // Puts the chosen skin's picture on every shelf of the board; without a usable table each shelf
    // keeps its template's picture.
    void SetShelvesSprite() override;
    void ModifyUnlockedShelves(const std::string& shelfId) override;

    const std::string& CurSelectedShelf() const { return _saveData.curSelectedShelf; }
    // Stores the skin and raises the change, also for the skin already chosen.
    void SetCurSelectedShelf(const std::string& shelfId);
    const std::vector<std::string>& GetUserUnlockedShelfSkins() const { return _saveData.unlockedShelves; }
    bool IsShelfUnlocked(const std::string& shelfId) const;
    // The player's coins cover the skin's price (false for a skin without a row).
    bool CanUnlockShelf(const std::string& shelfId) const;
    // Spends the price, owns the skin and chooses it; false (nothing changed) for a skin without a
    // row or coins that fall short.
    bool BuyShelf(const std::string& shelfId);
    // The skin's row; the chosen skin without a row falls back to the default (stored). Null for
    // any other id without a row, or without a usable table.
    const ShelfData* GetShelfData(const std::string& shelfId);

    ShelfConfigSO& Config() { return _config; }
    const SaveData& Data() const { return _saveData; }

    void SetData(const std::string& data) override;

    bool WantsUpdate() const override { return false; }

protected:
    void Start() override;

private:
    ShelfConfigSO _config;
};
