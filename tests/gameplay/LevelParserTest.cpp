/*
 * Checks how level texts are read into units and written back. A grid map text gives the kinds of
 * the 15 units, and an item text then adds layers to units by index, so tests that use both parse
 * the grid map first. Two tables of cases compare the resulting units and the reported error, and
 * a refused text must leave the units as they were. The other tests cover logging without an error
 * list, the export format, a round trip through the sheet form, and a very long entry.
 */
#include "gameplay/board/LevelDataParser.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "gameplay/board/LevelData.h"
#include "tests/gameplay/BoardTestSupport.h"

using boardtest::Describe;

namespace {

// Writes the kinds one after another without a separator, so the result is unambiguous only for
// kinds of one digit, as in the tables below.
std::string Kinds(const std::vector<GridUnitData>& units) {
    std::string text;
    for (const auto& unit : units) text += std::to_string(static_cast<int>(unit.gridType));
    return text;
}

// Each case fills exactly one of kinds and error. ReadsOrRefuses derives the expected return value
// from kinds and decides from error whether a message must be there.
struct GridMapCase {
    const char* name;
    const char* text;
    const char* kinds;  // the 15 kinds in unit order; "" when the text is refused
    const char* error;  // a fragment of the reason
};

class GridMapParseTest : public testing::TestWithParam<GridMapCase> {};

TEST_P(GridMapParseTest, ReadsOrRefuses) {
    const GridMapCase& c = GetParam();
    std::vector<GridUnitData> units;
    std::vector<std::string> errors;
    const bool ok = LevelDataParser::ParseGridMapString(c.text, units, &errors);
    EXPECT_EQ(ok, c.kinds[0] != '\0');
    EXPECT_EQ(Kinds(units), c.kinds) << "a refused text appends nothing";
    if (c.error[0]) {
        // An ASSERT, because errors[0] is read next. A refused text reports one reason.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the prefix.
        EXPECT_EQ(errors[0].rfind("gridMapString: ", 0), 0u) << errors[0];
    } else {
        EXPECT_TRUE(errors.empty());
    }
}

// Texts list rows, but units are numbered down the columns: unit = column * 5 + row. In
// ColumnByColumn the first column 1, 4, 7, 2, 5 becomes units 0 to 4, and the 0 in row 2, column 1
// becomes unit 7. A single space separates rows and a single dash separates kinds, and empty
// pieces count: a double space turns five rows into six, "1-0--1" has four kinds, and an empty
// text has one row.
INSTANTIATE_TEST_SUITE_P(
    Texts, GridMapParseTest,
    testing::Values(
        GridMapCase{"MiddleColumnEmpty", "1-0-1 1-0-1 1-0-1 1-0-1 1-0-1", "111110000011111", ""},
        GridMapCase{"ColumnByColumn", "1-2-3 4-5-6 7-0-1 2-3-4 5-6-7", "147252503636147", ""},
        GridMapCase{"KindsOutsideTheEnumAreReadAsWritten", "9-0-1 1-0-1 1-0-1 1-0-1 1-0-1", "911110000011111",
                    ""},
        GridMapCase{"FourRows", "1-0-1 1-0-1 1-0-1 1-0-1", "", "has 4 row texts, expected 5"},
        GridMapCase{"SixRows", "1-0-1 1-0-1 1-0-1 1-0-1 1-0-1 1-0-1", "", "has 6 row texts"},
        GridMapCase{"LineFeedsAreNotSeparators", "1-0-1\n1-0-1\n1-0-1\n1-0-1\n1-0-1", "", "has 1 row texts"},
        GridMapCase{"TwoKindsInARow", "1-0-1 1-0 1-0-1 1-0-1 1-0-1", "", "row 1 \"1-0\" has 2 kinds"},
        GridMapCase{"FourKindsInARow", "1-0-1 1-0-1 1-0-1-1 1-0-1 1-0-1", "",
                    "row 2 \"1-0-1-1\" has 4 kinds"},
        GridMapCase{"NotANumber", "1-0-1 1-0-1 1-0-1 1-x-1 1-0-1", "",
                    "row 3, column 1: \"x\" is not a number"},
        GridMapCase{"NegativeKindLeavesAnEmptyToken", "1-0-1 1-0-1 1-0-1 1-0-1 1-0--1", "", "has 4 kinds"},
        GridMapCase{"TooLarge", "1-0-1 1-0-1 1-0-1 1-0-1 1-0-99999999999", "",
                    "\"99999999999\" is too large"},
        GridMapCase{"DoubleSpace", "1-0-1  1-0-1 1-0-1 1-0-1 1-0-1", "", "has 6 row texts"},
        GridMapCase{"Empty", "", "", "has 1 row texts"}),
    [](const testing::TestParamInfo<GridMapCase>& info) { return std::string(info.param.name); });

// Cases that are refused all expect kUntouched, the board as it was before the call.
struct ItemDataCase {
    const char* name;
    const char* text;
    const char* board;  // the units' layers afterwards (every unit starts Normal without layers)
    const char* error;  // a fragment of the reason; "" when the text is read
};

class ItemDataParseTest : public testing::TestWithParam<ItemDataCase> {};

TEST_P(ItemDataParseTest, ReadsOrRefuses) {
    const ItemDataCase& c = GetParam();
    // The units are made by hand, so these cases do not depend on the grid map parser. Unit 2 gets
    // a layer beforehand to show that reading appends and that refusing removes nothing.
    std::vector<GridUnitData> units(15);
    for (auto& unit : units) unit.gridType = EGridType::Normal;
    units[2].grids.push_back(GridCellData::FromIds(9, 9, 0));  // an earlier layer stays in front
    std::vector<std::string> errors;
    const bool ok = LevelDataParser::ParseItemDataString(c.text, units, &errors);
    EXPECT_EQ(ok, c.error[0] == '\0');
    // Compared for refused texts too. In IndexNotBelowUnits the entry for unit 3 is valid, yet
    // unit 3 must stay empty because the later entry is refused.
    EXPECT_EQ(Describe(units), c.board);
    if (c.error[0]) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    } else {
        EXPECT_TRUE(errors.empty()) << errors[0];
    }
}

// What Describe gives for the starting board: each unit's index and a colon, then its layers from
// front to back, with a bar between layers.
constexpr const char* kUntouched = "0: 1: 2:9-9-0 3: 4: 5: 6: 7: 8: 9: 10: 11: 12: 13: 14:";

// Entries may come in any order, and a repeated index appends: "1:1-1-0 1:2-0-0" leaves unit 1
// with two layers. Only single spaces separate entries, so a leading, trailing or doubled space
// makes an empty entry. A line feed does not split, so "4:1-2-3\n5:1-2-3" is one entry with two
// colons. Layers and slots are counted from 0 in the messages.
INSTANTIATE_TEST_SUITE_P(
    Texts, ItemDataParseTest,
    testing::Values(
        ItemDataCase{"FrontLayerFirst", "4:12-12-0|7-3-7",
                     "0: 1: 2:9-9-0 3: 4:12-12-0|7-3-7 5: 6: 7: 8: 9: 10: 11: 12: 13: 14:", ""},
        ItemDataCase{"SeveralEntriesAndAppendsToALayeredUnit", "14:1-0-0 2:5-6-7 0:0-0-2",
                     "0:0-0-2 1: 2:9-9-0|5-6-7 3: 4: 5: 6: 7: 8: 9: 10: 11: 12: 13: 14:1-0-0", ""},
        ItemDataCase{"SameUnitTwiceAppends", "1:1-1-0 1:2-0-0",
                     "0: 1:1-1-0|2-0-0 2:9-9-0 3: 4: 5: 6: 7: 8: 9: 10: 11: 12: 13: 14:", ""},
        ItemDataCase{"IndexNotANumber", "x:1-2-3", kUntouched, "unit index \"x\" is not a number"},
        ItemDataCase{"IndexNotBelowUnits", "3:1-2-3 15:1-2-3", kUntouched,
                     "unit index 15 is not below the number of units, 15"},
        ItemDataCase{"NegativeIndex", "-1:1-2-3", kUntouched, "unit index -1 is negative"},
        ItemDataCase{"IndexTooLarge", "99999999999:1-2-3", kUntouched, "\"99999999999\" is too large"},
        ItemDataCase{"NoColon", "4", kUntouched, "no \":\" after the unit index"},
        ItemDataCase{"TwoColons", "4:1-2-3:5", kUntouched, "more than one \":\""},
        ItemDataCase{"MissingSlot", "4:1-2-3|1-2", kUntouched, "layer 1 \"1-2\": slot 2 is missing"},
        ItemDataCase{"ExtraSlot", "4:1-2-3-4", kUntouched, "layer 0 \"1-2-3-4\": more than 3 slots"},
        ItemDataCase{"SlotNotANumber", "4:1-a-3", kUntouched, "slot 1: \"a\" is not a number"},
        ItemDataCase{"ItemTooLarge", "4:1-2-99999999999", kUntouched, "\"99999999999\" is too large"},
        ItemDataCase{"NoLayers", "4:", kUntouched, "slot 0: \"\" is not a number"},
        ItemDataCase{"TrailingBar", "4:1-2-3|", kUntouched, "layer 1 \"\", slot 0"},
        ItemDataCase{"DoubleSpace", "4:1-2-3  5:1-2-3", kUntouched, "an empty entry"},
        ItemDataCase{"LeadingSpace", " 4:1-2-3", kUntouched, "an empty entry"},
        ItemDataCase{"TrailingSpace", "4:1-2-3 ", kUntouched, "an empty entry"},
        ItemDataCase{"LineFeedInsideAnEntry", "4:1-2-3\n5:1-2-3", kUntouched, "more than one \":\""},
        ItemDataCase{"Empty", "", kUntouched, "an empty entry"}),
    [](const testing::TestParamInfo<ItemDataCase>& info) { return std::string(info.param.name); });

TEST(LevelParser, WithoutACollectorErrorsAreLoggedWithTheWholeText) {
    engine::LogCapture log;
    // With 15 units the highest index is 14, so the entry for unit 20 is refused.
    std::vector<GridUnitData> units(15);
    EXPECT_FALSE(LevelDataParser::ParseItemDataString("4:1-2-3 20:1-1-1", units, nullptr));
    // Counted before the second parse below, which logs an error of its own.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(log.Contains("[LevelData] itemDataString: entry \"20:1-1-1\": unit index 20"));
    // The log also quotes the full text, valid entries included, next to the entry that was
    // refused.
    EXPECT_TRUE(log.Contains("\"4:1-2-3 20:1-1-1\""));
    EXPECT_FALSE(LevelDataParser::ParseGridMapString("1-0-1", units, nullptr));
    EXPECT_TRUE(log.Contains("[LevelData] gridMapString: has 1 row texts"));
}

TEST(LevelExport, GridMapRowsJoinedByLineFeeds) {
    LevelData level;
    ASSERT_TRUE(LevelDataParser::ParseGridMapString("1-0-1 1-0-1 1-0-1 1-0-1 1-0-1", level.gridUnitDatas));
    level.ExportGridMap();
    // Export puts line feeds between rows while the parser splits at spaces, so this text has to
    // pass through ToSheetText before it can be read again.
    EXPECT_EQ(level.gridMapString, "1-0-1\n1-0-1\n1-0-1\n1-0-1\n1-0-1");
    // Without units every cell is written as 0, and the text still has five rows of three.
    EXPECT_EQ(LevelDataParser::ExportGridMap({}), "0-0-0\n0-0-0\n0-0-0\n0-0-0\n0-0-0");
}

TEST(LevelExport, ItemDataInTheExportOrderSkippingNone) {
    LevelData level;
    ASSERT_TRUE(LevelDataParser::ParseGridMapString("1-1-1 1-0-1 1-1-1 1-1-1 1-1-1", level.gridUnitDatas));
    ASSERT_TRUE(LevelDataParser::ParseItemDataString("0:1-2-0|3-0-0 1:4-0-0 3:5-5-0 10:6-0-0 14:0-0-7",
                                                     level.gridUnitDatas));
    // Export does not follow the unit index: unit 3 is written before unit 1. Each entry ends with
    // a line feed, the last one too.
    level.ExportItemData();
    // Unit 6 (None) is skipped, and so are the units without layers: an entry needs a layer.
    EXPECT_EQ(level.itemDataString, "0:1-2-0|3-0-0\n3:5-5-0\n1:4-0-0\n10:6-0-0\n14:0-0-7\n");
}

TEST(LevelExport, ExportedTextsReadBackThroughTheSheetForm) {
    LevelData level;
    // By columns, units 5, 7 and 9 are kind 0 and get no items, while unit 2 is kind 2 and unit 12
    // is kind 4. Unit 12 also gets an all-zero front layer, which has to survive the round trip.
    ASSERT_TRUE(LevelDataParser::ParseGridMapString("1-0-1 1-1-1 2-0-4 1-1-1 1-0-1", level.gridUnitDatas));
    // Unit 13, a Normal shelf, has no layers.
    ASSERT_TRUE(
        LevelDataParser::ParseItemDataString("0:1-2-0|3-3-1 1:2-0-0 2:4-0-0 3:1-0-0 4:0-2-0 6:3-0-0 8:1-1-0 "
                                             "10:2-2-0 11:4-4-0 12:0-0-0|1-0-0 "
                                             "14:3-3-0",
                                             level.gridUnitDatas));
    level.ExportData();
    // The exported item text ends with a line feed, and the parser refuses a trailing space as an
    // empty entry, so the sheet form must not end in one.
    const std::string gridMap = LevelDataParser::ToSheetText(level.gridMapString);
    const std::string items = LevelDataParser::ToSheetText(level.itemDataString);
    EXPECT_EQ(gridMap, "1-0-1 1-1-1 2-0-4 1-1-1 1-0-1");

    LevelData again;
    ASSERT_TRUE(LevelDataParser::ParseGridMapString(gridMap, again.gridUnitDatas));
    ASSERT_TRUE(LevelDataParser::ParseItemDataString(items, again.gridUnitDatas));
    // Compares the units and not the item texts, because export may reorder the entries.
    EXPECT_EQ(Describe(again.gridUnitDatas), Describe(level.gridUnitDatas));
    EXPECT_EQ(Kinds(again.gridUnitDatas), Kinds(level.gridUnitDatas));
}

TEST(LevelParser, AnEntryWithManyLayersReadsWhole) {
    // The time it takes is the benchmark's concern (BM_ParseItemDataManyLayers); this checks the text.
    std::string text = "7:";
    // The first layer goes without a bar, since a leading bar would make an empty layer 0.
    for (int l = 0; l < 2000; ++l) text += l == 0 ? "1-2-3" : "|1-2-3";
    std::vector<GridUnitData> units;
    // The only 1 stands in row 2, column 1, which is unit 1 * 5 + 2 = 7, the unit the text fills.
    ASSERT_TRUE(LevelDataParser::ParseGridMapString("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0", units));
    ASSERT_TRUE(LevelDataParser::ParseItemDataString(text, units));
    EXPECT_EQ(units[7].grids.size(), 2000u);
    std::vector<std::string> errors;
    EXPECT_FALSE(LevelDataParser::ParseItemDataString(text + "|1-2", units, &errors));
    ASSERT_EQ(errors.size(), 1u);
    // The 2000 good layers are numbered 0 to 1999, so the short one added at the end is layer
    // 2000.
    EXPECT_NE(errors[0].find(", layer 2000 \"1-2\": slot 2 is missing"), std::string::npos) << errors[0];
}

}  // namespace
