/*
 * Builds the level table from JSON text, one row at a time. LoadFromText finds the list of rows,
 * ReadRow turns each row object into a LevelRow, and LevelValidator::ValidateRow turns that into a
 * LevelData or gives reasons against it. Sound rows go to _datas and the others to _refusals, so
 * one bad row does not cost the rest of the table. Number fields may be JSON numbers or decimal
 * text. Lookups hand out clones, not references into the table.
 */
#include "gameplay/board/LevelTable.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "gameplay/board/LevelValidator.h"

namespace {

using json = nlohmann::json;

std::string Shown(const json& value) {
    std::string text = value.dump();
    // 57 characters plus the three dots make 60, so a large wrong value cannot flood a log line.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// The whole text must be the number: "4" gives 4, while "", "4a" and " 4" give nothing.
std::optional<int32_t> IntFromText(std::string_view text) {
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// A whole number, written as a JSON number or as the decimal text the sheet import gives.
std::optional<int32_t> ReadInt(const json& value) {
    if (value.is_number_integer()) {
        // Compared in 64 bits before narrowing, so 3000000000 is refused instead of turning into
        // some other int32_t.
        const int64_t v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(v);
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // 3.0 is taken as 3 and 3.5 is refused. The range must be tested before the cast, because
        // converting a double that does not fit into int32_t is undefined behaviour.
        if (std::floor(v) != v || v < std::numeric_limits<int32_t>::min() ||
            v > std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<int32_t>(v);
    }
    if (value.is_string()) return IntFromText(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<float> ReadFloat(const json& value) {
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        float v = 0;
        // from_chars also accepts "inf" and "nan"; such a time passes here and is refused by the
        // validator's time check.
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
        return v;
    }
    return std::nullopt;
}

}  // namespace

std::string LevelTable::Refusal::Describe() const {
    std::string text;
    if (level)
        text = "level " + std::to_string(*level) + " (row " + std::to_string(row) + ")";
    else
        text = "row " + std::to_string(row);
    text += ": ";
    for (size_t i = 0; i < reasons.size(); ++i) {
        if (i > 0) text += "; ";
        text += reasons[i];
    }
    return text;
}

// Goes on after a bad field, so one pass names all the field problems of the row. Fields that
// could be read are stored even when the result is false, and LoadFromText uses this to name the
// level of a refused row.
bool LevelTable::ReadRow(const json& json, LevelRow& row, std::vector<std::string>& reasons) {
    // `reasons` may already hold entries from the caller, so success means that none were added,
    // not that the list is empty.
    const size_t before = reasons.size();
    if (!json.is_object()) {
        reasons.push_back("expected an object, got " + Shown(json));
        return false;
    }
    // A null field counts as missing. The pointer leads into `json` and is valid only as long as
    // that object is.
    auto field = [&](const char* name) -> const nlohmann::json* {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) {
            reasons.push_back(std::string(name) + ": missing");
            return nullptr;
        }
        return &*it;
    };
    if (const auto* value = field("level")) {
        if (auto level = ReadInt(*value))
            row.level = *level;
        else
            reasons.push_back("level: expected a whole number, got " + Shown(*value));
    }
    if (const auto* value = field("time")) {
        if (auto time = ReadFloat(*value))
            row.time = *time;
        else
            reasons.push_back("time: expected a number, got " + Shown(*value));
    }
    for (auto [name, out] :
         {std::pair{"gridMapString", &row.gridMapString}, std::pair{"itemDataString", &row.itemDataString}}) {
        if (const auto* value = field(name)) {
            if (value->is_string())
                *out = value->get<std::string>();
            else
                reasons.push_back(std::string(name) + ": expected text, got " + Shown(*value));
        }
    }
    auto values = json.find("gridValues");
    if (values != json.end() && !values->is_null()) {
        if (!values->is_object()) {
            reasons.push_back("gridValues: expected an object from unit index to value, got " +
                              Shown(*values));
        } else {
            for (auto it = values->begin(); it != values->end(); ++it) {
                auto index = IntFromText(it.key());
                auto value = ReadInt(it.value());
                if (!index) {
                    reasons.push_back("gridValues: key \"" + it.key() + "\" is not a unit index");
                } else if (!value) {
                    reasons.push_back("gridValues: value of unit " + it.key() +
                                      " is not a whole number: " + Shown(it.value()));
                } else {
                    // The index is only known to be a number here; ValidateRow checks that it
                    // names one of the 15 units and that the unit is a Bonus shelf.
                    row.gridValues.emplace_back(*index, *value);
                }
            }
        }
    }
    return reasons.size() == before;
}

bool LevelTable::LoadFromText(std::string_view text, std::string_view source, const ItemTable& items) {
    // Both lists are emptied before anything can fail, so a false result leaves no rows or
    // refusals of an earlier load.
    _datas.clear();
    _refusals.clear();
    const std::string src(source);
    // The last argument turns exceptions off: broken text gives a discarded value, which is tested
    // next.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        engine::Log::Error("[LevelTable] " + src + ": not valid JSON");
        return false;
    }
    const json* rows = &parsed;
    if (parsed.is_object()) {
        auto it = parsed.find("_datas");
        if (it == parsed.end()) {
            engine::Log::Error("[LevelTable] " + src + ": no \"_datas\" list of rows");
            return false;
        }
        rows = &*it;
    }
    if (!rows->is_array()) {
        engine::Log::Error("[LevelTable] " + src + ": expected a list of rows, got " + Shown(*rows));
        return false;
    }
    std::set<int32_t> levels;
    for (size_t i = 0; i < rows->size(); ++i) {
        const json& rowJson = (*rows)[i];
        LevelRow row;
        Refusal refusal;
        refusal.row = i + 1;
        const bool read = ReadRow(rowJson, row, refusal.reasons);
        // row.level is 0 when the number was unreadable, so the field is read again to tell that
        // apart from a real value. `contains` must come first, since operator[] on a const object
        // requires the key to exist.
        if (rowJson.is_object() && rowJson.contains("level") && ReadInt(rowJson["level"]))
            refusal.level = row.level;
        LevelData level;
        // A row with unreadable fields is not validated, because its default values would add
        // misleading reasons. When ReadRow succeeded the list is still empty, so the assignment
        // loses nothing.
        if (read) {
            refusal.reasons = LevelValidator::ValidateRow(row, items, &level);
        }
        if (!refusal.reasons.empty()) {
            engine::Log::Error("[LevelTable] " + src + ": refused " + refusal.Describe());
            _refusals.push_back(std::move(refusal));
            continue;
        }
        // Only accepted rows get this far, so a refused row does not make a later sound row of the
        // same level a repeat. The repeat itself is kept: with levels 1, 2, 2, row 3 is logged and
        // appears in Rows(), while GetLevelData(2) gives row 2.
        if (!levels.insert(level.level).second) {
            engine::Log::Warning("[LevelTable] " + src + ": level " + std::to_string(level.level) + " (row " +
                                 std::to_string(i + 1) + ") appears again; lookups use the first row");
        }
        _datas.push_back(std::move(level));
    }
    return true;
}

std::optional<LevelData> LevelTable::GetLevelData(int32_t level) const {
    for (const auto& row : _datas) {
        // Clone leaves the two authored texts empty; they can be read through Rows().
        if (row.level == level) return row.Clone();
    }
    return std::nullopt;
}

LevelTable LevelTable::DeepCopy() const {
    LevelTable copy;
    copy._refusals = _refusals;
    copy._datas.reserve(_datas.size());
    for (const auto& row : _datas) copy._datas.push_back(row.DeepClone());
    return copy;
}
