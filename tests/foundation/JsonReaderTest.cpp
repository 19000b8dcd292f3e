/*
 * Checks how JSON text is read and how typed members are taken from it. Parse gives a value or
 * nothing, with the reason in an optional error text, and refuses nesting deeper than 64 levels.
 * Get then reads a member only if its type and range fit the type asked for. The last part
 * compares the ordered result with nlohmann's own parser, including repeated names, and ends with
 * an object of 5000 members.
 */
#include "foundation/molvane/json/JsonReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

using molvane::JsonReader;

namespace {

struct ParseCase {
    const char* name;
    std::string text;
    bool readable;
    std::string error;  // the start of the reason given
};

// Deep enough that a reader using one stack frame per level would risk running out of stack, so
// the limit has to act before the nesting is followed down.
const std::string kDeepArrays = std::string(120000, '[') + std::string(120000, ']');

class JsonReaderParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(JsonReaderParseTest, ReadsOrRefusesWithAReason) {
    const ParseCase& c = GetParam();
    std::string error;
    const auto value = JsonReader::Parse(c.text, &error);
    EXPECT_EQ(value.has_value(), c.readable);
    // Only the start is compared, over the length of the expected text. Cases can thus leave out
    // the parser's wording, and an empty expectation matches whatever was reported.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonReaderParseTest,
    ::testing::Values(ParseCase{"Object", R"({"a":[1,{"b":2}]})", true, ""},
                      ParseCase{"AtTheLimit", std::string(64, '[') + std::string(64, ']'), true, ""},
                      ParseCase{"OneBeyondTheLimit", std::string(65, '[') + std::string(65, ']'), false,
                                "nested deeper than 64 levels at line 1, column 65"},
                      ParseCase{"FarTooDeep", kDeepArrays, false, "nested deeper than 64 levels"},
                      ParseCase{"DeepObjectsOnALaterLine", "{\"a\":\n" + std::string(70, '{'), false,
                                "nested deeper than 64 levels at line 2, column 64"},
                      // Brackets inside texts (escaped quotes included) open nothing.
                      ParseCase{"BracketsInTexts",
                                "[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]", true,
                                ""},
                      ParseCase{"CutOff", R"({"stage":4)", false, "parse error at line 1, column 11"},
                      ParseCase{"Empty", "", false, "parse error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonReaderTest, ParseObjectRefusesOtherValues) {
    std::string error;
    EXPECT_FALSE(JsonReader::ParseObject("[1]", &error));
    EXPECT_EQ(error, "not a JSON object");
    EXPECT_TRUE(JsonReader::ParseObject<nlohmann::json>(R"({"a":1})"));
}

// Members of answers are read with their types checked and numbers within the type's range.
TEST(JsonReaderTest, TypedMembersGiveNothingForAnotherTypeOrAnOutOfRangeNumber) {
    // The members are chosen around the limits of the types. 5000000000 is above the int32_t
    // maximum of 2147483647 but fits int64_t, and 1e20 and -1 lie on either side of the uint32_t
    // range.
    const auto answer = *JsonReader::Parse<nlohmann::json>(
        R"({"id":"P1","n":7,"big":1e20,"neg":-1,"half":2.5,"whole":3.0,"flag":true,"obj":{"x":1},"huge":5000000000})");
    EXPECT_EQ(JsonReader::Get<std::string>(answer, "id"), std::optional<std::string>("P1"));
    EXPECT_EQ(JsonReader::Get<std::string>(answer, "n"), std::nullopt);
    EXPECT_EQ(JsonReader::Get<std::string>(answer, "obj"), std::nullopt);
    EXPECT_EQ(JsonReader::Get<std::string>(answer, "missing"), std::nullopt);
    EXPECT_EQ(JsonReader::Get<uint32_t>(answer, "n"), std::optional<uint32_t>(7));
    EXPECT_EQ(JsonReader::Get<uint32_t>(answer, "big"), std::nullopt);
    EXPECT_EQ(JsonReader::Get<uint32_t>(answer, "neg"), std::nullopt);
    EXPECT_EQ(JsonReader::Get<int32_t>(answer, "huge"), std::nullopt);
    EXPECT_EQ(JsonReader::Get<int64_t>(answer, "huge"), std::optional<int64_t>(5000000000));
    EXPECT_EQ(JsonReader::Get<int32_t>(answer, "half"), std::nullopt);
    // A number written with a decimal point still counts as an integer when its fraction is zero,
    // so 3.0 is read and 2.5 is not.
    EXPECT_EQ(JsonReader::Get<int32_t>(answer, "whole"), std::optional<int32_t>(3));
    EXPECT_EQ(JsonReader::Get<bool>(answer, "flag"), std::optional<bool>(true));
    EXPECT_EQ(JsonReader::Get<bool>(answer, "n"), std::nullopt);
    EXPECT_EQ(JsonReader::Get<int32_t>(nlohmann::json::array(), "n"), std::nullopt) << "not an object";
}

}  // namespace

namespace {

struct OrderCase {
    const char* name;
    const char* text;
};

class JsonReaderOrderTest : public ::testing::TestWithParam<OrderCase> {};

// The reader builds ordered values its own way (linear in the members); each text reads exactly as
// nlohmann's own parse reads it: members in the text's order, a repeated name in its first place
// with its last value, at every level.
TEST_P(JsonReaderOrderTest, ReadsAsNlohmannsOwnParse) {
    const OrderCase& c = GetParam();
    const auto expected = nlohmann::ordered_json::parse(c.text);
    const auto value = JsonReader::Parse(c.text);
    ASSERT_TRUE(value);
    // The dump compares the member order as text and gives a readable difference on failure.
    EXPECT_EQ(value->dump(), expected.dump());
    EXPECT_EQ(*value, expected);
}

// In RepeatedName, b comes first and last, so the result is {"b":3,"a":2}: the place of the first,
// the value of the last. A repeated object is replaced and not merged, so RepeatedObjectReplaced
// keeps y as 3 and loses x. SameNameInSiblings repeats n across two objects, where the two must
// not affect each other.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonReaderOrderTest,
    ::testing::Values(OrderCase{"Scalar", "7"}, OrderCase{"Text", R"("a")"}, OrderCase{"EmptyObject", "{}"},
                      OrderCase{"NotSorted", R"({"z":1,"a":2,"m":3})"},
                      OrderCase{"RepeatedName", R"({"b":1,"a":2,"b":3})"},
                      OrderCase{"RepeatedThrice", R"({"a":1,"a":[2],"x":0,"a":{"c":3}})"},
                      OrderCase{"RepeatedObjectReplaced", R"({"a":{"x":1,"y":2},"a":{"y":3}})"},
                      OrderCase{"RepeatedInNested", R"([{"k":1,"j":2,"k":3},{"k":4}])"},
                      OrderCase{"SameNameInSiblings", R"({"a":{"n":1},"b":{"n":2,"m":0,"n":3}})"},
                      OrderCase{"EveryKind",
                                R"({"n":null,"t":true,"f":false,"i":-3,"u":18446744073709551615,)"
                                R"("d":2.5,"s":"x\u00e9","a":[[],{}],"o":{"":1}})"},
                      OrderCase{"EmptyName", R"({"":1,"a":2,"":3})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonReaderTest, ReadsAnObjectOfManyMembersInOrder) {
    std::string text = "{";
    // Names run downwards from k5000 to k1, so sorting them would change the order. Each member
    // leaves a comma behind it, which the repeated k4999 added below needs.
    for (int i = 5000; i > 0; --i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k4999\":0}";
    const auto value = JsonReader::Parse(text);
    ASSERT_TRUE(value);
    // 5001 members were written, but the repeated k4999 takes over its old place with the new
    // value 0. The count therefore stays 5000 and k1 is still the last member.
    ASSERT_EQ(value->size(), 5000u);
    EXPECT_EQ(value->begin().key(), "k5000");
    EXPECT_EQ((*value)["k4999"], 0);
    EXPECT_EQ(std::prev(value->end()).key(), "k1");
}

}  // namespace
