#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gameplay/core/ItemData.h"

// The item table: its rows in file order and a lookup by id in which a later row with the same id
// replaces an earlier one.
//
// A table file is a JSON array of row objects, or an object whose "_datas" member is that array.
// A row that cannot be read is logged (engine::Log::Error, naming the source, row and field) and
// left out; the rest load.
class ItemTable {
public:
    struct Refusal {
        size_t row = 0;  // 1-based position in the file
        std::string id;  // the row's id when it could be read
        std::string reason;
    };

    // Reads the rows from the table file's text; `source` names the file in log lines. False when the
    // text is not a table at all (the table is then empty).
    bool LoadFromText(std::string_view text, std::string_view source);
    // Replaces the rows and builds the lookup (tools and tests).
    void SetDatas(std::vector<ItemData> rows);
    // Builds the lookup from the rows.
    void Init();

    const std::vector<ItemData>& Datas() const { return _datas; }
    const std::vector<Refusal>& Refusals() const { return _refusals; }

    // The row of that id, or nothing.
    const ItemData* GetItemData(std::string_view id) const;
    // Whether a row has the id's decimal text.
    bool HasItem(int32_t itemId) const;
    // The rows whose skins list holds the skin, in lookup order (a row listing it twice comes twice).
    std::vector<const ItemData*> GetItemCanUseSkin(std::string_view skinId) const;
    // Every id of the lookup, in the order the ids first appear in the file.
    std::vector<std::string> ItemIds() const;

private:
    std::vector<ItemData> _datas;
    std::vector<Refusal> _refusals;
    std::vector<std::string> _order;                         // ids in first-appearance order
    std::unordered_map<std::string, size_t> _itemConfigDic;  // id -> row index (last row wins)
};
