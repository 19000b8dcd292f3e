#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/core/ItemConfigSO.h"

// The service in front of the item table: the sprites the board draws for an item, and which item
// kinds wear a selected skin. For now it holds what the board needs: the item table, the selection
// of skins and the skins' pictures; unlocking, buying and saving the skins join it with the skin
// screens.
class ItemManager : public molvane::SingletonMono<ItemManager> {
public:
    // The saved state of the player's skins.
    struct SaveData {
        // skin id -> the item id it is applied to, in the order the skins were applied
        std::vector<std::pair<std::string, std::string>> selectedSkins;
        std::vector<std::string> unlockedSkins;
    };

    // The table file the item table is read from ("Configs/ItemConfig").
    static constexpr const char* ITEM_CONFIG_PATH = "Configs/ItemConfig";

    // Reads the item table from its file when it holds no rows yet; a file that cannot be read is
    // logged and leaves the table empty (every item then draws no sprite).
    void Init();

    ItemConfigSO& ItemConfig() { return _itemConfig; }
    const ItemConfigSO& ItemConfig() const { return _itemConfig; }
    SaveData& Data() { return _saveData; }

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
    // Applies the skin to the item (moving it from the item it was applied to).
    void ChangeItemSkin(const std::string& skinId, const std::string& itemId);
    void RemoveItemSkin(const std::string& skinId);

    // The picture path of a skin, standing in for the skin table's rows.
    void SetSkinSpritePath(const std::string& skinId, std::string spritePath);

    bool WantsUpdate() const override { return false; }

private:
    ItemConfigSO _itemConfig;
    SaveData _saveData;
    std::map<std::string, std::string> _skinSpritePaths;
};
