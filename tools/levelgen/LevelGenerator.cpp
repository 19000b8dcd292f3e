#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "gameplay/board/BoardModel.h"
#include "gameplay/board/BoardSolver.h"
#include "gameplay/board/GridKindRule.h"
#include "gameplay/board/LevelData.h"
#include "gameplay/board/LevelDataParser.h"
#include "gameplay/board/LevelPacing.h"
#include "gameplay/core/ItemConfigSO.h"

namespace {

// Uniform integer in [low, high] (the standard distributions differ between libraries; this does not).
int Between(std::mt19937_64& random, int low, int high) {
    if (high <= low) return low;
    return low + static_cast<int>(random() % static_cast<uint64_t>(high - low + 1));
}

bool Chance(std::mt19937_64& random, double p) {
    return static_cast<double>(random() >> 11) * (1.0 / 9007199254740992.0) < p;
}

template <typename T>
void Shuffle(std::vector<T>& list, std::mt19937_64& random) {
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i)
        std::swap(list[i], list[Between(random, 0, i)]);
}

int UnitAt(int column, int row) {
    return column * LevelData::kRows + row;
}

// The positions of `shelves` shelves: whole rows from the middle of the board outwards, then single
// positions of the next row, outer columns first.
std::vector<int> Positions(int shelves) {
    static const int rowOrder[] = {2, 1, 3, 0, 4};
    static const int columnOrder[] = {0, 2, 1};
    std::vector<int> units;
    for (int row : rowOrder) {
        for (int column : columnOrder) {
            if (static_cast<int>(units.size()) < shelves) units.push_back(UnitAt(column, row));
        }
    }
    std::sort(units.begin(), units.end());
    return units;
}

struct Slot {
    int unit, layer, slot;
};

bool TakesDrops(EGridType type) {
    return GridKindRule::For(type).EverTakesDrops() && type != EGridType::Locked;
}

}  // namespace

LevelGenerator::LevelGenerator(uint64_t seed, const ItemConfigSO& items) : seed_(seed) {
    for (const auto& item : items.Datas()) itemIds_.push_back(std::stoi(item.id));
    std::sort(itemIds_.begin(), itemIds_.end());
}

LevelPlan LevelGenerator::PlanFor(int level, std::mt19937_64& random) {
    LevelPlan plan;
    plan.level = level;
    const float t = static_cast<float>(level - 1) / (LevelPacing::kLastLevel - 1);
    // A rising curve with a hard level every tenth, a harder one every fifth, and a breather after.
    float wave = 0;
    if (level % 10 == 0) {
        wave = 0.12f;
    } else if (level % 5 == 0) {
        wave = 0.06f;
    } else if (level % 10 == 1) {
        wave = -0.08f;
    }
    plan.difficulty = std::clamp(0.1f + 0.75f * std::pow(t, 0.6f) + wave, 0.0f, 1.0f);
    const float d = plan.difficulty;

    if (level <= 1) {
        plan.shelves = 3;
    } else if (level <= 4) {
        plan.shelves = 6;
    } else if (level <= 30) {
        plan.shelves = 9;
    } else {
        plan.shelves = 9 + (d > 0.45f) + (d > 0.6f) + (d > 0.75f);
    }
    plan.depth = level <= 2 ? 1 : std::clamp(1 + static_cast<int>(d * 4.0f), 2, 4);
    plan.fill = level <= 2 ? 0.5f : 0.45f + 0.23f * d;

    // The boosters' tutorial levels: a crowded board for Refresh, less time for Freeze, many kinds
    // for Transformation, deep shelves for Earthquake.
    if (level == 3) {
        plan.crowdedFront = true;
        plan.fill = 0.7f;
    }
    if (level == 4) plan.timeScale = 0.75f;
    if (level == 8) plan.minKinds = 6;
    if (level == 10) plan.depth = 3;

    // Special shelves: each enters on the level that teaches it and stays in the mix. Every
    // level from the first Limited (Locked) one has one, so the Reveal (Key) booster always has a
    // shelf to act on; every level has empty positions, for Box Adder.
    auto add = [&](EGridType type, int count) { plan.specials.insert(plan.specials.end(), count, type); };
    if (level >= kLimitedFrom) add(EGridType::Limited, level > 40 && Chance(random, 0.3) ? 2 : 1);
    if (level == kExtraFrom || (level > kExtraFrom && Chance(random, 0.35))) add(EGridType::Extra, 1);
    if (level > kBonusFrom && Chance(random, 0.3)) add(EGridType::Bonus, 1);
    if (level == kAdsFrom || (level > kAdsFrom && Chance(random, 0.25))) add(EGridType::Ads, 1);
    if (level >= kLockedFrom) add(EGridType::Locked, level > 60 && Chance(random, 0.25) ? 2 : 1);
    if (level == kRollerFrom || (level > kRollerFrom && Chance(random, 0.35))) {
        add(EGridType::Roller, level > 80 && Chance(random, 0.3) ? 2 : 1);
    }
    // The hidden-item tutorial points at the item in unit 1's front middle slot.
    if (level == kHiddenFrom) plan.forcedFrontMiddleUnit = 1;
    return plan;
}

bool LevelGenerator::Generate(int level, GeneratedLevel& out) const {
    std::mt19937_64 random(seed_ * 1000003u + static_cast<uint64_t>(level));
    LevelPlan plan = PlanFor(level, random);
    for (int attempt = 1; attempt <= 600; ++attempt) {
        if (attempt % 25 == 0) plan.fill = std::max(0.35f, plan.fill - 0.02f);  // a little more room
        if (TryBoard(plan, random, out)) {
            out.plan = plan;
            out.attempts = attempt;
            return true;
        }
    }
    std::cerr << "levelgen: level " << level << ": no board of its plan was won\n";
    return false;
}

bool LevelGenerator::TryBoard(const LevelPlan& plan, std::mt19937_64& random, GeneratedLevel& out) const {
    const std::vector<int> positions = Positions(plan.shelves);
    std::vector<EGridType> kinds(LevelData::kUnitCount, EGridType::None);
    for (int unit : positions) kinds[unit] = EGridType::Normal;
    {
        std::vector<int> free;
        for (int unit : positions) {
            if (unit != plan.forcedFrontMiddleUnit) free.push_back(unit);
        }
        Shuffle(free, random);
        for (size_t i = 0; i < plan.specials.size() && i < free.size(); ++i)
            kinds[free[i]] = plan.specials[i];
    }

    // Layers: a Limited shelf holds 2 to 4 items, one a layer in the middle slot; the others have the
    // plan's depth or one less.
    std::vector<int> layers(LevelData::kUnitCount, 0);
    int limitedItems = 0, plainLayers = 0;
    for (int unit : positions) {
        if (kinds[unit] == EGridType::Limited) {
            layers[unit] = Between(random, 2, 4);
            limitedItems += layers[unit];
        } else {
            layers[unit] = std::max(1, Between(random, plan.depth - 1, plan.depth));
            plainLayers += layers[unit];
        }
    }
    const int capacity = 3 * plainLayers;
    int total = 3 * static_cast<int>(std::lround((plan.fill * capacity + limitedItems) / 3.0f));
    total = std::max(total, 3 * ((plainLayers + limitedItems + 2) / 3));
    total = std::max(total, 3 * ((3 * plan.minKinds + 2) / 3));
    const int plainItems = total - limitedItems;
    if (plainItems < plainLayers || plainItems > capacity - 2) return false;

    // Which slots hold an item: one in every layer (every front slot but a few on a crowded board),
    // the rest at random.
    std::vector<Slot> chosen, rest, front;
    for (int unit : positions) {
        if (kinds[unit] == EGridType::Limited) continue;
        for (int l = 0; l < layers[unit]; ++l) {
            const int keep = (unit == plan.forcedFrontMiddleUnit && l == 0) ? 1 : Between(random, 0, 2);
            for (int s = 0; s < 3; ++s) {
                if (s == keep) {
                    chosen.push_back({unit, l, s});
                } else {
                    (plan.crowdedFront && l == 0 ? front : rest).push_back({unit, l, s});
                }
            }
        }
    }
    if (plan.crowdedFront) {
        Shuffle(front, random);
        const int filled = std::max(0, static_cast<int>(front.size()) - kCrowdedFreeSlots);
        if (static_cast<int>(chosen.size()) + filled > plainItems) return false;
        chosen.insert(chosen.end(), front.begin(), front.begin() + filled);
    }
    Shuffle(rest, random);
    rest.resize(plainItems - static_cast<int>(chosen.size()));
    chosen.insert(chosen.end(), rest.begin(), rest.end());
    for (int unit : positions) {
        if (kinds[unit] != EGridType::Limited) continue;
        for (int l = 0; l < layers[unit]; ++l) chosen.push_back({unit, l, 1});
    }

    // The items: every kind three times, some kinds six times once the kinds run out.
    const int triples = total / 3;
    std::vector<int32_t> ids = itemIds_;
    Shuffle(ids, random);
    const int kindCount = std::min<int>(triples, static_cast<int>(ids.size()));
    std::vector<int32_t> items;
    for (int k = 0; k < triples; ++k) {
        const int32_t id = ids[k < kindCount ? k : Between(random, 0, kindCount - 1)];
        items.insert(items.end(), 3, id);
    }
    Shuffle(items, random);

    std::vector<std::vector<std::array<int32_t, 3>>> board(LevelData::kUnitCount);
    for (int unit : positions) board[unit].assign(layers[unit], {0, 0, 0});
    for (size_t i = 0; i < chosen.size(); ++i)
        board[chosen[i].unit][chosen[i].layer][chosen[i].slot] = items[i];

    // No front layer that is already a match, and room to move at the start.
    int freeFront = 0;
    for (int unit : positions) {
        const auto& front = board[unit][0];
        if (front[0] != 0 && front[0] == front[1] && front[1] == front[2]) return false;
        if (TakesDrops(kinds[unit])) freeFront += (front[0] == 0) + (front[1] == 0) + (front[2] == 0);
    }
    if (freeFront < 2) return false;

    LevelRow row;
    row.level = plan.level;
    for (int r = 0; r < LevelData::kRows; ++r) {
        if (r > 0) row.gridMapString += ' ';
        for (int c = 0; c < LevelData::kColumns; ++c) {
            if (c > 0) row.gridMapString += '-';
            row.gridMapString += std::to_string(static_cast<int>(kinds[UnitAt(c, r)]));
        }
    }
    for (int unit : positions) {
        if (!row.itemDataString.empty()) row.itemDataString += ' ';
        row.itemDataString += std::to_string(unit) + ':';
        for (size_t l = 0; l < board[unit].size(); ++l) {
            if (l > 0) row.itemDataString += '|';
            const auto& layer = board[unit][l];
            row.itemDataString +=
                std::to_string(layer[0]) + '-' + std::to_string(layer[1]) + '-' + std::to_string(layer[2]);
        }
        if (kinds[unit] == EGridType::Bonus) row.gridValues.emplace_back(unit, 5 * Between(random, 1, 3));
    }

    LevelData level;
    level.level = plan.level;
    if (!LevelDataParser::ParseGridMapString(row.gridMapString, level.gridUnitDatas) ||
        !LevelDataParser::ParseItemDataString(row.itemDataString, level.gridUnitDatas)) {
        return false;
    }
    for (const auto& [unit, value] : row.gridValues) level.gridUnitDatas[unit].value = value;
    const BoardModel start(std::move(level));
    if (start.State() != EBoardState::Playing) return false;
    BoardSolver solver(kDrawSearchLimit);
    const auto win = solver.Solve(start);
    if (!win) return false;

    out.moves = static_cast<int>(win->size());
    out.nodes = solver.Nodes();
    row.time = LevelPacing::TimeFor(plan.level, out.moves, plan.timeScale);
    out.row = std::move(row);
    return true;
}
