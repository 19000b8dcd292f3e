#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "foundation/molvane/config/ConfigRowReader.h"
#include "foundation/tessaro/config/ConfigResources.h"

namespace molvane {

// The base of every authored table: its rows, in file order, and the settings with which the rows
// were imported from a spreadsheet (GoogleSheetHelper). A derived table adds its own index and
// lookups (ConfigIndex), built by its Init.
//
// A table file (data/Configs/<Name>.json) is either a JSON array of row objects, as the sheet
// import writes it, or an object with the import settings and the rows:
//   { "_sheetId": "...", "_gridId": "0", "_tsvCachePath": "", "_jsonCachePath": "", "_datas": [ ... ] }
// Each row is read by `ReadConfigRow(molvane::ConfigRowReader&, T&)`, found next to T.
template <class T>
class GoogleSheetConfigSO {
public:
    virtual ~GoogleSheetConfigSO() = default;

    // Reads the table file at the resource path (such as "Configs/ItemConfig"). False when the file
    // is missing or is not a table; the rows are then empty.
    bool Load(std::string_view path) {
        _datas.clear();
        _refusals.clear();
        auto text = tessaro::config::ConfigResources::LoadText(path);
        if (!text) return false;
        return LoadFromText(*text, path);
    }

    // Reads the rows from a table file's text; `source` names the file in log lines. A row that
    // cannot be read is logged and left out, and the rest load. False when the text is not a table
    // at all (the rows are then empty).
    bool LoadFromText(std::string_view text, std::string_view source) {
        return LoadRows(text, source, [](ConfigRowReader& reader, T& row) { ReadConfigRow(reader, row); });
    }

    // The rows as authored, in file order.
    const std::vector<T>& Datas() const { return _datas; }
    // Replaces the rows (editor tooling and tests).
    void SetDatas(std::vector<T> rows) {
        _datas = std::move(rows);
        _refusals.clear();
    }
    // The rows that the last load left out, in file order, each with its reason.
    const std::vector<ConfigRefusal>& Refusals() const { return _refusals; }

    const std::string& SheetId() const { return _sheetId; }
    const std::string& GridId() const { return _gridId; }
    const std::string& TsvCachePath() const { return _tsvCachePath; }
    const std::string& JsonCachePath() const { return _jsonCachePath; }

protected:
    // The loading of LoadFromText with a row reader of the table's own: `readRow(reader, row)`
    // reads the row's fields through the reader and refuses the row through it.
    template <class ReadRow>
    bool LoadRows(std::string_view text, std::string_view source, ReadRow&& readRow) {
        _datas.clear();
        _refusals.clear();
        auto json = tessaro::config::ConfigResources::ParseJson(text, source);
        if (!json) return false;
        const nlohmann::ordered_json* rows = &*json;
        if (json->is_object()) {
            ReadSetting(*json, "_sheetId", _sheetId, source);
            ReadSetting(*json, "_gridId", _gridId, source);
            ReadSetting(*json, "_tsvCachePath", _tsvCachePath, source);
            ReadSetting(*json, "_jsonCachePath", _jsonCachePath, source);
            auto it = json->find("_datas");
            if (it == json->end()) {
                engine::Log::Error("[Config] " + std::string(source) + ": no \"_datas\" list of rows");
                return false;
            }
            rows = &*it;
        }
        if (!rows->is_array()) {
            engine::Log::Error("[Config] " + std::string(source) + ": expected a list of rows, got " +
                               ConfigRowReader::Shown(*rows));
            return false;
        }
        _datas.reserve(rows->size());
        std::vector<TextPosition> positions = FindRowPositions(text);
        if (positions.size() != rows->size()) positions.clear();
        for (size_t i = 0; i < rows->size(); ++i) {
            ConfigRowReader reader((*rows)[i], source, i + 1,
                                   positions.empty() ? std::nullopt : std::optional(positions[i]));
            T row{};
            if (reader.Ok()) readRow(reader, row);
            if (reader.Ok())
                _datas.push_back(std::move(row));
            else
                _refusals.push_back(reader.Refusal());
        }
        return true;
    }

    std::string _sheetId;
    std::string _gridId;
    std::string _tsvCachePath;
    std::string _jsonCachePath;
    std::vector<T> _datas;
    std::vector<ConfigRefusal> _refusals;

private:
    static void ReadSetting(const nlohmann::ordered_json& json, const char* name, std::string& out,
                            std::string_view source) {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) return;
        if (it->is_string()) {
            out = it->template get<std::string>();
        } else {
            engine::Log::Error("[Config] " + std::string(source) + ": \"" + name +
                               "\" should be a text, got " + ConfigRowReader::Shown(*it));
        }
    }
};

}  // namespace molvane
