/*
 * Fetches a spreadsheet sheet as tab-separated text and turns it into a JSON array of row objects,
 * the form ReadRows takes. GetSheetTSVText builds the address and passes it to LoadTextFromWeb,
 * which hands the body to a callback before it returns. ImportTSVText does the rest in a fixed
 * order: raw text to disk, conversion, JSON to disk. A failure is logged where it is found and
 * returned as false or an empty optional, which ends the import. Nothing is kept between calls.
 */
#include "foundation/molvane/config/GoogleSheetHelper.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unordered_map>

namespace molvane {

namespace {

// The lines are views into `text`, so its buffer must outlive them. "a\r\n\r\nb\n" gives "a", ""
// and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            // "\r\n" is stepped over as one line end; taken as two, it would add an empty line,
            // and so an empty row object, after each real one.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    // The loop runs one step past the last character so that the final cell is pushed too.
    // "a\t\tb" gives "a", "" and "b", and an empty line gives one empty cell.
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == '\t') {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return cells;
}

// A JSON string of the text, as the compact writer writes it; invalid UTF-8 in a cell becomes U+FFFD
// instead of failing the whole import.
std::string Escaped(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string GoogleSheetHelper::SheetExportUrl(std::string_view sheetId, std::string_view gridId,
                                              std::string_view host) {
    return std::string(host) + "/spreadsheets/d/" + std::string(sheetId) +
           "/export?gid=" + std::string(gridId) + "&format=tsv";
}

bool GoogleSheetHelper::GetSheetTSVText(const std::string& sheetId, const std::string& gridId,
                                        const std::function<void(const std::string&)>& callback,
                                        const WebFetcher& fetcher) {
    return LoadTextFromWeb(SheetExportUrl(sheetId, gridId), callback, fetcher);
}

bool GoogleSheetHelper::LoadTextFromWeb(const std::string& url,
                                        const std::function<void(const std::string&)>& callBack,
                                        const WebFetcher& fetcher) {
    // Calling an empty std::function throws, so a missing fetcher is turned into an ordinary
    // logged failure first.
    if (!fetcher) {
        engine::Log::Error("[SheetImport] No way to download " + url);
        return false;
    }
    WebAnswer answer = fetcher(url);
    if (answer.status == 0) {
        engine::Log::Error("[SheetImport] Download of " + url +
                           " failed: " + (answer.error.empty() ? std::string("no answer") : answer.error));
        return false;
    }
    // A redirect status such as 302 fails here, so a fetcher has to follow redirects itself.
    if (answer.status < 200 || answer.status > 299) {
        engine::Log::Error("[SheetImport] Download of " + url + " failed with status " +
                           std::to_string(answer.status));
        return false;
    }
    // The result speaks for the download alone. What goes wrong inside the callback has to be
    // recorded by the callback, as GetConfig does with its own flag.
    if (callBack) callBack(answer.body);
    return true;
}

std::optional<std::string> GoogleSheetHelper::ImportTSVText(std::string_view tsvText,
                                                            const std::string& tsvCachePath,
                                                            const std::string& jsonCachePath) {
    // The raw text is written before the conversion, so a sheet that fails to convert leaves its
    // new text in the first cache and the JSON cache as it was.
    if (!TryWriteTextToFile(tsvCachePath, tsvText)) return std::nullopt;
    auto json = ConvertTSVTextToJsonListObject(tsvText);
    if (!json) return std::nullopt;
    if (!TryWriteTextToFile(jsonCachePath, *json)) return std::nullopt;
    return json;
}

std::optional<std::string> GoogleSheetHelper::ConvertTSVTextToJsonListObject(std::string_view tsvText) {
    const std::vector<std::string_view> lines = SplitLines(tsvText);
    // Empty text counts as a table without rows, and the return keeps lines[0] below within range.
    // Text with just a header line also ends as "[]".
    if (lines.empty()) return std::string("[]");
    const std::vector<std::string_view> columns = SplitCells(lines[0]);
    // Columns of one name share a group; a line may give a value to one column of each group. The
    // names are written once, escaped, so each line costs as much as its cells.
    std::unordered_map<std::string_view, size_t> groupOfName;
    std::vector<size_t> group(columns.size());
    std::vector<std::string> names(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        // The size is read before the insertion, so a new name gets the next free number and a
        // repeated one keeps its first. The header id, name, id gives the groups 0, 1, 0.
        group[c] = groupOfName.try_emplace(columns[c], groupOfName.size()).first->second;
        names[c] = Escaped(columns[c]);
    }
    // Holds the index of the last line that gave each group a value. Rows start at index 1, so 0
    // means none yet, and nothing has to be cleared between rows.
    std::vector<size_t> lastLineOfGroup(groupOfName.size(), 0);
    std::string out = "[";
    for (size_t lineIndex = 1; lineIndex < lines.size(); ++lineIndex) {
        const std::vector<std::string_view> cells = SplitCells(lines[lineIndex]);
        if (lineIndex > 1) out += ',';
        out += '{';
        bool first = true;
        // Cells beyond the header's columns have no name and are left out, as are missing cells.
        for (size_t c = 0; c < columns.size() && c < cells.size(); ++c) {
            // Empty cells are skipped before the duplicate check, so repeated columns are fine
            // while one of them is filled. Under id, name, id the line "7\tSword\t" gives
            // {"id":"7","name":"Sword"}, but "7\tSword\t8" stops the import.
            if (cells[c].empty()) continue;
            if (lastLineOfGroup[group[c]] == lineIndex) {
                engine::Log::Error("[SheetImport] Line " + std::to_string(lineIndex + 1) + ": the column \"" +
                                   std::string(columns[c]) +
                                   "\" appears twice with a value; nothing is imported");
                return std::nullopt;
            }
            lastLineOfGroup[group[c]] = lineIndex;
            if (!first) out += ',';
            first = false;
            out += names[c];
            out += ':';
            out += Escaped(cells[c]);
        }
        out += '}';
    }
    out += ']';
    return out;
}

bool GoogleSheetHelper::TryWriteTextToFile(const std::string& path, std::string_view text) {
    if (path.empty()) return true;
    // Binary mode keeps the line ends exactly as given on platforms that would otherwise translate
    // them.
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    if (!out) {
        engine::Log::Error("[SheetImport] Cannot write \"" + path + "\" (does its folder exist?)");
        return false;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Pushes out the buffered bytes now, so that a full disk shows in the check below; an error
    // during the destructor's close would go unnoticed.
    out.flush();
    if (!out) {
        engine::Log::Error("[SheetImport] Writing \"" + path + "\" failed");
        return false;
    }
    return true;
}

}  // namespace molvane
