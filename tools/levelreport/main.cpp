// levelreport [TABLE] [CSV]: one line per level of the level table, for the difficulty report.
//
// TABLE defaults to data/Configs/LevelConfig.json (the item table is ItemConfig.json beside it), CSV to
// docs/levels/levels.csv. Each level is searched for a win (BoardSolver with the shipped levels'
// limit) and described by its shelves of each kind, item kinds, items, layers, the win's moves, its
// time and its difficulty: the share of the time that the win's moves take at the pace of
// LevelPacing, times the item count (more items, and less time to spare, is harder). Exit status: 0
// when every level was won, 1 when one was not, 2 when a table cannot be read.

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "gameplay/board/BoardModel.h"
#include "gameplay/board/BoardSolver.h"
#include "gameplay/board/EGridType.h"
#include "gameplay/board/LevelConfigSO.h"
#include "gameplay/board/LevelPacing.h"
#include "gameplay/core/ItemConfigSO.h"

namespace {

std::string ReadFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ok = static_cast<bool>(in);
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string tablePath = argc > 1 ? argv[1] : "data/Configs/LevelConfig.json";
    const std::string csvPath = argc > 2 ? argv[2] : "docs/levels/levels.csv";
    const std::string itemPath = tablePath.substr(0, tablePath.find_last_of('/') + 1) + "ItemConfig.json";
    bool ok = false;
    const std::string itemText = ReadFile(itemPath, ok);
    ItemConfigSO items;
    if (!ok || !items.LoadFromText(itemText, itemPath)) {
        std::cerr << "levelreport: cannot read " << itemPath << "\n";
        return 2;
    }
    const std::string levelText = ReadFile(tablePath, ok);
    LevelConfigSO levels;
    if (!ok || !levels.LoadFromText(levelText, tablePath, items)) {
        std::cerr << "levelreport: cannot read " << tablePath << "\n";
        return 2;
    }
    for (const auto& refusal : levels.Refusals()) std::cerr << "refused: " << refusal.Describe() << "\n";

    std::ofstream csv(csvPath, std::ios::binary);
    csv << "level,shelves,normal,locked,limited,bonus,extra,ads,roller,none,item_kinds,items,max_layers,"
           "layers,moves,positions,time,difficulty\n";
    int lost = 0;
    for (const auto& row : levels.Datas()) {
        int byKind[8] = {};
        std::set<int32_t> kinds;
        int itemCount = 0, maxLayers = 0, layerCount = 0;
        for (const auto& unit : row.gridUnitDatas) {
            ++byKind[static_cast<int>(unit.gridType)];
            if (unit.gridType == EGridType::None) continue;
            maxLayers = std::max(maxLayers, static_cast<int>(unit.grids.size()));
            layerCount += static_cast<int>(unit.grids.size());
            for (const auto& layer : unit.grids) {
                for (int s = 0; s < GridCellData::kSlotCount; ++s) {
                    if (layer.IdAt(s) != 0) kinds.insert(layer.IdAt(s));
                }
            }
            itemCount += unit.ItemCount();
        }
        BoardSolver solver(LevelPacing::kSearchLimit);
        const auto win = solver.Solve(BoardModel(row.DeepClone()));
        if (!win) {
            std::cerr << "levelreport: level " << row.level << ": no win found\n";
            ++lost;
            continue;
        }
        const int moves = static_cast<int>(win->size());
        const double pressure = moves * LevelPacing::kSecondsPerMove / row.time;
        csv << row.level << ',' << 15 - byKind[0] << ',' << byKind[1] << ',' << byKind[2] << ',' << byKind[3]
            << ',' << byKind[4] << ',' << byKind[5] << ',' << byKind[6] << ',' << byKind[7] << ','
            << byKind[0] << ',' << kinds.size() << ',' << itemCount << ',' << maxLayers << ',' << layerCount
            << ',' << moves << ',' << solver.Nodes() << ',' << row.time << ',' << pressure * itemCount
            << '\n';
    }
    if (!csv) {
        std::cerr << "levelreport: cannot write " << csvPath << "\n";
        return 2;
    }
    std::cerr << "levelreport: " << levels.Datas().size() << " levels written to " << csvPath << "\n";
    return lost == 0 && levels.Refusals().empty() ? 0 : 1;
}
