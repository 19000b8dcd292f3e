/*
 * Loads small booster tables from JSON texts and checks the rows, the index built over them and
 * the wording of the error messages. LoadFromText parses the text and hands each row to
 * ReadConfigRow, which fills a TestBoosterRow field by field; Init then indexes the rows by type
 * for GetBoosterData. A bad row is left out with one log line while the rest load, but a bad file
 * fails as a whole and leaves no rows. The case tables near the middle pin down these messages,
 * and the last test reads a real file through the resource layer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/molvane/config/ConfigIndex.h"
#include "foundation/molvane/config/ConfigRowReader.h"
#include "foundation/molvane/config/GoogleSheetConfigSO.h"

namespace {

// The numbers have a gap, so a member's number differs from its place in the list: StarAdder is
// the third member but has the number 4. Numbers without a member, such as 9, are refused.
enum class TestBoosterKind { Freeze = 0, Strike = 1, StarAdder = 4 };

}  // namespace

template <>
struct molvane::EnumTraits<TestBoosterKind> {
    // The array size has to match the list. With a size that is too large, the remaining places
    // would be filled with the number 0 and no name.
    static constexpr std::array<molvane::EnumMember<TestBoosterKind>, 3> members{
        {{TestBoosterKind::Freeze, "Freeze"},
         {TestBoosterKind::Strike, "Strike"},
         {TestBoosterKind::StarAdder, "StarAdder"}}};
};

namespace {

// The initial values are what a row keeps for fields its JSON leaves out. The tests also build
// rows as TestBoosterRow{type, price}, so these two members must stay first and in this order.
struct TestBoosterRow {
    TestBoosterKind type = TestBoosterKind::Freeze;
    int price = 0;
    float weight = 1.0f;
    bool enable = true;
    std::string sprite;
    std::vector<int> levels;
    int64_t stock = 0;
    uint64_t serial = 0;
};

// The type of the member picks the conversion and its range: price must fit an int, stock an
// int64_t and serial a uint64_t. A new column needs a member in the row and a line here.
void ReadConfigRow(molvane::ConfigRowReader& reader, TestBoosterRow& row) {
    reader.Enum("type", row.type);
    reader.Field("price", row.price);
    reader.Field("weight", row.weight);
    reader.Field("enable", row.enable);
    reader.Field("sprite", row.sprite);
    reader.Field("levels", row.levels);
    reader.Field("stock", row.stock);
    reader.Field("serial", row.serial);
}

// A table as the game's tables are written: rows from the base, an index built by Init.
class TestBoosterConfigSO : public molvane::GoogleSheetConfigSO<TestBoosterRow> {
public:
    // Call this after the rows are loaded or replaced, because GetBoosterData asks the index and
    // not _datas.
    void Init() {
        _index.Build(_datas, [](const TestBoosterRow& r) { return r.type; });
    }
    // Gives null for a key without a row and logs an error. The text passed along is the table
    // name that appears in that message.
    const TestBoosterRow* GetBoosterData(TestBoosterKind type) const {
        return _index.Get(type, "TestBoosterConfigSO");
    }

private:
    molvane::ConfigIndex<TestBoosterKind, TestBoosterRow> _index;
};

// LoadFromText uses this as the name of the source in its messages; the rows come from the text it
// is given.
constexpr const char* kSource = "Configs/TestBoosterConfig";

TEST(ConfigTable, ReadsRowsInFileOrderFromAnArray) {
    TestBoosterConfigSO table;
    // The first row uses JSON's own types and a name for the enum. The second gives the enum as a
    // number and the other values as texts, which must convert to the same field types.
    ASSERT_TRUE(table.LoadFromText(
        R"([{"type":"Strike","price":120,"sprite":"Boosters/strike","levels":[3,5]},
            {"type":0,"price":"80","enable":"false","weight":"0.5"}])",
        kSource));
    ASSERT_EQ(table.Datas().size(), 2u);
    EXPECT_EQ(table.Datas()[0].type, TestBoosterKind::Strike);
    EXPECT_EQ(table.Datas()[0].price, 120);
    EXPECT_EQ(table.Datas()[0].levels, (std::vector<int>{3, 5}));
    EXPECT_TRUE(table.Datas()[0].enable) << "a missing field keeps the row's default";
    // Sheet imports write every cell as a text.
    EXPECT_EQ(table.Datas()[1].type, TestBoosterKind::Freeze);
    EXPECT_EQ(table.Datas()[1].price, 80);
    EXPECT_FALSE(table.Datas()[1].enable);
    EXPECT_FLOAT_EQ(table.Datas()[1].weight, 0.5f);
}

TEST(ConfigTable, ReadsImportSettingsAndRowsFromAnObject) {
    TestBoosterConfigSO table;
    // In the object form the import settings stand beside the rows, which sit in the "_datas"
    // list.
    ASSERT_TRUE(table.LoadFromText(
        R"({"_sheetId":"sheet-1","_gridId":"42","_tsvCachePath":"","_jsonCachePath":"cache.json",
            "_datas":[{"type":"StarAdder","price":300}]})",
        kSource));
    EXPECT_EQ(table.SheetId(), "sheet-1");
    EXPECT_EQ(table.GridId(), "42");
    EXPECT_EQ(table.JsonCachePath(), "cache.json");
    ASSERT_EQ(table.Datas().size(), 1u);
    EXPECT_EQ(table.Datas()[0].type, TestBoosterKind::StarAdder);
}

TEST(ConfigTable, IndexKeepsTheLastRowOfAKey) {
    TestBoosterConfigSO table;
    ASSERT_TRUE(table.LoadFromText(
        R"([{"type":"Strike","price":1},{"type":"Freeze","price":2},{"type":"Strike","price":3}])", kSource));
    // Rows are indexed in file order, so the Strike row with price 3 replaces the one with price
    // 1. The index ends up with two keys for three rows.
    table.Init();
    ASSERT_NE(table.GetBoosterData(TestBoosterKind::Strike), nullptr);
    EXPECT_EQ(table.GetBoosterData(TestBoosterKind::Strike)->price, 3);
    EXPECT_EQ(table.GetBoosterData(TestBoosterKind::Freeze)->price, 2);
    EXPECT_EQ(table.Datas().size(), 3u) << "the rows themselves stay as authored";
}

TEST(ConfigTable, InitBuildsAFreshIndex) {
    TestBoosterConfigSO table;
    table.SetDatas({TestBoosterRow{TestBoosterKind::Strike, 5}});
    table.Init();
    table.SetDatas({TestBoosterRow{TestBoosterKind::Freeze, 6}});
    // The new rows hold no Strike, so a Build that merely added to the old index would still find
    // the row with price 5.
    table.Init();
    engine::LogCapture log;
    EXPECT_EQ(table.GetBoosterData(TestBoosterKind::Strike), nullptr);
    EXPECT_NE(table.GetBoosterData(TestBoosterKind::Freeze), nullptr);
}

TEST(ConfigTable, LookupWithoutRowNamesTableAndKey) {
    TestBoosterConfigSO table;
    ASSERT_TRUE(table.LoadFromText(R"([{"type":"Strike"}])", kSource));
    table.Init();
    engine::LogCapture log;
    EXPECT_EQ(table.GetBoosterData(TestBoosterKind::StarAdder), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    // The message shows the enum key by its number, 4, and not by the name StarAdder.
    EXPECT_EQ(log.Lines()[0].text, "[Config] TestBoosterConfigSO: no row with the key 4");
}

TEST(ConfigTable, TextKeysAreQuotedInMessages) {
    molvane::ConfigIndex<std::string, TestBoosterRow> index;
    // The key function returns the sprite, which a default row leaves unset. Such a row is still
    // indexed and can be found under that key.
    index.Build(std::vector<TestBoosterRow>{TestBoosterRow{}},
                [](const TestBoosterRow& r) { return r.sprite; });
    engine::LogCapture log;
    EXPECT_EQ(index.Get("blue", "ShelfConfigSO"), nullptr);
    EXPECT_TRUE(log.Contains("[Config] ShelfConfigSO: no row with the key \"blue\""));
    EXPECT_NE(index.Find(""), nullptr);
}

struct BadRowCase {
    const char* name;
    std::string rowJson;
    std::string expectedFragment;  // of the one error line
};

// Test names in listings show the case name, not the bytes of the case.
void PrintTo(const BadRowCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs the test below once for each entry of kBadRows.
class ConfigTableBadRows : public testing::TestWithParam<BadRowCase> {};

// The bad row sits between two good ones: it gives one error line naming the file, the row and
// the field, and the good rows still load.
TEST_P(ConfigTableBadRows, LogsOneLineAndLoadsTheRest) {
    const BadRowCase& c = GetParam();
    TestBoosterConfigSO table;
    engine::LogCapture log;
    // The case's JSON is joined in as the middle element. Rows are counted from 1, so the message
    // has to speak of row 2. A refused row does not make the load fail, hence the expected true.
    ASSERT_TRUE(table.LoadFromText(
        "[{\"type\":\"Freeze\",\"price\":1}," + c.rowJson + ",{\"type\":\"Strike\"}]", kSource));
    ASSERT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Lines()[1].text);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("[Config] Configs/TestBoosterConfig: row 2"), std::string::npos)
        << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(c.expectedFragment), std::string::npos) << log.Lines()[0].text;
    ASSERT_EQ(table.Datas().size(), 2u);
    EXPECT_EQ(table.Datas()[0].type, TestBoosterKind::Freeze);
    EXPECT_EQ(table.Datas()[1].type, TestBoosterKind::Strike);
    ASSERT_EQ(table.Refusals().size(), 1u);
    EXPECT_EQ(table.Refusals()[0].row, 2u);
    // The log line is the source, the refusal's own description and a fixed ending, so what
    // Refusals() reports and what is logged cannot drift apart.
    EXPECT_EQ(log.Lines()[0].text, "[Config] Configs/TestBoosterConfig: " + table.Refusals()[0].Describe() +
                                       "; the row is left out");
}

// The limits come from the field types. 3000000000 is above 2147483647, the largest int, and
// 4294967295 cut to 32 bits would turn into -1. 1e39 fits a double but not a float, whose largest
// value is about 3.4e38. Where the fragment is just the field name, the rest of the wording is
// left open.
const BadRowCase kBadRows[] = {
    {"TextInNumber", R"({"price":"abc"})", R"(field "price": expected a whole number)"},
    {"FractionInWholeNumber", R"({"price":"1.5"})", R"(field "price")"},
    {"FractionNumberInWholeNumber", R"({"price":2.5})", R"(field "price")"},
    {"WholeNumberOutOfRange", R"({"price":3000000000})", R"(field "price")"},
    {"TrailingTextAfterNumber", R"({"price":"12abc"})", R"(field "price")"},
    {"ObjectInText", R"({"sprite":{"a":1}})", R"(field "sprite": expected a text)"},
    {"WordInFlag", R"({"enable":"yes"})", R"(field "enable": expected true or false)"},
    {"UnknownEnumName", R"({"type":"Freez"})", R"(field "type": unknown value "Freez")"},
    {"UnknownEnumNumber", R"({"type":9})", R"(field "type": unknown value 9)"},
    {"ListOfTexts", R"({"levels":["a"]})", R"(field "levels": element 0)"},
    {"NotAList", R"({"levels":3})", R"(field "levels": expected a list)"},
    {"NotAnObject", R"(17)", "expected an object"},
    {"TwoBadFieldsGiveOneLine", R"({"price":"x","enable":"y"})", R"(field "price")"},
    // An unsigned JSON number above INT64_MAX must not wrap to a negative number.
    {"UnsignedAboveInt64", R"({"stock":18446744073709551615})", R"(field "stock": expected a whole number)"},
    {"UnsignedAboveInt32", R"({"price":4294967295})", R"(field "price")"},
    // 2^63 written as a float: (double)INT64_MAX rounds up to it, yet no int64 holds it.
    {"FloatTwoToThe63InInt64", R"({"stock":9223372036854775808.0})", R"(field "stock")"},
    {"FloatTwoToThe64InUint64", R"({"serial":18446744073709551616.0})", R"(field "serial")"},
    {"NegativeFloatInUint64", R"({"serial":-1.0})", R"(field "serial")"},
    {"FloatBeyondFloat", R"({"weight":1e39})", R"(field "weight": the number 1e+39 is out of range)"},
    {"TextBeyondFloat", R"({"weight":"1e39"})", R"(field "weight": the number "1e39" is out of range)"},
    {"NegativeFloatBeyondFloat", R"({"weight":-1e39})",
     R"(field "weight": the number -1e+39 is out of range)"},
    {"DeepValueShownShort", R"({"sprite":[[[[[[[[[[[["x"]]]]]]]]]]]]})",
     R"(field "sprite": expected a text, got [[[[[[[[[...]]]]]]]]])"},
};

// The case name becomes the end of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, ConfigTableBadRows, testing::ValuesIn(kBadRows),
                         [](const testing::TestParamInfo<BadRowCase>& info) { return info.param.name; });

TEST(ConfigTable, NumbersAtTheEdgesOfTheirFieldsFit) {
    TestBoosterConfigSO table;
    engine::LogCapture log;
    // These values sit at or just inside the limits that kBadRows goes past. -2^63 is accepted
    // even when written as a float, because a double holds it exactly and it is INT64_MIN; +2^63
    // is one more than INT64_MAX and is refused.
    ASSERT_TRUE(table.LoadFromText(
        R"([{"stock":-9223372036854775808.0,"serial":18446744073709551615,"weight":3.4e38,"price":"-2147483648"},
            {"stock":9223372036854775807,"serial":"18446744073709551615","weight":"-3.4e38"}])",
        kSource));
    // The text after << is evaluated only when the check fails, and then there is a first line to
    // show.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    ASSERT_EQ(table.Datas().size(), 2u);
    EXPECT_EQ(table.Datas()[0].stock, INT64_MIN);
    EXPECT_EQ(table.Datas()[0].serial, UINT64_MAX);
    EXPECT_EQ(table.Datas()[0].price, INT32_MIN);
    EXPECT_FLOAT_EQ(table.Datas()[0].weight, 3.4e38f);
    EXPECT_EQ(table.Datas()[1].stock, INT64_MAX);
    EXPECT_EQ(table.Datas()[1].serial, UINT64_MAX);
    EXPECT_FLOAT_EQ(table.Datas()[1].weight, -3.4e38f);
}

// Refusals name the line and column where the row begins.
TEST(ConfigTable, RowPositionsAreWhereEachRowBegins) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::pair<size_t, size_t>> rows;  // line, column
    };
    // Lines and columns count from 1. In "Array" the first row fills columns 2 to 8, a comma and a
    // space follow, and the 2 stands in column 11. The other cases make sure that "_datas" as a
    // value or inside a row starts no list, and that brackets, commas and escaped quotes within
    // texts are not taken for structure.
    const Case cases[] = {
        {"Array", "[{\"a\":1}, 2,\n  [3]\n]", {{1, 2}, {1, 11}, {2, 3}}},
        {"Empty", "[ ]", {}},
        {"RowsAfterSettings",
         "{\"_sheetId\": \"_datas\", \"x\": [9],\n \"_datas\": [\n  {\"_datas\": [1]},\n  {}]}",
         {{3, 3}, {4, 3}}},
        {"TextsWithBrackets", "[\"a,]\\\"[\", {\"k\": \"},{\"}]", {{1, 2}, {1, 12}}},
        {"ObjectWithoutRows", "{\"a\": [1, 2]}", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<size_t, size_t>> found;
        for (const auto& p : molvane::FindRowPositions(c.text)) found.emplace_back(p.line, p.column);
        EXPECT_EQ(found, c.rows) << c.name;
    }
    TestBoosterConfigSO table;
    engine::LogCapture log;
    ASSERT_TRUE(table.LoadFromText("{\"_datas\": [\n  {\"type\": 1},\n  {\"price\": \"x\"}]}", kSource));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "[Config] Configs/TestBoosterConfig: row 2, line 3, column 3, field \"price\": "
              "expected a whole number from -2147483648 to 2147483647, got \"x\"; the row is "
              "left out");
}

// Showing a value in a message walks only its first levels and characters.
TEST(ConfigTable, ShownValueOfAnyDepthIsShort) {
    // Writing such a value out in full would recurse once for each of its 100000 levels and could
    // exhaust the stack, so Shown has to stop early.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const auto value = nlohmann::ordered_json::parse(deep);
    const std::string shown = molvane::ConfigRowReader::Shown(value);
    EXPECT_EQ(shown.rfind("[[[[[[[[[...]", 0), 0u) << shown;
    EXPECT_LE(shown.size(), 64u);
    // A long text is cut without a closing quote: one quote, 59 letters and three dots make 63
    // characters, within the limit of 64 checked above.
    EXPECT_EQ(molvane::ConfigRowReader::Shown(nlohmann::ordered_json(std::string(100000, 'a'))),
              "\"" + std::string(59, 'a') + "...");
    // A value that is short and shallow enough is shown whole.
    EXPECT_EQ(molvane::ConfigRowReader::Shown(nlohmann::ordered_json::parse(R"({"a":[1,{"b":null}]})")),
              R"({"a":[1,{"b":null}]})");
}

TEST(ConfigTable, EnumsReadFromNamesInAnyCaseAndFromNumbers) {
    TestBoosterConfigSO table;
    // Letter case does not matter in names, and the space before the 1 is skipped before it is
    // read as a number.
    ASSERT_TRUE(table.LoadFromText(R"([{"type":"staradder"},{"type":" 1"}])", kSource));
    ASSERT_EQ(table.Datas().size(), 2u);
    EXPECT_EQ(table.Datas()[0].type, TestBoosterKind::StarAdder);
    EXPECT_EQ(table.Datas()[1].type, TestBoosterKind::Strike) << "a number written as a text";
}

struct BadFileCase {
    const char* name;
    std::string text;
    std::string expectedFragment;
};

// Test names in listings show the case name, not the bytes of the case.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs the test below once for each entry of kBadFiles.
class ConfigTableBadFiles : public testing::TestWithParam<BadFileCase> {};

TEST_P(ConfigTableBadFiles, LogsOneLineAndLoadsNoRows) {
    const BadFileCase& c = GetParam();
    TestBoosterConfigSO table;
    // The table starts with one row, so the check for no rows also shows that a failed load drops
    // what was there before.
    table.SetDatas({TestBoosterRow{}});
    engine::LogCapture log;
    EXPECT_FALSE(table.LoadFromText(c.text, kSource));
    EXPECT_TRUE(table.Datas().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(std::string("[Config] ") + kSource), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find(c.expectedFragment), std::string::npos) << log.Lines()[0].text;
}

const BadFileCase kBadFiles[] = {
    {"NotJson", R"([{"type":"Freeze",}])", "not valid JSON (parse error at line 1"},
    {"Empty", "", "not valid JSON"},
    {"ErrorOnLaterLine", "[\n{\"type\":1}\n{\"type\":2}]", "line 3"},
    {"ObjectWithoutRows", R"({"_sheetId":"x"})", R"(no "_datas" list of rows)"},
    {"RowsNotAList", R"({"_datas":{"type":1}})", "expected a list of rows"},
    {"NumberAtTop", "12", "expected a list of rows"},
    {"NestedFarTooDeep", std::string(100000, '[') + std::string(100000, ']'),
     "not valid JSON (nested deeper than 16 levels at line 1, column 17)"},
    {"NestedTooDeepInARow", "[\n{\"levels\":" + std::string(15, '[') + std::string(15, ']') + "}]",
     "nested deeper than 16 levels at line 2, column 25"},
};

INSTANTIATE_TEST_SUITE_P(All, ConfigTableBadFiles, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

}  // namespace

namespace {

// A table file under the data folder, read through the resource layer.
TEST(ConfigTableFile, LoadsFromTheDataFolder) {
    // The data root is shared by the whole program, so the old one is kept here and put back at
    // the end.
    const std::filesystem::path previous = engine::Resources::DataRoot();
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("shelfwise-configtable-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Configs");
    // The stream is a temporary, so it is closed and its content written by the end of this
    // statement, before Load reads the file. Load is given the path without ".json".
    std::ofstream(root / "Configs" / "TestBoosterConfig.json") << R"([{"type":"Strike","price":"40"}])";
    engine::Resources::SetDataRoot(root);

    TestBoosterConfigSO table;
    EXPECT_TRUE(table.Load("Configs/TestBoosterConfig"));
    ASSERT_EQ(table.Datas().size(), 1u);
    EXPECT_EQ(table.Datas()[0].price, 40);

    // Opened only now, so that the count below covers the failed load alone. That load must also
    // clear the row read just before.
    engine::LogCapture log;
    EXPECT_FALSE(table.Load("Configs/NoSuchTable"));
    EXPECT_TRUE(table.Datas().empty());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Configs/NoSuchTable"));

    engine::Resources::SetDataRoot(previous);
    std::filesystem::remove_all(root);
}

}  // namespace
