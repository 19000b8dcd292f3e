// levelgen [--seed N] [--levels N] [--out FILE]: writes the level table of the game.
//
// Every level is drawn from the seed and the difficulty curve (LevelGenerator) and kept only when the
// level search wins it; its time comes from the moves of that win (LevelPacing). The same seed always
// writes the same table. Run it from the repository root: the item table is read from
// data/Configs/ItemConfig.json and the table written to data/Configs/LevelConfig.json unless --out
// names another file. Prints one line per level on standard error. Exit status: 0 when every level
// was written, 1 when a level could not be made, 2 for a bad command line or an unreadable item table.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "gameplay/board/LevelPacing.h"
#include "gameplay/core/ItemConfigSO.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

constexpr uint64_t kDefaultSeed = 20261226;

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// One row in the table's layout.
std::string RowText(const LevelRow& row) {
    std::string values;
    for (const auto& [unit, value] : row.gridValues) {
        if (!values.empty()) values += ", ";
        values += "\"" + std::to_string(unit) + "\": " + std::to_string(value);
    }
    return "  {\"level\": " + std::to_string(row.level) + ", \"time\": " + Number(row.time) +
           ",\n   \"gridMapString\": \"" + row.gridMapString + "\",\n   \"itemDataString\": \"" +
           row.itemDataString + "\",\n   \"gridValues\": {" + values + "}}";
}

int Usage() {
    std::cerr << "usage: levelgen [--seed N] [--levels N] [--out FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t seed = kDefaultSeed;
    int count = LevelPacing::kLastLevel;
    std::string out = "data/Configs/LevelConfig.json";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        if (arg == "--seed") {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--levels") {
            count = std::atoi(argv[++i]);
            if (count <= 0) return Usage();
        } else if (arg == "--out") {
            out = argv[++i];
        } else {
            return Usage();
        }
    }

    std::ifstream itemFile("data/Configs/ItemConfig.json", std::ios::binary);
    std::ostringstream itemText;
    itemText << itemFile.rdbuf();
    ItemConfigSO items;
    if (!itemFile || !items.LoadFromText(itemText.str(), "data/Configs/ItemConfig.json") || items.Datas().empty()) {
        std::cerr << "levelgen: cannot read data/Configs/ItemConfig.json (run from the repository root)\n";
        return 2;
    }

    LevelGenerator generator(seed, items);
    std::string table = "[\n";
    for (int level = 1; level <= count; ++level) {
        GeneratedLevel made;
        if (!generator.Generate(level, made)) return 1;
        table += RowText(made.row) + (level < count ? ",\n" : "\n");
        std::cerr << "level " << level << ": " << made.moves << " moves, " << made.nodes << " positions, "
                  << made.attempts << " boards drawn, time " << made.row.time << "\n";
    }
    table += "]\n";
    std::ofstream file(out, std::ios::binary);
    file << table;
    if (!file) {
        std::cerr << "levelgen: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
