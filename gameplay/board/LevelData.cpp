/*
 * Copies a level shallowly or deeply, counts its units of one kind, and writes the units back into
 * the authored texts through LevelDataParser. Changes to gridUnitDatas reach the two texts only
 * when an export runs.
 */
#include "gameplay/board/LevelData.h"

#include "gameplay/board/LevelDataParser.h"

LevelData LevelData::Clone() const {
    LevelData copy;
    copy.level = level;
    copy.time = time;
    copy.gridUnitDatas.reserve(gridUnitDatas.size());
    for (const auto& unit : gridUnitDatas) copy.gridUnitDatas.push_back(unit.Clone());
    return copy;
}

LevelData LevelData::DeepClone() const {
    LevelData copy;
    copy.level = level;
    copy.time = time;
    copy.gridMapString = gridMapString;
    copy.itemDataString = itemDataString;
    copy.gridUnitDatas.reserve(gridUnitDatas.size());
    for (const auto& unit : gridUnitDatas) copy.gridUnitDatas.push_back(unit.DeepClone());
    return copy;
}

int LevelData::GetTotalGridType(EGridType gridType) const {
    int count = 0;
    for (const auto& unit : gridUnitDatas) {
        if (unit.gridType == gridType) ++count;
    }
    return count;
}

// Both texts come out with line feeds, so LevelDataParser::ToSheetText must be run on them before
// the parsers accept them.
void LevelData::ExportData() {
    ExportGridMap();
    ExportItemData();
}

void LevelData::ExportGridMap() {
    gridMapString = LevelDataParser::ExportGridMap(gridUnitDatas);
}

void LevelData::ExportItemData() {
    itemDataString = LevelDataParser::ExportItemData(gridUnitDatas);
}
