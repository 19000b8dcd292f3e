/*
 * Loads the level table from text, turning each row into level data or refusing it with a reason.
 * A row is first read field by field into a LevelRow and then passed to the validator, which also
 * fills the LevelData. Row numbers of refused rows are kept with their level numbers, so that a
 * refusal can later be traced to its level through RefusedLevel. Lookups return copies of the
 * rows.
 */
#include "gameplay/board/LevelConfigSO.h"

#include <charconv>
#include <set>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "gameplay/board/LevelRow.h"
#include "gameplay/board/LevelValidator.h"

namespace {

std::optional<int32_t> IntFromText(std::string_view text) {
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one integer in range: "3" is accepted, while "3x", an empty text or
    // an overflowing number yields nothing.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// The authored fields of a level row; refuses the row on the first field it cannot read.
void ReadLevelRow(molvane::ConfigRowReader& reader, LevelRow& row) {
    reader.Required({"level"});
    reader.Field("level", row.level);
    // The level number is read before anything else so that later refusals can carry it in their
    // label; without it the remaining fields are not looked at.
    if (!reader.Ok()) return;
    reader.SetLabel("level " + std::to_string(row.level));
    reader.Required({"time", "gridMapString", "itemDataString"});
    reader.Field("time", row.time);
    reader.Field("gridMapString", row.gridMapString);
    reader.Field("itemDataString", row.itemDataString);
    const nlohmann::ordered_json* values = reader.Member("gridValues");
    // gridValues is optional, so a row without it simply has no values per unit.
    if (!values) return;
    if (!values->is_object()) {
        reader.Fail("gridValues", "expected an object from unit index to value, got " +
                                      molvane::ConfigRowReader::Shown(*values));
        return;
    }
    for (auto it = values->begin(); it != values->end(); ++it) {
        auto index = IntFromText(it.key());
        int32_t value = 0;
        if (!index) {
            reader.Fail("gridValues", "key \"" + it.key() + "\" is not a unit index");
            return;
        }
        if (!molvane::ConfigRowReader::ReadNumber(it.value(), value)) {
            reader.Fail("gridValues", "value of unit " + it.key() +
                                          " is not a whole number from -2147483648 to "
                                          "2147483647: " +
                                          molvane::ConfigRowReader::Shown(it.value()));
            return;
        }
        // Pairs are appended in the order of the object's keys; a bad entry ends the reading, so
        // pairs after it are not collected.
        row.gridValues.emplace_back(*index, value);
    }
}

}  // namespace

bool LevelConfigSO::LoadFromText(std::string_view text, std::string_view source, const ItemConfigSO& items) {
    std::set<int32_t> levels;
    // Refusals are keyed by row number, which has a meaning only within one text, so entries from
    // an earlier load must go.
    _refusedLevels.clear();
    return LoadRows(text, source, [&](molvane::ConfigRowReader& reader, LevelData& level) {
        LevelRow row;
        ReadLevelRow(reader, row);
        if (!reader.Ok()) {
            // A label exists only once the level number has been read; before that row.level holds
            // no authored value and must not be recorded.
            if (!reader.Refusal().label.empty()) _refusedLevels[reader.RowNumber()] = row.level;
            return;
        }
        const std::vector<std::string> reasons =
            LevelValidator::ValidateRow(row, items, &level, LevelValidator::EWinSearch::None);
        if (!reasons.empty()) {
            std::string joined;
            // The separator goes in front of every reason but the first, so two reasons read "a;
            // b".
            for (const auto& reason : reasons) joined += (joined.empty() ? "" : "; ") + reason;
            reader.Refuse(joined);
            _refusedLevels[reader.RowNumber()] = row.level;
            return;
        }
        // The insert fails for a level number already accepted from this text. The repeated row is
        // only warned about and not refused, and since refused rows return earlier, they never
        // count as the first appearance.
        if (!levels.insert(row.level).second) {
            engine::Log::Warning("[Config] " + std::string(source) + ": level " + std::to_string(row.level) +
                                 " (row " + std::to_string(reader.RowNumber()) +
                                 ") appears again; lookups use the first row");
        }
    });
}

bool LevelConfigSO::Load(std::string_view path, const ItemConfigSO& items) {
    // Rows are cleared before the file is read, so a failed load leaves an empty table and not the
    // previous levels.
    SetDatas({});
    auto text = tessaro::config::ConfigResources::LoadText(path);
    if (!text) return false;
    return LoadFromText(*text, path, items);
}

std::optional<LevelData> LevelConfigSO::GetLevelData(int32_t level) const {
    for (const auto& row : _datas) {
        // The scan stops at the first row with the number, which is what settles repeated levels.
        if (row.level == level) return row.Clone();
    }
    return std::nullopt;
}

std::optional<int32_t> LevelConfigSO::RefusedLevel(const molvane::ConfigRefusal& refusal) const {
    auto it = _refusedLevels.find(refusal.row);
    // A row refused before its level could be read has no entry, so the caller gets nothing for
    // it.
    if (it == _refusedLevels.end()) return std::nullopt;
    return it->second;
}

LevelConfigSO LevelConfigSO::DeepCopy() const {
    LevelConfigSO copy(*this);  // the settings and refusals; the rows still share their records
    // Each row is replaced by its deep clone so that changing records through the copy does not
    // reach this table.
    for (LevelData& row : copy._datas) row = row.DeepClone();
    return copy;
}
