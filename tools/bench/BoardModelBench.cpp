// Moves per second of the board model alone: pick check, move, match rule and the lose and win
// tests, on a board with all 15 shelves standing.

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "gameplay/board/BoardModel.h"
#include "gameplay/board/LevelData.h"
#include "gameplay/board/LevelDataParser.h"

namespace {

struct Step {
    int fromUnit, fromSlot, toUnit, toSlot;
};

// 15 Normal shelves of 4 layers: 20 kinds, 6 of each, 120 items, two free slots per front layer
// on average.
LevelData FullBoard(uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<int32_t> items;
    for (int32_t id = 1; id <= 20; ++id) items.insert(items.end(), 6, id);
    std::shuffle(items.begin(), items.end(), random);
    LevelData level;
    level.level = 1;
    level.time = 300;
    size_t next = 0;
    for (int u = 0; u < LevelData::kUnitCount; ++u) {
        GridUnitData unit;
        unit.gridType = EGridType::Normal;
        for (int l = 0; l < 4; ++l) {
            const int count = l == 0 ? 1 : 2 + (u + l) % 2;
            std::vector<int32_t> ids(3, 0);
            for (int s = 0; s < count && next < items.size(); ++s) ids[s] = items[next++];
            std::shuffle(ids.begin(), ids.end(), random);
            unit.grids.push_back(GridCellData::FromIds(ids[0], ids[1], ids[2]));
        }
        level.gridUnitDatas.push_back(std::move(unit));
    }
    return level;
}

// A greedy game on the board: complete a triple when possible, else join equal items, else empty a
// front layer; never straight back. Returns the moves it made and whether they won.
std::vector<Step> GreedyGame(const LevelData& level, bool& won) {
    BoardModel board(level.DeepClone());
    std::vector<Step> steps;
    while (board.State() == EBoardState::Playing && steps.size() < 1000) {
        int bestScore = -1;
        Step best{};
        for (int from = 0; from < board.UnitCount(); ++from) {
            for (int fs = 0; fs < 3; ++fs) {
                if (!board.CanPick(from, fs)) continue;
                const GridCellData& source = board.Unit(from)->grids.front();
                const int32_t id = source.IdAt(fs);
                for (int to = 0; to < board.UnitCount(); ++to) {
                    if (to == from) continue;
                    if (!steps.empty() && steps.back().toUnit == from && steps.back().fromUnit == to)
                        continue;
                    for (int ts = 0; ts < 3; ++ts) {
                        if (!board.CanDrop(to, ts)) continue;
                        const GridCellData& target = board.Unit(to)->grids.front();
                        int same = 0;
                        for (int s = 0; s < 3; ++s) same += target.IdAt(s) == id;
                        const int score = (same == 2 ? 100 : 10 * same) + (source.ItemCount() == 1 ? 5 : 0) +
                                          (target.ItemCount() == 0 ? 0 : 2) +
                                          ((from * 7 + to * 3 + static_cast<int>(steps.size())) % 2);
                        if (score > bestScore) {
                            bestScore = score;
                            best = {from, fs, to, ts};
                        }
                        break;
                    }
                }
            }
        }
        if (bestScore < 0) break;
        board.Move(best.fromUnit, best.fromSlot, best.toUnit, best.toSlot);
        steps.push_back(best);
    }
    won = board.State() == EBoardState::Win;
    return steps;
}

// The first seeded board that the greedy game wins, with its moves.
bool WonGame(LevelData& level, std::vector<Step>& steps) {
    for (uint32_t seed = 1; seed < 500; ++seed) {
        level = FullBoard(seed);
        bool won = false;
        steps = GreedyGame(level, won);
        if (won) return true;
    }
    return false;
}

// The won game's board with `extra` empty Normal shelves after its own: the replay never touches
// them, so any cost they add is the model's per-shelf work.
LevelData WithExtraShelves(const LevelData& level, int extra) {
    LevelData copy = level.DeepClone();
    for (int i = 0; i < extra; ++i) {
        GridUnitData unit;
        unit.gridType = EGridType::Normal;
        unit.grids.emplace_back();
        copy.gridUnitDatas.push_back(std::move(unit));
    }
    return copy;
}

// The won game, searched once, on its board with the benchmark's number of extra shelves; false
// (and the benchmark skipped) when no seeded board was won.
bool GameToReplay(benchmark::State& state, LevelData& start, std::vector<Step>& steps) {
    static LevelData level;
    static std::vector<Step> won;
    static const bool found = WonGame(level, won);
    if (!found) {
        state.SkipWithError("no seeded board was won by the greedy game");
        return false;
    }
    start = WithExtraShelves(level, static_cast<int>(state.range(0)));
    steps = won;
    return true;
}

// Replays a won game from the start position; each iteration is one game of 120 items. The
// argument is the number of empty shelves added to the board.
void BM_BoardModelGame(benchmark::State& state) {
    LevelData start;
    std::vector<Step> steps;
    if (!GameToReplay(state, start, steps)) return;
    // The boards are made before the clock runs: making one is not a move.
    constexpr int kBatch = 64;
    std::vector<BoardModel> boards;
    int64_t moves = 0;
    int64_t matches = 0;
    int next = kBatch;
    for (auto _ : state) {
        if (next == kBatch) {
            state.PauseTiming();
            boards.clear();
            for (int i = 0; i < kBatch; ++i) boards.emplace_back(start.DeepClone());
            next = 0;
            state.ResumeTiming();
        }
        BoardModel& board = boards[static_cast<size_t>(next++)];
        for (const Step& step : steps) {
            if (!board.CanPick(step.fromUnit, step.fromSlot)) break;
            const MoveResult result = board.Move(step.fromUnit, step.fromSlot, step.toUnit, step.toSlot);
            matches += static_cast<int64_t>(result.matches.size());
            moves += result.Moved();
        }
        if (board.State() != EBoardState::Win) state.SkipWithError("the replayed game was not won");
    }
    state.SetItemsProcessed(moves);
    state.counters["moves_per_game"] = static_cast<double>(steps.size());
    state.counters["matches_per_game"] =
        benchmark::Counter(static_cast<double>(matches) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BoardModelGame)->Arg(0)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

// The reference: the same rules for plain shelves as flat arrays (ids only, no records, no kinds,
// no listener), replaying the same won game. It bounds what a move can cost.
struct ArrayBoard {
    static constexpr int kLayers = 8;
    struct Unit {
        int32_t ids[kLayers][3] = {};
        int layers = 0;  // layers in use; layer 0 is the front
    };
    std::vector<Unit> units;
    int items = 0;
    int combo = 0;

    explicit ArrayBoard(const LevelData& level) {
        for (const GridUnitData& data : level.gridUnitDatas) {
            Unit unit;
            for (const GridCellData& layer : data.grids) {
                for (int s = 0; s < 3; ++s) items += (unit.ids[unit.layers][s] = layer.IdAt(s)) != 0;
                ++unit.layers;
            }
            if (unit.layers == 0) unit.layers = 1;
            units.push_back(unit);
        }
    }
    static int Count(const int32_t* ids) { return (ids[0] != 0) + (ids[1] != 0) + (ids[2] != 0); }
    static void PopFront(Unit& unit) {
        for (int l = 1; l < unit.layers; ++l) std::copy(unit.ids[l], unit.ids[l] + 3, unit.ids[l - 1]);
        if (--unit.layers == 0) {
            unit.layers = 1;
            std::fill(unit.ids[0], unit.ids[0] + 3, 0);
        }
    }
    void Match(Unit& unit) {
        while (unit.ids[0][0] != 0 && unit.ids[0][0] == unit.ids[0][1] && unit.ids[0][1] == unit.ids[0][2]) {
            ++combo;
            items -= 3;
            PopFront(unit);
        }
    }
    bool Move(const Step& step) {
        Unit& from = units[static_cast<size_t>(step.fromUnit)];
        Unit& to = units[static_cast<size_t>(step.toUnit)];
        const int32_t id = from.ids[0][step.fromSlot];
        if (id == 0 || to.ids[0][step.toSlot] != 0) return false;
        from.ids[0][step.fromSlot] = 0;
        if (&from != &to && Count(from.ids[0]) == 0 && from.layers > 1) {
            PopFront(from);
            Match(from);
        }
        to.ids[0][step.toSlot] = id;
        Match(to);
        return true;
    }
    bool Won() const { return items == 0; }
};

void BM_ArrayBoardGame(benchmark::State& state) {
    LevelData start;
    std::vector<Step> steps;
    if (!GameToReplay(state, start, steps)) return;
    const ArrayBoard fresh(start);
    int64_t moves = 0;
    for (auto _ : state) {
        ArrayBoard board = fresh;
        for (const Step& step : steps) moves += board.Move(step);
        if (!board.Won()) state.SkipWithError("the replayed game was not won");
        benchmark::DoNotOptimize(board.combo);
    }
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_ArrayBoardGame)->Arg(0)->Arg(120)->Unit(benchmark::kMicrosecond);

// One item shuttled between two shelves with free slots: the move and the end tests without a match.
void BM_BoardModelMoveWithoutMatch(benchmark::State& state) {
    BoardModel board(FullBoard(7));
    int from = -1, fromSlot = -1;
    for (int u = 0; u < board.UnitCount() && from < 0; ++u) {
        for (int s = 0; s < 3; ++s) {
            if (board.CanPick(u, s)) {
                from = u;
                fromSlot = s;
                break;
            }
        }
    }
    // A target whose front keeps an item, so the source never empties and no layer gives way.
    int to = (from + 1) % board.UnitCount();
    int toSlot = 0;
    while (toSlot < 3 && !board.CanDrop(to, toSlot)) ++toSlot;
    if (from < 0 || toSlot == 3) {
        state.SkipWithError("no free slot on the board");
        return;
    }
    board.Unit(from)->grids.front().gridCells[(fromSlot + 1) % 3] = NewCellItem(99);
    for (auto _ : state) {
        MoveResult there = board.Move(from, fromSlot, to, toSlot);
        MoveResult back = board.Move(to, toSlot, from, fromSlot);
        if (!there.Moved() || !back.Moved()) {
            state.SkipWithError("a shuttle move was refused");
            break;
        }
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_BoardModelMoveWithoutMatch);

}  // namespace

namespace {

// One item-text entry of many layers, as a stress of the parser: the time must grow with the length.
void BM_ParseItemDataManyLayers(benchmark::State& state) {
    const int layers = static_cast<int>(state.range(0));
    std::string text = "7:";
    for (int l = 0; l < layers; ++l) text += l == 0 ? "1-2-3" : "|1-2-3";
    for (auto _ : state) {
        std::vector<GridUnitData> units;
        LevelDataParser::ParseGridMapString("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0", units);
        if (!LevelDataParser::ParseItemDataString(text, units)) {
            state.SkipWithError("the entry was refused");
            break;
        }
        benchmark::DoNotOptimize(units);
    }
    state.SetComplexityN(layers);
    state.SetItemsProcessed(state.iterations() * layers);
}
BENCHMARK(BM_ParseItemDataManyLayers)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace
