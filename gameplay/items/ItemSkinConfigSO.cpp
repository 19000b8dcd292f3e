/*
 * Reads the rows of the item-skin and collection-skin tables and finds them by id. Both lookups
 * store positions in the row list instead of copies, so Init must run again whenever rows are
 * added, removed or reordered.
 */
#include "gameplay/items/ItemSkinConfigSO.h"

#include "foundation/molvane/config/ConfigRowReader.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, ItemSkinData& row) {
    reader.Field("id", row.id);
    reader.Field("buyPrice", row.buyPrice);
    reader.Field("spritePath", row.spritePath);
    reader.Field("unknownSpritePath", row.unknownSpritePath);
}

void ItemSkinConfigSO::Init() {
    _skinItemDic.clear();
    // Assigning through the key lets a later duplicate win: rows 0 and 4 with the same id leave
    // position 4.
    for (size_t i = 0; i < _datas.size(); ++i) _skinItemDic[_datas[i].id] = i;
    _isInit = true;
}

const ItemSkinData* ItemSkinConfigSO::GetItemSkinData(std::string_view id) const {
    if (!_isInit) {
        for (const auto& row : _datas)
            if (row.id == id) return &row;
        return nullptr;
    }
    // The map is keyed by std::string, so the view is copied into one for the search.
    auto it = _skinItemDic.find(std::string(id));
    return it == _skinItemDic.end() ? nullptr : &_datas[it->second];
}

void ReadConfigRow(molvane::ConfigRowReader& reader, CollectionItemSkinData& row) {
    reader.Field("id", row.id);
    reader.Field("skins", row.skins);
    reader.Field("itemSkinString", row.itemSkinString);
}

void CollectionItemSkinConfigSO::Init() {
    _configDic.clear();
    for (size_t i = 0; i < _datas.size(); ++i) _configDic[_datas[i].id] = i;
}

const CollectionItemSkinData* CollectionItemSkinConfigSO::GetCollectionItemSkinData(
    std::string_view id) const {
    // There is no walk over the rows here, so before Init this finds nothing, even when the rows
    // are loaded.
    auto it = _configDic.find(std::string(id));
    return it == _configDic.end() ? nullptr : &_datas[it->second];
}
