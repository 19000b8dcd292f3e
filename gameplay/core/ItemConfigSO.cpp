/*
 * Reads and checks item rows, then indexes them by id. Loading or replacing rows is followed by
 * Init, because the lookup holds positions in _datas that a new set of rows makes meaningless. Row
 * pointers given out point into _datas and do not survive such a change either.
 */
#include "gameplay/core/ItemConfigSO.h"

#include <charconv>
#include <system_error>

#include "engine/core/Log.h"

namespace {

// A positive decimal integer without sign or leading zeros, as item ids are written.
bool IsItemIdText(std::string_view text) {
    // Ten digits is the length of 2147483647; a larger ten-digit number such as 2147483648 passes
    // here but fails in from_chars. Refusing leading zeros gives each number one spelling, which
    // HasItem relies on when it searches with std::to_string.
    if (text.empty() || text.size() > 10 || text[0] == '0') return false;
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects "12a", where parsing stops at the letter, and the last test rejects
    // "-5".
    return ec == std::errc() && ptr == text.data() + text.size() && value > 0;
}

}  // namespace

void ReadConfigRow(molvane::ConfigRowReader& reader, ItemData& row) {
    reader.Required({"id"});
    reader.Field("id", row.id);
    if (!reader.Ok()) return;
    reader.SetLabel("id \"" + row.id + "\"");
    if (!IsItemIdText(row.id)) {
        reader.Fail("id", "\"" + row.id + "\" is not a whole number from 1 to 2147483647");
        return;
    }
    reader.Field("name", row.name);
    reader.Field("spritePath", row.spritePath);
    reader.Field("unknownSpritePath", row.unknownSpritePath);
    reader.Field("skinsDataString", row.skinsDataString);
    reader.Field("skins", row.skins);
}

bool ItemConfigSO::LoadFromText(std::string_view text, std::string_view source) {
    const bool ok = GoogleSheetConfigSO::LoadFromText(text, source);
    // Runs even when loading failed, so the lookup matches whatever rows are now held.
    Init();
    ReportRepeatedIds(source);
    return ok;
}

bool ItemConfigSO::Load(std::string_view path) {
    const bool ok = GoogleSheetConfigSO::Load(path);
    Init();
    ReportRepeatedIds(path);
    return ok;
}

void ItemConfigSO::SetDatas(std::vector<ItemData> rows) {
    GoogleSheetConfigSO::SetDatas(std::move(rows));
    Init();
}

void ItemConfigSO::Init() {
    _itemConfigDic.clear();
    _order.clear();
    for (size_t i = 0; i < _datas.size(); ++i) {
        // Ids 5, 7, 5 give 5 -> row 2 and 7 -> row 1, with the order 5, 7: the later row wins but
        // the id keeps its first place.
        auto [it, fresh] = _itemConfigDic.insert_or_assign(_datas[i].id, i);
        if (fresh) _order.push_back(_datas[i].id);
    }
}

void ItemConfigSO::ReportRepeatedIds(std::string_view source) const {
    // The keys are views into the ids in _datas, which stay unchanged during the loop. An id on
    // three rows is warned about twice.
    std::unordered_map<std::string_view, size_t> seen;
    for (size_t i = 0; i < _datas.size(); ++i) {
        if (!seen.emplace(_datas[i].id, i).second) {
            engine::Log::Warning("[Config] " + std::string(source) + ": item id \"" + _datas[i].id +
                                 "\" appears again; the later row is used");
        }
    }
}

const ItemData* ItemConfigSO::GetItemData(std::string_view id) const {
    auto it = _itemConfigDic.find(std::string(id));
    return it == _itemConfigDic.end() ? nullptr : &_datas[it->second];
}

bool ItemConfigSO::HasItem(int32_t itemId) const {
    return GetItemData(std::to_string(itemId)) != nullptr;
}

std::vector<const ItemData*> ItemConfigSO::GetItemCanUseSkin(std::string_view skinId) const {
    std::vector<const ItemData*> rows;
    for (const auto& id : _order) {
        // Init fills _order and the lookup together, so at() finds each id. Rows replaced by a
        // later one are not considered.
        const ItemData& row = _datas[_itemConfigDic.at(id)];
        for (int32_t skin : row.skins) {
            // Compared as text, so "05" does not match skin 5.
            if (std::to_string(skin) == skinId) rows.push_back(&row);
        }
    }
    return rows;
}
