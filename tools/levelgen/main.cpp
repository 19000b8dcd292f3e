// levelgen [--seed N] [--levels N] [--out FILE]: writes the level table of the game.
//
// Every level is drawn from the seed and the difficulty curve (LevelGenerator) and kept only when the
// level search wins it; its time comes from the moves of that win (LevelPacing). The same seed always
// writes the same table. Run it from the repository root: the item table is read from
// data/Configs/ItemConfig.json and the table written to data/Configs/LevelConfig.json unless --out
// names another file. Prints one line per level on standard error. Exit status: 0 when every level
// was written, 1 when a level could not be made, 2 for a bad command line or an unreadable item table.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "gameplay/board/LevelPacing.h"
#include "gameplay/core/ItemConfigSO.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

constexpr uint64_t kDefaultSeed = 20261226;
constexpr int kThreads = 4;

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
    if (!itemFile || !items.LoadFromText(itemText.str(), "data/Configs/ItemConfig.json") ||
        items.Datas().empty()) {
        std::cerr << "levelgen: cannot read data/Configs/ItemConfig.json (run from the repository root)\n";
        return 2;
    }

    // Levels are made on a few threads; each has its own random sequence, so the table is the same.
    const LevelGenerator generator(seed, items);
    std::vector<GeneratedLevel> made(count);
    std::vector<char> ok(count, 0);
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kThreads; ++w) {
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) ok[i] = generator.Generate(i + 1, made[i]);
        });
    }
    for (auto& worker : workers) worker.join();

    std::string table = "[\n";
    for (int i = 0; i < count; ++i) {
        if (!ok[i]) return 1;
        table += RowText(made[i].row) + (i + 1 < count ? ",\n" : "\n");
        std::cerr << "level " << i + 1 << ": " << made[i].moves << " moves, " << made[i].nodes
                  << " positions, " << made[i].attempts << " boards drawn, time " << made[i].row.time << "\n";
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
