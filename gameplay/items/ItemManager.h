#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "foundation/molvane/save/EnumKeyedMap.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/core/ItemConfigSO.h"
#include "gameplay/items/ItemMatchConfigSO.h"
#include "gameplay/items/ItemSkinConfigSO.h"
#include "gameplay/ports/ServicesPorts.h"

// The saved state of the player's item skins.
struct ItemSkinSaveData {
    // skin id -> the item id it is applied to, in the order the skins were applied
    molvane::TextKeyedMap<std::string> selectedSkins;
    // unlocked skin ids in unlock order, each once
    std::vector<std::string> unlockedSkins;
};
MOLVANE_SAVE_RECORD(ItemSkinSaveData, selectedSkins, unlockedSkins)

// The service in front of the item and skin tables: the sprites the board draws for an item, and
// the player's skins: which are unlocked and which item kind each selected skin is applied to, saved
// under "ItemManager". It carries the cloud-module members too, but does not register with the cloud
// save, so the skins stay on the device.
class ItemManager : public molvane::SingletonMono<ItemManager>,
                    public molvane::SaveableRecord<ItemSkinSaveData>,
                    public IPlayfabData {
public:
    using SaveData = ItemSkinSaveData;

    // Raised when a skin is applied or taken off, and when a new skin is unlocked.
    static inline engine::Event<> OnSelectedSkinChanged;
    static inline engine::Event<> OnNewSkinUnlocked;

    ItemManager();

    // The table file the item table is read from ("Configs/ItemConfig").
    static constexpr const char* ITEM_CONFIG_PATH = "Configs/ItemConfig";

    // Reads the item, item-match and skin tables from their files when they hold no rows yet, in
    // that order; a file that cannot be read is logged and leaves its table empty (every item then
    // draws no sprite). A selected skin that the skin table no longer has is dropped from the record.
    void Init();

    ItemConfigSO& ItemConfig() { return _itemConfig; }
    const ItemConfigSO& ItemConfig() const { return _itemConfig; }
    ItemSkinConfigSO& SkinConfig() { return _skinConfig; }
    // The collections' item table.
    ItemMatchConfigSO& MatchConfig() { return _matchConfig; }
    const ItemMatchConfigSO& MatchConfig() const { return _matchConfig; }
    const SaveData& Data() const { return _saveData; }
    // A skin was unlocked since the collection screen's skin list last opened (not saved).
    bool IsHaveNewSkin = false;

    // The item row's picture, or its hidden-item picture when `isUnknown`; null for an id without a
    // row (or a text that is not a number).
    const engine::Sprite* LoadItemSprite(int id, bool isUnknown) const;
    const engine::Sprite* LoadItemSprite(const std::string& str, bool isUnknown) const;
    // The skin's picture; null for a skin without a picture (or a text that is not a number). The
    // text form passes the hidden flag on as false.
    const engine::Sprite* LoadItemSkinSprite(const std::string& str, bool isUnknown) const;
    const engine::Sprite* LoadItemSkinSprite(int id, bool isUnknown) const;

    // Whether the item wears a skin, and which (the first selection that names the item).
    std::pair<bool, std::string> IsItemAlreadyUseSkin(const std::string& itemId) const;
    // The item the skin is applied to, or "".
    std::string GetSkinCurUsingItem(const std::string& skinId) const;
    // Applies the skin to the item; choosing the skin the item already wears takes it off.
    void UseItemSkin(const std::string& skinId, const std::string& itemId);
    // Applies the skin to the item (moving it from the item it was applied to).
    void ChangeItemSkin(const std::string& skinId, const std::string& itemId);
    void RemoveItemSkin(const std::string& skinId);

    // Buys the skin for the whole coins of its price, then unlocks it. Refused (false) when the skin
    // has no row, is already unlocked, or the player's coins are short.
    bool BuySkin(const std::string& id);
    // The skin's price is within the player's coins (false for a skin without a row).
    bool CanUnlockSkin(const std::string& skinId) const;
    // Adds the skin to the unlocked ones; an unlocked skin changes nothing.
    void UnlockSkin(const std::string& id);
    bool IsSkinUnlocked(const std::string& skinId) const;
    const std::vector<std::string>& GetUserUnlockedSkins() const { return _saveData.unlockedSkins; }

    // A picture path of a skin that is drawn instead of its table row's (tools and tests).
    void SetSkinSpritePath(const std::string& skinId, std::string spritePath);

    // IPlayfabData
    std::string Key() const override { return "ItemManager"; }
    std::string ExportData() override;
    void ImportData(const std::string& data) override;
    std::string GetDefaultData() override;

    bool WantsUpdate() const override { return false; }

    // An empty entry (a new player) gives an empty record that is written at the next save.
    void SetData(const std::string& data) override;

private:
    void DropSkinsWithoutRow();

    ItemConfigSO _itemConfig;
    ItemMatchConfigSO _matchConfig;
    ItemSkinConfigSO _skinConfig;
    std::map<std::string, std::string> _skinSpritePaths;
};
