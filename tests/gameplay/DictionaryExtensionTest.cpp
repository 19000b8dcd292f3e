/*
 * Checks one lookup that returns the value of a key or a given default. It must work alike on
 * sorted and hashed maps, on plain lists of pairs and on the JSON library's ordered map, and it
 * also accepts a pointer to a dictionary that may be null.
 */
#include "gameplay/core/DictionaryExtension.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

TEST(GameDictionaryExtension, GetValueOrDefaultOverEveryMapKind) {
    const std::map<std::string, int> sorted = {{"a", 1}};
    const std::unordered_map<int, std::string> hashed = {{3, "three"}};
    // A list of pairs does not keep keys unique, so "x" is here twice with different values to
    // show which one is found.
    const std::vector<std::pair<std::string, int>> ordered = {{"x", 7}, {"x", 8}};
    nlohmann::ordered_map<std::string, int> json;
    json["k"] = 4;

    EXPECT_EQ(DictionaryExtension::GetValueOrDefault(sorted, "a", -1), 1);
    EXPECT_EQ(DictionaryExtension::GetValueOrDefault(sorted, "b", -1), -1);
    EXPECT_EQ(DictionaryExtension::GetValueOrDefault(hashed, 3, "none"), "three");
    EXPECT_EQ(DictionaryExtension::GetValueOrDefault(hashed, 4, "none"), "none");
    EXPECT_EQ(DictionaryExtension::GetValueOrDefault(ordered, "x", 0), 7) << "the first entry with the key";
    EXPECT_EQ(DictionaryExtension::GetValueOrDefault(ordered, "y", 0), 0);
    EXPECT_EQ(DictionaryExtension::GetValueOrDefault(json, "k", 0), 4);
}

TEST(GameDictionaryExtension, AbsentDictionaryGivesTheDefault) {
    // The pointer needs its full type, because the key and value types are deduced from it.
    const std::map<int, int>* none = nullptr;
    EXPECT_EQ(DictionaryExtension::GetValueOrDefault(none, 1, 42), 42);
    const std::map<int, int> one = {{1, 5}};
    EXPECT_EQ(DictionaryExtension::GetValueOrDefault(&one, 1, 42), 5);
}

}  // namespace
