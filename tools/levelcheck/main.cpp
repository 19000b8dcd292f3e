// levelcheck [FILE]: checks every row of a level table against the rules the game applies at load.
//
// FILE defaults to data/Configs/LevelConfig.json; the item table is read from ItemConfig.json in the
// same folder. Every level the table takes is then searched in full for a win (the game's load runs
// no search). Prints one line per refused row (level rows and item rows) on standard output and a
// summary on standard error; then the level numbers of the whole table, which must run from 1 without
// gaps (an empty table is refused). Exit status: 0 when every row is sound, 1 when a row or the table
// is refused, 2 when a file cannot be read or is not a table.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "gameplay/board/LevelConfigSO.h"
#include "gameplay/board/LevelValidator.h"
#include "gameplay/core/ItemConfigSO.h"

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// Passes the loaders' warnings on; their errors are printed from the refusal lists instead.
void ShowWarnings(const engine::LogCapture& log) {
    for (const auto& line : log.Lines()) {
        if (line.level == engine::LogLevel::Warning) std::cerr << "warning: " << line.text << "\n";
    }
}

void ShowErrors(const engine::LogCapture& log) {
    for (const auto& line : log.Lines()) {
        if (line.level == engine::LogLevel::Error) std::cerr << "error: " << line.text << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::cerr << "usage: levelcheck [FILE]\n"
                     "  FILE  the level table (default data/Configs/LevelConfig.json); the item table is\n"
                     "        ItemConfig.json in the same folder\n";
        return 2;
    }
    const std::filesystem::path levelPath = argc == 2 ? argv[1] : "data/Configs/LevelConfig.json";
    const std::filesystem::path itemPath = levelPath.parent_path() / "ItemConfig.json";

    const auto levelText = ReadFile(levelPath);
    if (!levelText) {
        std::cerr << "levelcheck: cannot read " << levelPath.string() << "\n";
        return 2;
    }
    const auto itemText = ReadFile(itemPath);
    if (!itemText) {
        std::cerr << "levelcheck: cannot read the item table " << itemPath.string() << "\n";
        return 2;
    }

    ItemConfigSO items;
    LevelConfigSO levels;
    {
        engine::LogCapture log;
        if (!items.LoadFromText(*itemText, itemPath.string())) {
            ShowErrors(log);
            return 2;
        }
        ShowWarnings(log);
    }
    {
        engine::LogCapture log;
        if (!levels.LoadFromText(*levelText, levelPath.string(), items)) {
            ShowErrors(log);
            return 2;
        }
        ShowWarnings(log);
    }

    for (const auto& refusal : items.Refusals()) {
        std::cout << itemPath.string() << ": " << refusal.Describe() << "\n";
    }
    for (const auto& refusal : levels.Refusals()) {
        std::cout << levelPath.string() << ": " << refusal.Describe() << "\n";
    }
    size_t unwon = 0;
    for (const auto& row : levels.Datas()) {
        for (const auto& reason : LevelValidator::ValidateBoard(row)) {
            std::cout << levelPath.string() << ": level " << row.level << ": " << reason << "\n";
            ++unwon;
        }
    }
    // The numbers of every row, sound or refused, must run from 1 without gaps.
    std::vector<int32_t> numbers;
    for (const auto& row : levels.Datas()) numbers.push_back(row.level);
    for (const auto& refusal : levels.Refusals()) {
        if (auto level = levels.RefusedLevel(refusal)) numbers.push_back(*level);
    }
    const std::vector<std::string> tableReasons = LevelValidator::ValidateLevelNumbers(numbers);
    for (const auto& reason : tableReasons) std::cout << levelPath.string() << ": " << reason << "\n";
    const size_t refused = items.Refusals().size() + levels.Refusals().size() + unwon + tableReasons.size();
    std::cerr << "levelcheck: " << levels.Datas().size() + levels.Refusals().size() << " levels and "
              << items.Datas().size() + items.Refusals().size() << " items checked, " << refused
              << " refused\n";
    return refused == 0 ? 0 : 1;
}
