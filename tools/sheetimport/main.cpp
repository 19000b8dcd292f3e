// sheetimport: turns a spreadsheet sheet's tab-separated export into the JSON rows of a table file.
//
//   sheetimport SHEET.tsv [TABLE.json]
//   sheetimport --url ADDRESS [TABLE.json]     downloads the export first (http or https)
//
// The first line of the sheet names the columns; every later line becomes one row object with an
// entry per non-empty cell (all values texts; the game reads numbers and flags from them). Without
// TABLE.json the rows go to standard output. Exit status: 0 done, 1 failed, 2 wrong usage.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "foundation/molvane/config/GoogleSheetHelper.h"
#include "tools/sheetimport/HttpFetcher.h"

namespace {

int Usage() {
    std::cerr << "usage: sheetimport SHEET.tsv [TABLE.json]\n"
                 "       sheetimport --url ADDRESS [TABLE.json]\n"
                 "  Converts a sheet's tab-separated export into a JSON array of row objects keyed by\n"
                 "  the header line. Without TABLE.json the rows are written to standard output.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string first = argv[1];
    if (first == "-h" || first == "--help") {
        Usage();
        return 0;
    }
    const bool download = first == "--url";
    if (download ? (argc < 3 || argc > 4) : argc > 3) return Usage();
    const int outputArg = download ? 3 : 2;

    std::string sheet;
    if (download) {
        bool fetched = false;
        engine::Log::SetSink(
            [](engine::LogLevel, std::string_view line) { std::cerr << "sheetimport: " << line << "\n"; });
        molvane::GoogleSheetHelper::LoadTextFromWeb(
            argv[2],
            [&](const std::string& body) {
                sheet = body;
                fetched = true;
            },
            [](const std::string& url) { return HttpGet(url); });
        engine::Log::SetSink(nullptr);
        if (!fetched) return 1;
    } else {
        std::ifstream in(first, std::ios::binary);
        if (!in) {
            std::cerr << "sheetimport: cannot read " << first << "\n";
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        sheet = text.str();
    }

    bool failed = false;
    engine::Log::SetSink([&failed](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) failed = true;
        std::cerr << "sheetimport: " << line << "\n";
    });
    const std::string output = argc > outputArg ? argv[outputArg] : "";
    auto json = molvane::GoogleSheetHelper::ImportTSVText(sheet, "", output);
    engine::Log::SetSink(nullptr);
    if (!json || failed) return 1;
    if (output.empty()) std::cout << *json << "\n";
    return 0;
}
