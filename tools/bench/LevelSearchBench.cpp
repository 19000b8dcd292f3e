// The level table at the game's start (every row read and checked with the quick win search) and the
// full win search over every shipped level, as levelcheck and the shipped-level test run it. Run from
// the repository root, or with SHELFWISE_DATA set. Goals: the load well under 100 ms, the full search
// of all levels under 1 s (optimised build).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "gameplay/board/BoardModel.h"
#include "gameplay/board/BoardSolver.h"
#include "gameplay/board/LevelConfigSO.h"
#include "gameplay/board/LevelPacing.h"
#include "gameplay/core/ItemConfigSO.h"

namespace {

std::string ReadConfig(const std::string& name) {
    const char* shipped = std::getenv("SHELFWISE_DATA");
    const std::filesystem::path path = std::filesystem::path(shipped ? shipped : "data") / "Configs" / name;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Tables {
    std::string levelText = ReadConfig("LevelConfig.json");
    ItemConfigSO items;
    Tables() {
        engine::LogCapture log;
        items.LoadFromText(ReadConfig("ItemConfig.json"), "ItemConfig.json");
    }
};

void BM_LoadLevelTable(benchmark::State& state) {
    Tables tables;
    engine::LogCapture log;
    for (auto _ : state) {
        LevelConfigSO levels;
        benchmark::DoNotOptimize(levels.LoadFromText(tables.levelText, "LevelConfig.json", tables.items));
    }
}
BENCHMARK(BM_LoadLevelTable)->Unit(benchmark::kMillisecond);

void BM_SearchEveryLevel(benchmark::State& state) {
    Tables tables;
    engine::LogCapture log;
    LevelConfigSO levels;
    levels.LoadFromText(tables.levelText, "LevelConfig.json", tables.items);
    for (auto _ : state) {
        int won = 0;
        for (const auto& row : levels.Datas()) {
            BoardSolver solver(LevelPacing::kSearchLimit);
            won += solver.Solve(BoardModel(row.DeepClone())).has_value();
        }
        benchmark::DoNotOptimize(won);
    }
}
BENCHMARK(BM_SearchEveryLevel)->Unit(benchmark::kMillisecond);

}  // namespace
