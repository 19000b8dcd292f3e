/*
 * Picks which item ids a booster rewrites, working on flat lists of ids and leaving the units
 * untouched. The two Prepare methods build candidates, preferring ids whose front-layer count is a
 * multiple of three and falling back to the whole board when those are too few. DrawSets then
 * reduces candidates to one entry per set, draws from these entries and expands each drawn one to
 * three ids.
 */
#include "gameplay/board/ItemSetSelection.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "gameplay/board/GridUnitData.h"

std::vector<std::pair<int32_t, int>> ItemSetSelection::CountFrontLayers(
    const std::vector<GridUnitData>& units) {
    std::vector<std::pair<int32_t, int>> counts;
    for (const GridUnitData& unit : units) {
        if (unit.grids.empty()) continue;
        for (int s = 0; s < GridCellData::kSlotCount; ++s) {
            const int32_t id = unit.grids.front().IdAt(s);
            // Id 0 marks an empty slot and is not counted.
            if (id == 0) continue;
            auto it =
                std::find_if(counts.begin(), counts.end(), [id](const auto& c) { return c.first == id; });
            if (it == counts.end()) {
                counts.emplace_back(id, 1);
            } else {
                ++it->second;
            }
        }
    }
    return counts;
}

std::vector<int32_t> ItemSetSelection::AllItems(const std::vector<GridUnitData>& units) {
    std::vector<int32_t> ids;
    for (const GridUnitData& unit : units) {
        for (const GridCellData& layer : unit.grids) {
            for (int s = 0; s < GridCellData::kSlotCount; ++s) {
                if (const int32_t id = layer.IdAt(s)) ids.push_back(id);
            }
        }
    }
    return ids;
}

namespace {

std::vector<std::pair<int32_t, int>> WholeSets(const std::vector<GridUnitData>& units) {
    std::vector<std::pair<int32_t, int>> counts = ItemSetSelection::CountFrontLayers(units);
    // An id is kept or dropped as a whole: a count of 6 stays, while a count of 4 is removed and
    // not trimmed to 3.
    std::erase_if(counts, [](const auto& c) { return c.second % 3 != 0; });
    return counts;
}

std::vector<int32_t> Repeated(const std::vector<std::pair<int32_t, int>>& counts) {
    std::vector<int32_t> ids;
    // Equal ids come out next to each other, which GroupPairsOfThree needs to recognise them as
    // sets.
    for (const auto& [id, count] : counts) ids.insert(ids.end(), static_cast<size_t>(count), id);
    return ids;
}

int Total(const std::vector<std::pair<int32_t, int>>& counts) {
    int total = 0;
    for (const auto& c : counts) total += c.second;
    return total;
}

}  // namespace

std::vector<int32_t> ItemSetSelection::PrepareSetsToDissapear(const std::vector<GridUnitData>& units,
                                                              int amount) {
    const auto selected = WholeSets(units);
    if (!selected.empty() && Total(selected) >= 3 * amount) return Repeated(selected);
    return AllItems(units);
}

std::vector<int32_t> ItemSetSelection::PrepareSetsToChange(const std::vector<GridUnitData>& units, int amount,
                                                           int32_t& newItemId) {
    newItemId = -1;
    auto selected = WholeSets(units);
    if (!selected.empty()) {
        auto target = selected.begin();
        for (auto it = selected.begin(); it != selected.end(); ++it) {
            // The strict comparison keeps the id met first when counts are equal.
            if (it->second > target->second) target = it;
        }
        newItemId = target->first;
        // The target leaves the candidates so that no item is changed into itself. With counts 6,
        // 3 and 3 the first id is the target and 6 ids remain: enough for amount 2, but amount 3
        // needs 9 and goes on to the whole board, where the target is chosen anew.
        selected.erase(target);
        if (Total(selected) >= 3 * amount) return Repeated(selected);
    }
    std::vector<int32_t> all = AllItems(units);
    // Sorting joins equal ids into runs and makes the smallest id win a tie in
    // MostFrequentItemInLevel. On an empty board that method returns 0, which replaces the initial
    // -1.
    std::sort(all.begin(), all.end());
    newItemId = MostFrequentItemInLevel(all);
    std::erase(all, newItemId);
    return all;
}

std::vector<int32_t> ItemSetSelection::GroupPairsOfThree(const std::vector<int32_t>& ids) {
    std::vector<int32_t> sets;
    size_t run = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        run = (i > 0 && ids[i] == ids[i - 1]) ? run + 1 : 1;
        // An entry is added at the 3rd, 6th and each further third id of a run, so 5 5 5 5 7 7
        // gives a single 5. Equal ids that are not adjacent start new runs.
        if (run % 3 == 0) sets.push_back(ids[i]);
    }
    return sets;
}

int32_t ItemSetSelection::MostFrequentItemInLevel(const std::vector<int32_t>& ids) {
    int32_t best = 0;
    long bestCount = 0;
    for (int32_t id : ids) {
        const long count = std::count(ids.begin(), ids.end(), id);
        if (count > bestCount) {
            best = id;
            bestCount = count;
        }
    }
    return best;
}

std::vector<int32_t> ItemSetSelection::DrawSets(const std::vector<int32_t>& candidates, int setCount,
                                                engine::SystemRandom& random) {
    std::vector<int32_t> sets = GroupPairsOfThree(candidates);
    std::vector<int32_t> drawn;
    // When the sets do not exceed the request, all are taken in their existing order and no random
    // number is used.
    if (static_cast<int>(sets.size()) <= setCount) {
        drawn = sets;
    } else {
        for (int i = 0; i < setCount; ++i) {
            const int index = random.Next(0, static_cast<int>(sets.size()));
            drawn.push_back(sets[static_cast<size_t>(index)]);
            // Erasing the drawn entry prevents drawing it twice, though an id with several sets
            // can still come up again. From 5 5 7, two draws may give 5 and 5, which expand to six
            // 5s.
            sets.erase(sets.begin() + index);
        }
    }
    std::vector<int32_t> ids;
    for (int32_t id : drawn) ids.insert(ids.end(), 3, id);
    return ids;
}
