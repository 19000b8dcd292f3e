/*
 * Checks how level rows given as JSON text are read, refused and built into boards, through both
 * the table's load and direct calls to the validator. The map text holds five rows of three shelf
 * kinds, and a unit's index is column * 5 + row, so the middle row "1-1-1" is units 2, 7 and 12.
 * The item text gives each unit its layers, front layer first, split by "|", with three slots each
 * and 0 for an empty slot. The load turns the reasons found in a row into one refusal and one
 * error line, and keeps the sound rows.
 */
#include "gameplay/board/LevelConfigSO.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "gameplay/board/LevelValidator.h"
#include "gameplay/core/ItemConfigSO.h"
#include "tests/gameplay/BoardTestSupport.h"

using boardtest::Describe;

namespace {

// The Bonus shelf's template comes with the special shelf kinds; until then these tests stand one in,
// so that levels with a Bonus shelf pass the check for a template.
const engine::PrefabRegistrar kBonusStandIn("Prefabs/Grids/Bonus", [](engine::Transform* parent) {
    // An empty object is enough here, since these tests check rows and level data and put no
    // shelves on a scene.
    return engine::GameObject::Create("Bonus", parent);
});

// Makes a table of the items 1 to count with their other fields empty. A test picks the count so
// that the next higher id is unknown: with Items(9), item 10 is refused.
ItemConfigSO Items(int count) {
    std::vector<ItemData> rows;
    for (int id = 1; id <= count; ++id) rows.push_back(ItemData{std::to_string(id), "", {}, "", "", ""});
    ItemConfigSO table;
    table.SetDatas(rows);
    return table;
}

struct RowCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* row;                        // one row object
    const char* reason;                     // a fragment of the refusal; "" for a sound row
    const char* missingTemplate = nullptr;  // a shelf template this build lacks
};

class LevelRowTest : public testing::TestWithParam<RowCase> {};

// Loads the one row of the case and expects either a kept row with a silent log, or no row, one
// refusal and one error line carrying the refusal's text.
TEST_P(LevelRowTest, ValidatesTheRow) {
    const RowCase& c = GetParam();
    // Kept in scope for the whole test, so the template is still lacking while the row loads. Only
    // the KindWithoutTemplate case names one; the others pass null.
    const boardtest::WithoutTemplate without(c.missingTemplate);
    const ItemConfigSO items = Items(9);
    LevelConfigSO table;
    engine::LogCapture log;
    // The added bracket is why the cases expect column 2 for the row. The load returns true even
    // when its only row is refused, because the text itself is a valid table.
    ASSERT_TRUE(table.LoadFromText(std::string("[") + c.row + "]", "Levels.json", items));
    if (c.reason[0] == '\0') {
        EXPECT_EQ(table.Datas().size(), 1u);
        // The streamed text is evaluated only when the check fails, so element 0 is not read from
        // an empty list.
        EXPECT_TRUE(table.Refusals().empty()) << table.Refusals()[0].Describe();
        EXPECT_EQ(log.Count("[Config]"), 0);
        return;
    }
    EXPECT_TRUE(table.Datas().empty());
    ASSERT_EQ(table.Refusals().size(), 1u);
    const std::string described = table.Refusals()[0].Describe();
    // Only a fragment is compared, so that a case can name the reason it is about even if the row
    // breaks other rules as well.
    EXPECT_NE(described.find(c.reason), std::string::npos) << described;
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "[Config] Levels.json: " + described + "; the row is left out");
}

// Relies on adjacent string literals being joined, so the argument must itself be made of
// literals. Cases about the level number or the time write out the whole object, since both are
// fixed here.
#define ROW(fields) "{\"level\": 7, \"time\": 90, " fields "}"
// Gives the two board texts as JSON fields. Further fields such as gridValues are appended after
// it and must bring their own leading comma.
#define TEXTS(map, items) "\"gridMapString\": \"" map "\", \"itemDataString\": \"" items "\""

// Some numbers behind the cases: five rows of three give 15 units, so index 14 is the last and 15
// is refused. In "7:1-1-0|1-2-0" item 1 stands three times but item 2 once, which is not a
// multiple of 3. The time 1e39 is a valid JSON number but exceeds the largest float, about 3.4e38.
// A level and time written as the texts "7" and "90.5" are accepted, while "seven" is not. A match
// standing in a back layer is allowed; only one in the front layer is refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, LevelRowTest,
    testing::Values(
        RowCase{"Sound",
                ROW(TEXTS(
                    "1-0-1 1-0-1 1-0-1 1-0-1 1-0-1",
                    "0:1-1-0 1:1-0-0 2:2-2-0 3:2-0-0 4:3-3-0 10:3-0-0 11:9-9-0 12:0-0-9 13:0-0-0 14:0-0-0")),
                ""},
        RowCase{
            "SoundWithValues",
            ROW(TEXTS("0-0-0 0-0-0 0-4-1 0-0-0 0-0-0", "7:1-1-0 12:1-0-0") ", \"gridValues\": {\"7\": 10}"),
            ""},
        RowCase{"TimeZero",
                "{\"level\": 7, \"time\": 0, " TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0", "7:1-1-0|1-0-0") "}",
                "row 1 (level 7), line 1, column 2: time: 0 is not above 0"},
        RowCase{"NegativeTime",
                "{\"level\": 7, \"time\": -5, " TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0", "7:1-1-0|1-0-0") "}",
                "row 1 (level 7), line 1, column 2: time: -5 is not above 0"},
        RowCase{"NoTime", "{\"level\": 7, " TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0", "7:1-1-0|1-0-0") "}",
                "row 1 (level 7), line 1, column 2, field \"time\": missing"},
        RowCase{"KindAboveSeven", ROW(TEXTS("0-0-0 0-0-0 0-8-0 0-0-0 0-0-0", "7:1-1-0|1-0-0")),
                "unit 7: kind 8 is not from 0 to 7"},
        RowCase{"ShelfWithoutLayers", ROW(TEXTS("0-0-0 0-0-0 0-1-1 0-0-0 0-0-0", "7:1-1-0|1-0-0")),
                "unit 12 (Normal) has no layers"},
        RowCase{"LayersOnNone", ROW(TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0", "7:1-1-0 2:1-0-0")),
                "unit 2 (None) has layers, but no shelf stands there"},
        RowCase{"UnknownItem", ROW(TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0", "7:10-10-0|10-0-0")),
                "unknown item id 10 (unit 7, layer 0, slot 0)"},
        RowCase{"CountNotAMultipleOfThree", ROW(TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0", "7:1-1-0|1-2-0")),
                "item 2 appears 1 times, not a multiple of 3"},
        RowCase{"StandingFrontMatch", ROW(TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0", "7:4-4-4|1-1-1")),
                "unit 7 (Normal): the front layer is already a match of item 4"},
        RowCase{"BackMatchIsAllowed", ROW(TEXTS("0-0-0 0-0-0 0-1-1 0-0-0 0-0-0", "7:4-4-0|1-1-1 12:4-0-0")),
                ""},
        RowCase{"ExtraSlot", ROW(TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0", "7:1-1-0-1")), "more than 3 slots"},
        RowCase{"ExtraRow", ROW(TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0 0-0-0", "7:1-1-1")), "has 6 row texts"},
        RowCase{"NegativeIndex", ROW(TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0", "-7:1-1-0|1-0-0")),
                "unit index -7 is negative"},
        RowCase{"IndexTooLarge", ROW(TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0", "15:1-1-0|1-0-0")),
                "unit index 15 is not below"},
        RowCase{"ValueOutsideBoard",
                ROW(TEXTS("0-0-0 0-0-0 0-4-0 0-0-0 0-0-0", "7:1-1-0|1-0-0") ", \"gridValues\": {\"15\": 3}"),
                "gridValues: unit index 15 is not from 0 to 14"},
        RowCase{"ValueKeyNotANumber",
                ROW(TEXTS("0-0-0 0-0-0 0-4-0 0-0-0 0-0-0", "7:1-1-0|1-0-0") ", \"gridValues\": {\"x\": 3}"),
                "field \"gridValues\": key \"x\" is not a unit index"},
        RowCase{"ValuesNotAnObject",
                ROW(TEXTS("0-0-0 0-0-0 0-4-0 0-0-0 0-0-0", "7:1-1-0|1-0-0") ", \"gridValues\": [3]"),
                "field \"gridValues\": expected an object"},
        RowCase{"LevelNotANumber",
                "{\"level\": \"seven\", \"time\": 90, " TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0",
                                                              "7:1-1-0|1-0-0") "}",
                "row 1, line 1, column 2, field \"level\": expected a whole number from -2147483648 to "
                "2147483647, got \"seven\""},
        RowCase{"TextNotAString",
                "{\"level\": 7, \"time\": 90, \"gridMapString\": {\"a\": 1}, \"itemDataString\": \"\"}",
                "row 1 (level 7), line 1, column 2, field \"gridMapString\": expected a text, got {\"a\":1}"},
        RowCase{"NotAnObject", "17",
                "row 1, line 1, column 2: expected an object with the row's fields, got 17"},
        // Unsigned numbers must not wrap: 2^64 - 1 once read as level -1.
        RowCase{"LevelBeyondUnsigned64",
                "{\"level\": 18446744073709551615, \"time\": 90, " TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0",
                                                                         "7:1-1-0|1-0-0") "}",
                "row 1, line 1, column 2, field \"level\": expected a whole number from -2147483648 to "
                "2147483647, got "
                "18446744073709551615"},
        RowCase{"LevelTwoToThe63",
                "{\"level\": 9223372036854775808.0, \"time\": 90, " TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0",
                                                                          "7:1-1-0|1-0-0") "}",
                "row 1, line 1, column 2, field \"level\": expected a whole number"},
        RowCase{"TimeBeyondFloat",
                "{\"level\": 7, \"time\": 1e39, " TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0", "7:1-1-0|1-0-0") "}",
                "row 1 (level 7), line 1, column 2, field \"time\": the number 1e+39 is out of range"},
        RowCase{"ValueBeyondUnsigned64",
                ROW(TEXTS("0-0-0 0-0-0 0-4-0 0-0-0 0-0-0",
                          "7:1-1-0|1-0-0") ", \"gridValues\": {\"7\": 18446744073709551615}"),
                "field \"gridValues\": value of unit 7 is not a whole number"},
        RowCase{"SheetImportStrings",
                "{\"level\": \"7\", \"time\": \"90.5\", " TEXTS("0-0-0 0-0-0 0-1-1 0-0-0 0-0-0",
                                                                "7:1-1-0 12:1-0-0") "}",
                ""},
        RowCase{
            "LevelZero",
            "{\"level\": 0, \"time\": 90, " TEXTS("0-0-0 0-0-0 0-1-1 0-0-0 0-0-0", "7:1-1-0 12:1-0-0") "}",
            "row 1 (level 0), line 1, column 2: level: 0 is not above 0"},
        RowCase{
            "NegativeLevel",
            "{\"level\": -3, \"time\": 90, " TEXTS("0-0-0 0-0-0 0-1-1 0-0-0 0-0-0", "7:1-1-0 12:1-0-0") "}",
            "level: -3 is not above 0"},
        RowCase{"NoItems", ROW(TEXTS("0-0-0 0-0-0 0-1-1 0-0-0 0-0-0", "7:0-0-0 12:0-0-0")), "has no items"},
        RowCase{"KindWithoutTemplate", ROW(TEXTS("0-0-0 0-0-0 0-1-7 0-0-0 0-0-0", "7:1-1-0 12:1-0-0")),
                "unit 12 (Roller): this build has no shelf template \"Prefabs/Grids/Roller\"",
                "Prefabs/Grids/Roller"},
        RowCase{
            "ValueOnANormalShelf",
            ROW(TEXTS("0-0-0 0-0-0 0-4-1 0-0-0 0-0-0", "7:1-1-0 12:1-0-0") ", \"gridValues\": {\"12\": 3}"),
            "gridValues: unit 12 (Normal) is not a Bonus shelf"},
        RowCase{"OnlyLimitedShelves", ROW(TEXTS("0-0-0 0-0-0 0-3-3 0-0-0 0-0-0", "7:0-1-0|0-1-0 12:0-1-0")),
                "no shelf takes a drop (every shelf is None or Limited)"},
        RowCase{"EveryFrontFull", ROW(TEXTS("0-0-0 0-0-0 1-1-1 0-0-0 0-0-0", "2:1-2-3 7:1-2-3 12:1-2-3")),
                "no move is possible at the start: every front layer is full"},
        RowCase{"OnlyRoomIsChained", ROW(TEXTS("0-0-0 0-0-0 2-1-0 0-0-0 0-0-0", "2:1-1-0 7:1-2-2|2-0-0")),
                "no move is possible at the start"},
        // Played as plain shelves this is won in two moves; the roller closes after the first.
        RowCase{"TheRollerClosesAfterTheFirstDrop",
                ROW(TEXTS("0-0-0 0-0-0 0-1-7 0-0-0 0-0-0", "7:1-2-0 12:1-1-0|2-2-0")),
                "cannot be won: every sequence of moves ends without a win"},
        // The lock opens after the three matches that the bonus shelf feeds.
        RowCase{
            "WonThroughTheLock",
            ROW(TEXTS(
                "0-0-0 0-0-0 2-1-4 0-0-0 0-0-0",
                "2:9-9-0 7:1-1-0|2-2-0|3-3-0|9-0-0 12:1-0-0|2-0-0|3-0-0") ", \"gridValues\": {\"12\": 5}"),
            ""},
        RowCase{"OnlyMovesWithinOneShelf", ROW(TEXTS("0-0-0 0-0-0 0-1-0 0-0-0 0-0-0", "7:1-1-0|1-0-0")),
                "no move is possible at the start"},
        // The table's load leaves the win search to levelcheck and the tests (LevelValidator below).
        RowCase{"MovesButNoWin",
                ROW(TEXTS("0-0-0 0-0-0 1-1-1 0-0-0 0-0-0", "2:2-3-1|2-1-3 7:1-2-0 12:3-0-0")), ""}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

#undef ROW
#undef TEXTS

// Validation does not stop at the first problem. The reasons come in a fixed order: the time, then
// the units by index, then the item counts by id.
TEST(LevelValidator, EveryReasonOfARowIsGiven) {
    LevelRow row;
    row.level = 3;
    row.time = 0;
    row.gridMapString = "0-1-0 0-0-0 0-1-0 0-0-0 0-0-0";
    // Unit 5 is written before unit 1, yet unit 1 is reported first. Item 4 is beyond Items(3) and
    // stands in two slots; it is reported as unknown once, at its first slot, and its count of 2
    // is still checked.
    row.itemDataString = "5:1-1-1 1:2-0-0 7:4-4-0";
    const auto reasons = LevelValidator::ValidateRow(row, Items(3));
    const std::vector<std::string> expected = {
        "time: 0 is not above 0",
        "unit 1 (None) has layers, but no shelf stands there",
        "unit 5 (Normal): the front layer is already a match of item 1",
        "unknown item id 4 (unit 7, layer 0, slot 0)",
        "item 2 appears 1 times, not a multiple of 3",
        "item 4 appears 2 times, not a multiple of 3",
    };
    // The whole list is compared, so a changed wording, a changed order or an extra reason fails
    // the test.
    EXPECT_EQ(reasons, expected);
}

// The full search refuses a board that cannot be won; without the search only the start is checked.
TEST(LevelValidator, WinSearchRefusesDeadBoards) {
    // The items fill the same three Normal shelves in each case; search tells whether the
    // validator plays the board through or checks only its start.
    struct Case {
        const char* items;
        LevelValidator::EWinSearch search;
        std::vector<std::string> reasons;
    };
    using Search = LevelValidator::EWinSearch;
    // Three free slots on the board: whatever is moved, the fronts fill up before a triple.
    const char* dead = "2:2-3-1|2-1-3 7:1-2-0 12:3-0-0";
    // Each item of the dead board stands three times and there are free slots, so only the full
    // search finds the fault; with None the same board passes. A board with every front full is
    // refused even with None, as that shows at the start. The last board can be won: the 1 of unit
    // 7 completes the triple on unit 2, and moving the two 2s away from unit 12 brings its third 2
    // forward.
    const Case cases[] = {
        {dead, Search::Full, {"cannot be won: every sequence of moves ends without a win"}},
        {dead, Search::None, {}},
        {"2:1-2-3 7:1-2-3 12:1-2-3",
         Search::None,
         {"no move is possible at the start: every front layer is full"}},
        {"2:1-1-0 7:1-0-0 12:2-2-0|2-0-0", Search::Full, {}},
    };
    for (const Case& c : cases) {
        LevelRow row;
        row.level = 5;
        row.time = 60;
        row.gridMapString = "0-0-0 0-0-0 1-1-1 0-0-0 0-0-0";
        row.itemDataString = c.items;
        // Null is passed for the built level, because only the reasons matter here.
        EXPECT_EQ(LevelValidator::ValidateRow(row, Items(3), nullptr, c.search), c.reasons) << c.items;
    }
}

// A row without reasons is also built into the LevelData passed by pointer; the test reads it back
// and then validates the built level without its row.
TEST(LevelValidator, BuiltLevelCarriesUnitsAndValues) {
    LevelRow row;
    row.level = 4;
    row.time = 75;
    row.gridMapString = "0-0-0 0-0-0 1-4-1 0-0-0 0-0-0";
    row.itemDataString = "2:1-2-0 7:2-0-0|1-1-0 12:2-0-0";
    // The key is the unit index and not a position in the text: the 4 in the middle of the map's
    // third row is unit 7, the Bonus shelf, which gets the value 12.
    row.gridValues = {{7, 12}};
    LevelData level;
    ASSERT_TRUE(LevelValidator::ValidateRow(row, Items(2), &level).empty());
    EXPECT_EQ(level.level, 4);
    EXPECT_FLOAT_EQ(level.time, 75);
    EXPECT_EQ(level.gridMapString, row.gridMapString);
    // Units of kind None are kept as well, so that a position in this list is the unit index.
    ASSERT_EQ(level.gridUnitDatas.size(), 15u);
    EXPECT_EQ(level.gridUnitDatas[7].gridType, EGridType::Bonus);
    EXPECT_EQ(level.gridUnitDatas[7].value, 12);
    // A unit without an entry in gridValues gets 0.
    EXPECT_EQ(level.gridUnitDatas[2].value, 0);
    // Writing the built units out again gives the text of the row, so no layer or slot was lost or
    // moved.
    EXPECT_EQ(Describe(level.gridUnitDatas), "2:1-2-0 7:2-0-0|1-1-0 12:2-0-0");
    EXPECT_TRUE(LevelValidator::Validate(level, Items(2)).empty());
    // Emptying unit 12 also takes away one of the three 2s, so one edit gives two reasons: a shelf
    // without layers, and a count of 2.
    level.gridUnitDatas[12].grids.clear();
    EXPECT_EQ(LevelValidator::Validate(level, Items(2)),
              (std::vector<std::string>{"unit 12 (Normal) has no layers",
                                        "item 2 appears 2 times, not a multiple of 3"}));
}

// Looks at the numbers alone: from 1 up to the highest level present there must be no gap, or the
// reasons name the levels that are absent.
TEST(LevelValidator, LevelNumbersRunFromOneWithoutGaps) {
    struct Case {
        std::vector<int32_t> levels;
        std::vector<std::string> reasons;
    };
    // Order and repeats do not matter, as {3, 1, 2, 2} shows. In {2, 6, 7, 10} a gap of one level
    // is worded on its own and a longer one as a range, giving 1, then 3 to 5, then 8 to 9. An
    // empty list has its own reason.
    const Case cases[] = {
        {{1, 2, 3}, {}},
        {{3, 1, 2, 2}, {}},
        {{}, {"the table has no levels"}},
        {{1, 3}, {"level 2 is missing"}},
        {{2, 6, 7, 10}, {"level 1 is missing", "levels 3 to 5 are missing", "levels 8 to 9 are missing"}},
        {{0, -1, 1}, {}},  // each row refuses its own number
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelValidator::ValidateLevelNumbers(c.levels), c.reasons)
            << testing::PrintToString(c.levels);
    }
}

constexpr const char* kTable = R"([
  {"level": 1, "time": 60, "gridMapString": "0-0-0 0-0-0 1-1-1 0-0-0 0-0-0",
   "itemDataString": "2:1-2-0 7:2-1-0 12:1-2-0"},
  {"level": 2, "time": 0, "gridMapString": "0-0-0 0-0-0 1-1-1 0-0-0 0-0-0",
   "itemDataString": "2:1-2-0 7:2-1-0 12:1-2-0"},
  {"level": 3, "time": 70, "gridMapString": "0-0-0 0-0-0 1-1-1 0-0-0 0-0-0",
   "itemDataString": "2:3-3-0 7:3-0-0 12:0-0-0"},
  {"level": 1, "time": 99, "gridMapString": "0-0-0 0-0-0 1-1-1 0-0-0 0-0-0",
   "itemDataString": "2:3-3-0 7:3-0-0 12:0-0-0"}
])";

TEST(LevelConfigSO, LoadsSoundRowsAndRefusesTheRest) {
    engine::LogCapture log;
    LevelConfigSO table;
    ASSERT_TRUE(table.LoadFromText(kTable, "Configs/LevelConfig", Items(3)));
    // The repeated level 1 stays in the list, so three of the four rows are kept; only lookups by
    // number pass it over.
    ASSERT_EQ(table.Datas().size(), 3u);
    ASSERT_EQ(table.Refusals().size(), 1u);
    EXPECT_EQ(table.Refusals()[0].Describe(), "row 2 (level 2), line 4, column 3: time: 0 is not above 0");
    EXPECT_TRUE(
        log.Contains("[Config] Configs/LevelConfig: row 2 (level 2), line 4, column 3: time: 0 is not above "
                     "0; the row is left out"));
    // The row number is the place in the text and counts the refused row too: this is the third
    // row kept but row 4 of the text.
    EXPECT_TRUE(log.Contains("level 1 (row 4) appears again; lookups use the first row"));

    auto first = table.GetLevelData(1);
    ASSERT_TRUE(first.has_value());
    EXPECT_FLOAT_EQ(first->time, 60) << "the first row with the number";
    EXPECT_TRUE(first->gridMapString.empty()) << "a Clone leaves the texts";
    // A refused level is not found, just like a number that was never in the table.
    EXPECT_FALSE(table.GetLevelData(2).has_value());
    EXPECT_FALSE(table.GetLevelData(300).has_value());
}

// A looked-up level shares its cells with the table it came from, so changes made in play reach
// that table. Playing on a DeepCopy keeps the authored table as it was loaded.
TEST(LevelConfigSO, CopiesShareRecordsWithTheirTableButNotWithADeepCopy) {
    LevelConfigSO table;
    ASSERT_TRUE(table.LoadFromText(kTable, "t", Items(3)));
    LevelConfigSO working = table.DeepCopy();
    auto played = working.GetLevelData(3);
    ASSERT_TRUE(played.has_value());
    // Unit 2 of level 3 starts as "3-3-0", so its first cell holds 3 before this write.
    played->gridUnitDatas[2].grids[0].gridCells[0]->ItemId = 2;
    EXPECT_EQ(working.GetLevelData(3)->gridUnitDatas[2].grids[0].IdAt(0), 2)
        << "the working copy follows play";
    EXPECT_EQ(table.GetLevelData(3)->gridUnitDatas[2].grids[0].IdAt(0), 3) << "the authored table does not";
    // Unlike a lookup, a DeepCopy keeps the map text. Index 2 is the second row of level 1, since
    // the refused row takes no place in the list.
    EXPECT_EQ(working.DeepCopy().Datas()[2].gridMapString, table.Datas()[2].gridMapString);
}

TEST(LevelConfigSO, TextsThatAreNoTable) {
    // The nesting is refused at the 17th opening bracket, hence column 17 in the message. The
    // string must outlive the cases, which hold only a pointer to its characters.
    const std::string kDeep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* text;
        const char* log;
        bool ok;
    };
    // The first text is 12 characters long and breaks off, so the parse error lies at column 13,
    // just past its end. An object needs "_datas" to be a list, while other keys such as
    // "_sheetId" are ignored. An empty list is a valid table: the load returns true and logs
    // nothing.
    const Case cases[] = {
        {"[{\"level\": 1", "[Config] f: not valid JSON (parse error at line 1, column 13", false},
        {"{\"rows\": []}", "[Config] f: no \"_datas\" list of rows", false},
        {"{\"_datas\": 4}", "[Config] f: expected a list of rows, got 4", false},
        // Once a stack overflow in levelcheck and the game.
        {kDeep.c_str(), "[Config] f: not valid JSON (nested deeper than 16 levels at line 1, column 17)",
         false},
        {"{\"_sheetId\": \"x\", \"_datas\": []}", "", true},
        {"[]", "", true},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        LevelConfigSO table;
        // Cut to 40 characters, so that a failure on the deeply nested text does not print all its
        // 200000 brackets.
        const std::string shown = std::string(c.text).substr(0, 40);
        EXPECT_EQ(table.LoadFromText(c.text, "f", Items(1)), c.ok) << shown;
        EXPECT_TRUE(table.Datas().empty());
        // An empty log text means that the load must stay silent.
        if (c.log[0])
            EXPECT_TRUE(log.Contains(c.log))
                << shown << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
        else
            EXPECT_TRUE(log.Lines().empty()) << c.text;
    }
}

}  // namespace
