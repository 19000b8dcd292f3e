#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gameplay/board/GridUnitData.h"

// The two level texts of the level table and their exporters.
//
// Grid map: five row texts, top row first, separated by single spaces; each row text is three kind
// numbers (EGridType values) for the left, middle and right column joined by "-", e.g.
// "1-0-1 1-1-1 1-1-1 1-1-1 1-0-1".
//
// Item data: entries separated by single spaces, one per unit that has layers: the unit index, ":",
// then the layers front first joined by "|", each layer its three item ids joined by "-" (0 for an
// empty slot), e.g. "4:12-12-0|7-3-7".
//
// The exporters join rows and entries with line feeds, as the authoring sheet shows them;
// ToSheetText turns an exported text into the single-space form that the parsers read.
//
// Each parser either succeeds and appends, or reports why and changes nothing. With an `errors`
// list the reasons are collected there; without one they are logged (engine::Log::Error).
class LevelDataParser {
public:
    // Appends 15 new units (position order) with the kinds read from the text.
    static bool ParseGridMapString(std::string_view gridMapString, std::vector<GridUnitData>& gridUnitDatas,
                                   std::vector<std::string>* errors = nullptr);
    // Appends the layers read from the text to the units they name (the first layer of an entry
    // becomes the unit's front layer).
    static bool ParseItemDataString(std::string_view itemDataString, std::vector<GridUnitData>& gridUnitDatas,
                                    std::vector<std::string>* errors = nullptr);

    // Rows r = 0..4 as "{kind r}-{kind r+5}-{kind r+10}" joined by line feeds; a missing unit
    // writes 0.
    static std::string ExportGridMap(const std::vector<GridUnitData>& gridUnitDatas);
    // One entry per unit not of kind None that has layers, in the order 0, 3, 6, 9, 12, 1, 4, 7, 10,
    // 13, 2, 5, 8, 11, 14, each ending with a line feed. What it writes always reads back.
    static std::string ExportItemData(const std::vector<GridUnitData>& gridUnitDatas);

    // The single-space form of an exported text: line feeds become spaces, a final one is dropped.
    static std::string ToSheetText(std::string_view exported);
};
