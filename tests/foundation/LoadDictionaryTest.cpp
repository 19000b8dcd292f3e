/*
 * Checks how LoadDictionary turns ordered key and value pairs into JSON text and back. Text
 * written by ToJson is compared with the JSON library's own output and then fed to FromJson, so
 * both directions are held to one format. Further tests fix the order of entries and which inputs
 * are refused or skipped.
 */
#include "foundation/molvane/save/LoadDictionary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using molvane::LoadDictionary;

namespace {

// The file's text must be what the JSON library itself writes for the three lists, for any text a
// module may hold, so that any reader takes it back.
TEST(LoadDictionaryTest, TextIsTheLibrarysCompactFormForEveryKindOfValue) {
    const std::string values[] = {
        "",
        R"({"name":"Mai \"Q\" \\ x","n":1})",
        std::string("nul\0byte", 8),
        "tab\tnew\nline\rback\bfeed\f\x01\x1f\x7f",
        "ü é 漢字 🙂",
        "broken \xC3 here \xED\xA0\x80 and \xF4\x90\x80\x80 and \xC0\xAF end",  // invalid UTF-8
    };
    LoadDictionary dict;
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    int i = 0;
    for (const std::string& value : values) {
        const std::string key = "Key" + std::to_string(i++);
        dict.Set(key, value);
        keys.push_back(key);
        list.push_back(value);
    }
    dict.Set("Nothing", std::nullopt);
    keys.push_back("Nothing");
    list.push_back(nullptr);
    nlohmann::ordered_json reference = {{"_keyValues", keys}, {"_keys", keys}, {"_values", list}};
    const std::string text = dict.ToJson();
    // Compact, with non-ASCII text left as it is; the replace handler turns invalid UTF-8 into
    // U+FFFD, where the default one would throw.
    EXPECT_EQ(text, reference.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));

    auto back = LoadDictionary::FromJson(text);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->Count(), dict.Count());
    // Stops before the last value, Key5, whose broken bytes were replaced on writing and so cannot
    // come back equal.
    for (size_t k = 0; k + 1 < std::size(values); ++k)
        EXPECT_EQ(*back->Find("Key" + std::to_string(k)), values[k]);
    EXPECT_NE(back->Find("Key5")->find("\xEF\xBF\xBD"), std::string::npos);  // replacement character
    EXPECT_TRUE(back->Contains("Nothing"));
    // Find gives null for a key held without a value, so only Contains tells it from an absent
    // key.
    EXPECT_EQ(back->Find("Nothing"), nullptr);
}

TEST(LoadDictionaryTest, SetKeepsTheFirstPlaceOfAKey) {
    LoadDictionary dict;
    dict.Set("B", "1");
    dict.Set("A", "2");
    dict.Set("B", "3");
    ASSERT_EQ(dict.Count(), 2u);
    EXPECT_EQ(dict.Entries()[0].first, "B");
    EXPECT_EQ(*dict.Entries()[0].second, "3");
    EXPECT_EQ(dict.ToJson(), R"({"_keyValues":["B","A"],"_keys":["B","A"],"_values":["3","2"]})");
}

TEST(LoadDictionaryTest, ReadingRefusesWhatIsNoDictionary) {
    for (const char* text :
         {"", "{", "[]", "7", R"({"_keys":{},"_values":[]})", R"({"_keys":[],"_values":"x"})"})
        EXPECT_FALSE(LoadDictionary::FromJson(text).has_value()) << text;
    // A key that is not a string is dropped with its value; "A" at index 1 still pairs with "y".
    auto skipped = LoadDictionary::FromJson(R"({"_keys":[1,"A",null],"_values":["x","y","z"]})");
    ASSERT_TRUE(skipped.has_value());
    EXPECT_EQ(skipped->Count(), 1u);
    EXPECT_EQ(*skipped->Find("A"), "y");
}

}  // namespace
