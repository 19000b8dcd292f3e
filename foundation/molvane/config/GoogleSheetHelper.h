#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "foundation/molvane/config/ConfigRowReader.h"
#include "foundation/tessaro/config/ConfigResources.h"

namespace molvane {

// The answer of one HTTP GET: the status code (0 when no answer came) and the body.
struct WebAnswer {
    int status = 0;
    std::string body;
    std::string error;  // why no answer came, when status is 0
};
using WebFetcher = std::function<WebAnswer(const std::string& url)>;

// Editor-time import of one spreadsheet sheet: its tab-separated export becomes a JSON array of
// row objects keyed by the header line, and then a list of rows. Nothing in the game calls it
// while it runs; tools/sheetimport is its command line.
class GoogleSheetHelper {
public:
    // Scheme and host of the spreadsheet service's export endpoint.
    static constexpr std::string_view kExportHost = "https://docs.google.com";

    // Downloads the sheet, writes both caches (an empty path writes none), and hands the rows to
    // `callback`. False, with a log line, when the download, the conversion, a cache write or a row
    // fails; the callback then does not run.
    template <class T>
    static bool GetConfig(const std::string& sheetId, const std::string& gridId,
                          const std::function<void(std::vector<T>)>& callback,
                          const std::string& tsvCachePath, const std::string& jsonCachePath,
                          const WebFetcher& fetcher) {
        bool ok = false;
        GetSheetTSVText(
            sheetId, gridId,
            [&](const std::string& tsv) {
                auto json = ImportTSVText(tsv, tsvCachePath, jsonCachePath);
                if (!json) return;
                if (!callback) {
                    ok = true;
                    return;
                }
                auto rows = ReadRows<T>(*json, "sheet " + sheetId + "/" + gridId);
                if (!rows) return;
                callback(std::move(*rows));
                ok = true;
            },
            fetcher);
        return ok;
    }

    // The sheet's export address: host + "/spreadsheets/d/" + sheetId + "/export?gid=" + gridId +
    // "&format=tsv".
    static std::string SheetExportUrl(std::string_view sheetId, std::string_view gridId,
                                      std::string_view host = kExportHost);

    // Downloads the sheet's tab-separated text and hands it to `callback`.
    static bool GetSheetTSVText(const std::string& sheetId, const std::string& gridId,
                                const std::function<void(const std::string&)>& callback,
                                const WebFetcher& fetcher);

    // Fetches `url` (waiting for the answer) and hands the answer's text to `callBack`. An answer
    // outside 200-299, or none, is a failure: it is logged and `callBack` does not run.
    static bool LoadTextFromWeb(const std::string& url,
                                const std::function<void(const std::string&)>& callBack,
                                const WebFetcher& fetcher);

    // Steps after the download: writes the tab-separated cache, converts, writes the JSON cache.
    // The JSON text, or nothing (logged) when the conversion or a write fails.
    static std::optional<std::string> ImportTSVText(std::string_view tsvText, const std::string& tsvCachePath,
                                                    const std::string& jsonCachePath);

    // Tab-separated text to a compact JSON array of row objects: the first line names the
    // columns; each later line gives one object with an entry per non-empty cell, in column order,
    // every value a text. Lines end at "\r\n", "\r" or "\n"; an empty line gives an empty object;
    // the line end that closes the text opens no further line. No quoting: a tab always separates
    // cells. Nothing (logged) when two columns of one name both hold a value in one line.
    static std::optional<std::string> ConvertTSVTextToJsonListObject(std::string_view tsvText);

    // Writes `text` to `path` as UTF-8 without byte-order mark, replacing the file. An empty path
    // writes nothing and succeeds. The folder is not created: a missing folder fails (logged).
    static bool TryWriteTextToFile(const std::string& path, std::string_view text);

    // Reads the converted JSON rows as a list of T (each row by ReadConfigRow). Nothing when any row
    // cannot be read: an import keeps the whole sheet or nothing.
    template <class T>
    static std::optional<std::vector<T>> ReadRows(std::string_view jsonText, std::string_view source) {
        auto json = tessaro::config::ConfigResources::ParseJson(jsonText, source);
        if (!json) return std::nullopt;
        if (!json->is_array()) {
            engine::Log::Error("[SheetImport] " + std::string(source) + ": expected a list of rows");
            return std::nullopt;
        }
        std::vector<T> rows;
        for (size_t i = 0; i < json->size(); ++i) {
            ConfigRowReader reader((*json)[i], source, i + 1);
            T row{};
            if (reader.Ok()) ReadConfigRow(reader, row);
            if (!reader.Ok()) return std::nullopt;
            rows.push_back(std::move(row));
        }
        return rows;
    }
};

}  // namespace molvane
