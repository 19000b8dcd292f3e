#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "foundation/molvane/save/EnumKeyedMap.h"

using molvane::TextKeyedMap;

namespace {

std::vector<std::pair<std::string, int>> EntriesOf(const TextKeyedMap<int>& map) {
    return {map.Entries().begin(), map.Entries().end()};
}

// Keys are found through an index beside the ordered entries; every change keeps the two agreeing.
TEST(TextKeyedMapTest, SetFindAndEraseKeepOrderAndFindEveryKey) {
    TextKeyedMap<int> map;
    for (const char* key : {"c", "a", "d", "b", "e"}) map.Set(key, static_cast<int>(map.Entries().size()));
    map.Set("a", 10);  // replaced in place
    EXPECT_TRUE(map.Erase("d"));
    EXPECT_FALSE(map.Erase("d"));
    EXPECT_TRUE(map.Erase("c"));  // the first
    map.Set("d", 20);             // back, now last
    const std::vector<std::pair<std::string, int>> expected = {{"a", 10}, {"b", 3}, {"e", 4}, {"d", 20}};
    EXPECT_EQ(EntriesOf(map), expected);
    for (const auto& [key, value] : expected) {
        ASSERT_NE(map.Find(key), nullptr) << key;
        EXPECT_EQ(*map.Find(key), value) << key;
    }
    EXPECT_EQ(map.Find("c"), nullptr);
    map.Set("e", 30);
    EXPECT_EQ(map.Entries()[2], (std::pair<std::string, int>{"e", 30}));

    TextKeyedMap<int> copy = map;
    EXPECT_EQ(copy, map);
    copy.Erase("a");
    EXPECT_NE(copy, map);
    EXPECT_EQ(*copy.Find("d"), 20);

    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_EQ(map.Find("a"), nullptr);
    map.Set("a", 1);
    EXPECT_EQ(EntriesOf(map), (std::vector<std::pair<std::string, int>>{{"a", 1}}));
}

// Written and read back as an object in the entries' order, for both kinds of JSON value.
TEST(TextKeyedMapTest, RoundTripsThroughJsonInOrder) {
    TextKeyedMap<int> map;
    for (int i = 300; i > 0; --i) map.Set("k" + std::to_string(i), i);
    const nlohmann::ordered_json ordered = map;
    ASSERT_EQ(ordered.size(), 300u);
    EXPECT_EQ(ordered.begin().key(), "k300");
    EXPECT_EQ(ordered["k7"], 7);
    EXPECT_EQ(ordered.get<TextKeyedMap<int>>(), map);
    const nlohmann::json sorted = map;
    EXPECT_EQ(sorted.size(), 300u);
    EXPECT_EQ(sorted["k7"], 7);
}

}  // namespace
