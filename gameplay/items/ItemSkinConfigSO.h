#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/molvane/config/GoogleSheetConfigSO.h"

namespace molvane {
class ConfigRowReader;
}

// One row of the item-skin table: a skin's picture and its price in coins.
struct ItemSkinData {
    std::string id;
    float buyPrice = 0;
    std::string spritePath;
    std::string unknownSpritePath;
};

void ReadConfigRow(molvane::ConfigRowReader& reader, ItemSkinData& row);

// The item-skin table, with a lookup by id in which a later row with the same id replaces an
// earlier one. Before Init a lookup walks the rows and returns the first with the id.
class ItemSkinConfigSO : public molvane::GoogleSheetConfigSO<ItemSkinData> {
public:
    static constexpr const char* PATH = "Configs/ItemSkinConfig";

    void Init();
    const ItemSkinData* GetItemSkinData(std::string_view id) const;
    bool IsInit() const { return _isInit; }

private:
    bool _isInit = false;
    std::unordered_map<std::string, size_t> _skinItemDic;
};

// One row of the collection-skin table: a page of skins of the collection screens.
struct CollectionItemSkinData {
    std::string id;
    std::vector<std::string> skins;  // skin ids of the item-skin table
    std::string itemSkinString;
};

void ReadConfigRow(molvane::ConfigRowReader& reader, CollectionItemSkinData& row);

// The collection-skin table, loaded at start-up.
class CollectionItemSkinConfigSO : public molvane::GoogleSheetConfigSO<CollectionItemSkinData> {
public:
    static constexpr const char* PATH = "Configs/CollectionItemSkinConfig";

    void Init();
    const CollectionItemSkinData* GetCollectionItemSkinData(std::string_view id) const;

private:
    std::unordered_map<std::string, size_t> _configDic;
};
