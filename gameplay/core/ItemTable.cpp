/*
 * Turns the JSON text of the item table into rows and answers lookups on them by id or by skin.
 * LoadFromText passes each array element to ReadRow, which fills an ItemData or gives a reason;
 * read rows go to _datas, refused ones to _refusals. Init then derives _itemConfigDic and _order
 * from _datas, so it has to run after each change of the rows. Lookups return pointers into
 * _datas, which the next load or SetDatas makes invalid.
 */
#include "gameplay/core/ItemTable.h"

#include <charconv>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

using json = nlohmann::json;

// A value as compact JSON for a log line; above 60 bytes it is cut to 57 plus three dots, so a
// large nested value cannot flood the log.
std::string Shown(const json& value) {
    std::string text = value.dump();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// A positive decimal integer without sign or leading zeros, as item ids are written.
bool IsItemIdText(std::string_view text) {
    // Ten digits is the length of 2147483647; a larger ten-digit text such as "2147483648" passes
    // here and fails as out of range in from_chars. A leading zero is refused because HasItem
    // looks up std::to_string text, which has none.
    if (text.empty() || text.size() > 10 || text[0] == '0') return false;
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must reach the end of the text: "12a" yields 12 but stops at the "a".
    return ec == std::errc() && ptr == text.data() + text.size() && value > 0;
}

// Absent and null count alike: an optional field then succeeds and leaves `out` as it was.
bool ReadText(const json& row, const char* field, std::string& out, bool required, std::string& reason) {
    auto it = row.find(field);
    if (it == row.end() || it->is_null()) {
        if (required) reason = std::string(field) + ": missing";
        return !required;
    }
    if (!it->is_string()) {
        reason = std::string(field) + ": expected text, got " + Shown(*it);
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Stops at the first bad field. The id is read first, so that item.id is already set for the
// refusal entry when a later field fails.
bool ReadRow(const json& row, ItemData& item, std::string& reason) {
    if (!row.is_object()) {
        reason = "expected an object, got " + Shown(row);
        return false;
    }
    auto id = row.find("id");
    if (id == row.end() || id->is_null()) {
        reason = "id: missing";
        return false;
    }
    // 12 and "12" give the same id; 12.0 is a float in JSON and is refused.
    if (id->is_number_integer()) {
        item.id = std::to_string(id->get<int64_t>());
    } else if (id->is_string()) {
        item.id = id->get<std::string>();
    } else {
        reason = "id: expected a whole number, got " + Shown(*id);
        return false;
    }
    if (!IsItemIdText(item.id)) {
        reason = "id: \"" + item.id + "\" is not a whole number from 1 to 2147483647";
        return false;
    }
    if (!ReadText(row, "name", item.name, false, reason)) return false;
    if (!ReadText(row, "spritePath", item.spritePath, false, reason)) return false;
    if (!ReadText(row, "unknownSpritePath", item.unknownSpritePath, false, reason)) return false;
    if (!ReadText(row, "skinsDataString", item.skinsDataString, false, reason)) return false;
    auto skins = row.find("skins");
    if (skins != row.end() && !skins->is_null()) {
        if (!skins->is_array()) {
            reason = "skins: expected a list of whole numbers, got " + Shown(*skins);
            return false;
        }
        for (size_t i = 0; i < skins->size(); ++i) {
            const json& skin = (*skins)[i];
            // The type is tested first because get<int64_t> throws on a text or a list.
            if (!skin.is_number_integer() || skin.get<int64_t>() < INT32_MIN ||
                skin.get<int64_t>() > INT32_MAX) {
                reason =
                    "skins: element " + std::to_string(i) + ": expected a whole number, got " + Shown(skin);
                return false;
            }
            item.skins.push_back(static_cast<int32_t>(skin.get<int64_t>()));
        }
    }
    return true;
}

}  // namespace

bool ItemTable::LoadFromText(std::string_view text, std::string_view source) {
    _datas.clear();
    _refusals.clear();
    const std::string src(source);
    // With exceptions switched off, a syntax error comes back as a discarded value.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        engine::Log::Error("[ItemTable] " + src + ": not valid JSON");
        // Init also runs on the failure paths: old index entries would otherwise point into the
        // emptied _datas.
        Init();
        return false;
    }
    const json* rows = &parsed;
    if (parsed.is_object()) {
        auto it = parsed.find("_datas");
        if (it == parsed.end()) {
            engine::Log::Error("[ItemTable] " + src + ": no \"_datas\" list of rows");
            Init();
            return false;
        }
        rows = &*it;
    }
    if (!rows->is_array()) {
        engine::Log::Error("[ItemTable] " + src + ": expected a list of rows, got " + Shown(*rows));
        Init();
        return false;
    }
    for (size_t i = 0; i < rows->size(); ++i) {
        ItemData item;
        std::string reason;
        if (ReadRow((*rows)[i], item, reason)) {
            _datas.push_back(std::move(item));
            continue;
        }
        Refusal refusal{i + 1, item.id, reason};
        engine::Log::Error("[ItemTable] " + src + ": row " + std::to_string(refusal.row) +
                           (refusal.id.empty() ? "" : " (id \"" + refusal.id + "\")") +
                           " refused: " + reason);
        _refusals.push_back(std::move(refusal));
    }
    // The lookup already lets the later row win; the pass below only logs, once for each repeat.
    Init();
    std::unordered_map<std::string, size_t> seen;
    for (size_t i = 0; i < _datas.size(); ++i) {
        auto [it, fresh] = seen.emplace(_datas[i].id, i);
        if (!fresh) {
            engine::Log::Warning("[ItemTable] " + src + ": item id \"" + _datas[i].id +
                                 "\" appears again; the later row is used");
        }
    }
    return true;
}

void ItemTable::SetDatas(std::vector<ItemData> rows) {
    _datas = std::move(rows);
    _refusals.clear();
    Init();
}

void ItemTable::Init() {
    _itemConfigDic.clear();
    _order.clear();
    for (size_t i = 0; i < _datas.size(); ++i) {
        // Ids 5, 7, 5 give 5 -> 2 and 7 -> 1 with the order 5, 7: a repeat moves the index but
        // keeps the id's first place.
        auto [it, fresh] = _itemConfigDic.insert_or_assign(_datas[i].id, i);
        if (fresh) _order.push_back(_datas[i].id);
    }
}

const ItemData* ItemTable::GetItemData(std::string_view id) const {
    auto it = _itemConfigDic.find(std::string(id));
    return it == _itemConfigDic.end() ? nullptr : &_datas[it->second];
}

bool ItemTable::HasItem(int32_t itemId) const {
    return GetItemData(std::to_string(itemId)) != nullptr;
}

// Walking _order skips rows that a later one replaced. Skins are compared as decimal text, so "07"
// does not match skin 7.
std::vector<const ItemData*> ItemTable::GetItemCanUseSkin(std::string_view skinId) const {
    std::vector<const ItemData*> rows;
    for (const auto& id : _order) {
        const ItemData& row = _datas[_itemConfigDic.at(id)];
        for (int32_t skin : row.skins) {
            if (std::to_string(skin) == skinId) rows.push_back(&row);
        }
    }
    return rows;
}

std::vector<std::string> ItemTable::ItemIds() const {
    return _order;
}
