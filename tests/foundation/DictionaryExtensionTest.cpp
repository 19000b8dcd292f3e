/*
 * Checks lookups that go from a value back to its keys, on several kinds of containers. The search
 * walks the container in its own order, so the same entries can give a different first key in a
 * vector, a std::map or nlohmann's ordered_map.
 */
#include "foundation/molvane/DictionaryExtension.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace {

using molvane::DictionaryExtension;

TEST(DictionaryExtension, TryGetKeyByValueYieldsTheFirstKeyInOrder) {
    const std::vector<std::pair<std::string, int>> ordered = {{"z", 1}, {"b", 2}, {"a", 2}};
    std::string key = "stale";
    EXPECT_TRUE(DictionaryExtension::TryGetKeyByValue(ordered, 2, key));
    EXPECT_EQ(key, "b") << "insertion order, not key order";

    // Sorting puts "a" before "b", and both hold 2, so the first match changes.
    const std::map<std::string, int> sorted(ordered.begin(), ordered.end());
    EXPECT_TRUE(DictionaryExtension::TryGetKeyByValue(sorted, 2, key));
    EXPECT_EQ(key, "a") << "a std::map walks in key order";

    // Keeps entries in the order they were added, so "q" comes before "p".
    nlohmann::ordered_map<std::string, int> json;
    json["q"] = 5;
    json["p"] = 5;
    EXPECT_TRUE(DictionaryExtension::TryGetKeyByValue(json, 5, key));
    EXPECT_EQ(key, "q");
}

TEST(DictionaryExtension, TryGetKeyByValueMissingGivesDefaultKey) {
    const std::vector<std::pair<int, std::string>> map = {{4, "x"}};
    int key = 99;
    EXPECT_FALSE(DictionaryExtension::TryGetKeyByValue(map, std::string("y"), key));
    // A failed search overwrites the key with its default value; the 99 from before does not
    // survive.
    EXPECT_EQ(key, 0);
}

TEST(DictionaryExtension, ViewsCompareByIdentity) {
    struct View {
        int id;
    };
    // Both views hold the id 1 but are separate objects. The map stores pointers, so the search
    // compares addresses and finds key 20; comparing contents would stop at 10.
    View a{1}, b{1};
    const std::vector<std::pair<int, View*>> registry = {{10, &a}, {20, &b}};
    int key = 0;
    EXPECT_TRUE(DictionaryExtension::TryGetKeyByValue(registry, &b, key));
    EXPECT_EQ(key, 20);
}

TEST(DictionaryExtension, GetKeysByValueKeepsOrder) {
    const std::vector<std::pair<std::string, int>> map = {{"c", 1}, {"a", 2}, {"b", 1}};
    EXPECT_EQ(DictionaryExtension::GetKeysByValue(map, 1), (std::vector<std::string>{"c", "b"}));
    EXPECT_TRUE(DictionaryExtension::GetKeysByValue(map, 3).empty());
}

TEST(DictionaryExtension, IsNullOrEmpty) {
    // The pointer has a full type because the null case must be called with a map type, which a
    // bare nullptr does not carry.
    const std::map<int, int>* none = nullptr;
    const std::map<int, int> empty;
    const std::map<int, int> one = {{1, 1}};
    EXPECT_TRUE(DictionaryExtension::IsNullOrEmpty(none));
    EXPECT_TRUE(DictionaryExtension::IsNullOrEmpty(&empty));
    EXPECT_FALSE(DictionaryExtension::IsNullOrEmpty(&one));
}

}  // namespace
