// sheetimport: turns a spreadsheet sheet's tab-separated export into the JSON rows of a table file.
//
//   sheetimport SHEET.tsv [TABLE.json]
//
// The first line of the sheet names the columns; every later line becomes one row object with an
// entry per non-empty cell (all values texts; the game reads numbers and flags from them). Without
// TABLE.json the rows go to standard output. Exit status: 0 done, 1 failed, 2 wrong usage.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "foundation/tessaro/config/GoogleSheetHelper.h"

namespace {

int Usage() {
    std::cerr << "usage: sheetimport SHEET.tsv [TABLE.json]\n"
                 "  Converts a sheet's tab-separated export into a JSON array of row objects keyed by\n"
                 "  the header line. Without TABLE.json the rows are written to standard output.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return Usage();
    const std::string input = argv[1];
    if (input == "-h" || input == "--help") {
        Usage();
        return 0;
    }
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << "sheetimport: cannot read " << input << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    bool failed = false;
    engine::Log::SetSink([&failed](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) failed = true;
        std::cerr << "sheetimport: " << line << "\n";
    });
    const std::string output = argc == 3 ? argv[2] : "";
    auto json = molvane::GoogleSheetHelper::ImportTSVText(text.str(), "", output);
    engine::Log::SetSink(nullptr);
    if (!json || failed) return 1;
    if (output.empty()) std::cout << *json << "\n";
    return 0;
}
