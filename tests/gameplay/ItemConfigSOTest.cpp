/*
 * Loads item tables from JSON text and checks what the table then holds, refuses and logs. A load
 * turns each readable row into an ItemData record, which the lookups by id and by skin hand out as
 * pointers. A row that cannot be read is left out and kept as a refusal with one error line, while
 * the load itself still succeeds; text that is not JSON fails the whole load. Each LogCapture is
 * made before the load, so that the load's messages are caught.
 */
#include "gameplay/core/ItemConfigSO.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// Joins the id and name of each row, so that one comparison covers order, repeats and which
// version of a row came back. The pointers must not be null.
std::vector<std::string> Ids(const std::vector<const ItemData*>& rows) {
    std::vector<std::string> ids;
    for (const auto* row : rows) ids.push_back(row->id + "/" + row->name);
    return ids;
}

TEST(ItemConfigSO, ReadsRowsAndLooksThemUp) {
    ItemConfigSO table;
    engine::LogCapture log;
    ASSERT_TRUE(table.LoadFromText(R"([
      {"id": "1", "name": "Apple", "spritePath": "Items/item_01", "unknownSpritePath": "Items/item_01_unknown",
       "skins": [3, 5], "skinsDataString": "3|5"},
      {"id": 2, "name": "Pear"},
      {"id": "3", "name": "Plum", "skins": [5, 5]}
    ])",
                                   "Configs/ItemConfig"));
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(table.Datas().size(), 3u);
    const ItemData* apple = table.GetItemData("1");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->spritePath, "Items/item_01");
    EXPECT_EQ(apple->unknownSpritePath, "Items/item_01_unknown");
    EXPECT_EQ(apple->skins, (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(apple->skinsDataString, "3|5");
    ASSERT_NE(table.GetItemData("2"), nullptr) << "a number id is read as its text";
    EXPECT_EQ(table.GetItemData("4"), nullptr);
    // Ids are compared as text, so "01" does not find item 1, while HasItem below takes a number.
    EXPECT_EQ(table.GetItemData("01"), nullptr);
    EXPECT_TRUE(table.HasItem(3));
    EXPECT_FALSE(table.HasItem(0));
    EXPECT_FALSE(table.HasItem(-1));
    // A row is given once for each time the skin stands in its list, in row order: Plum lists 5
    // twice and so comes back twice.
    EXPECT_EQ(Ids(table.GetItemCanUseSkin("5")), (std::vector<std::string>{"1/Apple", "3/Plum", "3/Plum"}));
    EXPECT_EQ(Ids(table.GetItemCanUseSkin("3")), (std::vector<std::string>{"1/Apple"}));
    EXPECT_TRUE(table.GetItemCanUseSkin("7").empty());
}

TEST(ItemConfigSO, LaterRowOfAnIdReplacesTheEarlierInPlace) {
    ItemConfigSO table;
    engine::LogCapture log;
    // An object with a "_datas" list is read like the bare list in the test above.
    ASSERT_TRUE(table.LoadFromText(R"({"_datas": [
      {"id": "4", "name": "Old", "skins": [1]}, {"id": "6", "name": "Six", "skins": [1]},
      {"id": "4", "name": "New", "skins": [1]}]})",
                                   "t"));
    EXPECT_EQ(table.GetItemData("4")->name, "New");
    EXPECT_EQ(table.ItemIds(), (std::vector<std::string>{"4", "6"}));
    // The replaced row must leave the skin lookup too, or item 4 would be listed twice for skin 1.
    EXPECT_EQ(Ids(table.GetItemCanUseSkin("1")), (std::vector<std::string>{"4/New", "6/Six"}));
    EXPECT_TRUE(log.Contains("[Config] t: item id \"4\" appears again; the later row is used"));
}

TEST(ItemConfigSO, RefusesRowsItCannotRead) {
    struct Case {
        const char* row;
        const char* log;
    };
    // The sound first row and its separator take 14 characters, so the row under test starts at
    // column 15. The id follows the row number in parentheses only when it could be read as text,
    // even if its value is then refused.
    const Case cases[] = {
        {R"({"name": "No id"})", "row 2, line 1, column 15, field \"id\": missing"},
        {R"({"id": "0"})",
         "row 2 (id \"0\"), line 1, column 15, field \"id\": \"0\" is not a whole number from 1 to "
         "2147483647"},
        {R"({"id": "-3"})",
         "row 2 (id \"-3\"), line 1, column 15, field \"id\": \"-3\" is not a whole number"},
        {R"({"id": "apple"})",
         "row 2 (id \"apple\"), line 1, column 15, field \"id\": \"apple\" is not a whole number"},
        {R"({"id": "99999999999"})", "is not a whole number from 1 to 2147483647"},
        {R"({"id": 18446744073709551615})",
         "\"18446744073709551615\" is not a whole number from 1 to 2147483647"},
        {R"({"id": 1.5})",
         "row 2 (id \"1.5\"), line 1, column 15, field \"id\": \"1.5\" is not a whole number"},
        {R"({"id": true})", "row 2, line 1, column 15, field \"id\": expected a text, got true"},
        {R"({"id": "5", "spritePath": {}})",
         "row 2 (id \"5\"), line 1, column 15, field \"spritePath\": expected a text, got {}"},
        {R"({"id": "5", "skins": "1|2"})", "field \"skins\": expected a list, got \"1|2\""},
        {R"({"id": "5", "skins": [1, "x"]})", "field \"skins\": element 1: cannot read \"x\""},
        {R"({"id": "5", "skins": [4294967296]})", "field \"skins\": element 0: cannot read 4294967296"},
        {R"([1])", "row 2, line 1, column 15: expected an object with the row's fields, got [1]"},
    };
    for (const auto& c : cases) {
        ItemConfigSO table;
        engine::LogCapture log;
        ASSERT_TRUE(table.LoadFromText(std::string(R"([{"id": "1"}, )") + c.row + "]", "Items.json"))
            << c.row;
        EXPECT_EQ(table.Datas().size(), 1u) << c.row;
        ASSERT_EQ(table.Refusals().size(), 1u) << c.row;
        EXPECT_EQ(table.Refusals()[0].row, 2u);
        ASSERT_EQ(log.Lines().size(), 1u) << c.row;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        // rfind from position 0 can match only at the very start, so this checks the prefix; the
        // next line finds the case's own fragment at any position.
        EXPECT_EQ(log.Lines()[0].text.rfind("[Config] Items.json: row 2", 0), 0u) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.log), std::string::npos) << log.Lines()[0].text;
    }
}

TEST(ItemConfigSO, TextThatIsNoTableLeavesItEmpty) {
    ItemConfigSO table;
    engine::LogCapture log;
    EXPECT_FALSE(table.LoadFromText("{oops", "Items.json"));
    EXPECT_TRUE(log.Contains("[Config] Items.json: not valid JSON (parse error at line 1, column 2"));
    EXPECT_TRUE(table.Datas().empty());
    EXPECT_EQ(table.GetItemData("1"), nullptr);
}

}  // namespace
