#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/molvane/config/GoogleSheetConfigSO.h"
#include "gameplay/core/ItemData.h"

// Reads one item row: "id" (required; a whole number from 1 to 2147483647, written as a number or
// as its decimal text), the texts "name", "spritePath", "unknownSpritePath", "skinsDataString" and
// "skins", a list of whole numbers.
void ReadConfigRow(molvane::ConfigRowReader& reader, ItemData& row);

// The item table (Configs/ItemConfig): its rows in file order and a lookup by id in which a later
// row with the same id replaces an earlier one.
class ItemConfigSO : public molvane::GoogleSheetConfigSO<ItemData> {
public:
    // Reads the rows and builds the lookup; a second row of an id is reported with a warning.
    bool LoadFromText(std::string_view text, std::string_view source);
    bool Load(std::string_view path);
    // Replaces the rows and builds the lookup (tools and tests).
    void SetDatas(std::vector<ItemData> rows);
    // Builds the lookup from the rows.
    void Init();

    // The row of that id, or nothing.
    const ItemData* GetItemData(std::string_view id) const;
    // Whether a row has the id's decimal text.
    bool HasItem(int32_t itemId) const;
    // The rows whose skins list holds the skin, in lookup order (a row listing it twice comes twice).
    std::vector<const ItemData*> GetItemCanUseSkin(std::string_view skinId) const;
    // Every id of the lookup, in the order the ids first appear in the file.
    const std::vector<std::string>& ItemIds() const { return _order; }

private:
    void ReportRepeatedIds(std::string_view source) const;

    std::vector<std::string> _order;                         // ids in first-appearance order
    std::unordered_map<std::string, size_t> _itemConfigDic;  // id -> row index (last row wins)
};
