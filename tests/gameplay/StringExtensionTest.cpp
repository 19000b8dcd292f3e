/*
 * Checks the string helpers for empty tests, prefixes, splitting, counting, rich text tags and
 * changes between title and dashed form. The larger tests loop over a table of inputs and expected
 * results with EXPECT, so one failing row does not hide the rows after it. The tests share no
 * state and can run in any order.
 */
#include "gameplay/core/StringExtension.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Covers three argument types: a string, a C string and a pointer to a string. A null pointer of
// either kind counts as empty, while a single space counts as text.
TEST(GameStringExtension, IsNullOrEmpty) {
    const std::string empty;
    const std::string text = "x";
    const char* none = nullptr;
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(empty));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(text));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(none));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(" "));
    // The cast says which pointer type is meant, as a bare nullptr would not.
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(&text));
}

// Comparison is case-sensitive, and an empty list equals nothing. A prefix counts only at position
// 0, so "STRING_" later in the text fails, while an empty prefix fits any text.
TEST(GameStringExtension, AnyEqualAndContainsFormatInFront) {
    EXPECT_TRUE(StringExtension::AnyEqual("b", {"a", "b"}));
    EXPECT_FALSE(StringExtension::AnyEqual("B", {"a", "b"}));
    EXPECT_FALSE(StringExtension::AnyEqual("a", {}));
    EXPECT_TRUE(StringExtension::ContainsFormatInFront("STRING_Title", "STRING_"));
    EXPECT_FALSE(StringExtension::ContainsFormatInFront("Title_STRING_", "STRING_"));
    EXPECT_TRUE(StringExtension::ContainsFormatInFront("x", ""));
}

// Each separator found ends a part, so four commas in ",a,,b," give five parts, and empty text
// gives one empty part, not none. The scan runs from the left: in "a:::b" the first two colons are
// the separator and the third stays in ":b". An empty separator leaves the text whole.
TEST(GameStringExtension, SplitKeepsEmptyParts) {
    struct Case {
        std::string text, separator;
        Strings expected;
    };
    for (const Case& c : std::vector<Case>{{"a,b,c", ",", {"a", "b", "c"}},
                                           {",a,,b,", ",", {"", "a", "", "b", ""}},
                                           {"", ",", {""}},
                                           {"a::b", "::", {"a", "b"}},
                                           {"a:::b", "::", {"a", ":b"}},
                                           {"abc", "", {"abc"}}})
        EXPECT_EQ(StringExtension::Split(c.text, c.separator), c.expected) << c.text << " by " << c.separator;
}

// After a find the search moves on by one character, not by the length of the find: "aa" is in
// "aaa" at 0 and 1, so the count is 2. Several search strings are summed: "abcabc" has two "a" and
// two "bc", which makes 4.
TEST(GameStringExtension, CountOfCountsOverlappingFinds) {
    struct Case {
        std::string text;
        Strings search;
        int expected;
    };
    for (const Case& c : std::vector<Case>{{"aaa", {"aa"}, 2},
                                           {"aaaa", {"aa"}, 3},
                                           {"abcabc", {"a", "bc"}, 4},
                                           {"abc", {"x"}, 0},
                                           {"", {"a"}, 0},
                                           {"abc", {}, 0}})
        EXPECT_EQ(StringExtension::CountOf(c.text, c.search), c.expected) << c.text;
    // The empty string is refused even when it comes after a valid one.
    EXPECT_THROW(StringExtension::CountOf("abc", {"a", ""}), std::invalid_argument);
}

// The helpers run while the table is being built; the loop only compares the finished strings.
TEST(GameStringExtension, RichTextWrappers) {
    struct Case {
        std::string actual, expected;
    };
    for (const Case& c :
         std::vector<Case>{{StringExtension::Coloring("5", "#FF0000"), "<color=#FF0000>5</color>"},
                           {StringExtension::Red("x"), "<color=red>x</color>"},
                           {StringExtension::Green("x"), "<color=green>x</color>"},
                           {StringExtension::Blue("x"), "<color=blue>x</color>"},
                           {StringExtension::Resize("x", 20), "<size=20>x</size>"},
                           {StringExtension::Medium("x"), "<size=11>x</size>"},
                           {StringExtension::Small("x"), "<size=9>x</size>"},
                           {StringExtension::Large("x"), "<size=16>x</size>"},
                           {StringExtension::Bold("x"), "<b>x</b>"},
                           {StringExtension::Italic("x"), "<i>x</i>"}})
        EXPECT_EQ(c.actual, c.expected);
}

// Formal raises the first letter of each part and leaves the others as they are, so "mIxed"
// becomes "MIxed". Hyphens and spaces both separate, and the parts are joined with a space.
TEST(GameStringExtension, FormalAndDash) {
    struct Case {
        std::string formalIn, formalOut;
    };
    for (const Case& c : std::vector<Case>{{"big-box", "Big Box"},
                                           {"big box", "Big Box"},
                                           {"mIxed-CASE word", "MIxed CASE Word"},
                                           {"a--b", "A  B"},  // empty parts stay empty
                                           {"", ""}})
        EXPECT_EQ(StringExtension::Formal(c.formalIn), c.formalOut) << c.formalIn;

    // Dash lowers every letter, so it does not undo Formal exactly: "CASE" would come back as
    // "case". Each space gives its own dash, so two spaces give two.
    struct DashCase {
        std::string in, out;
    };
    for (const DashCase& c : std::vector<DashCase>{
             {"Big Box", "big-box"}, {"ONE two Three", "one-two-three"}, {"Solo", "solo"}, {"a  b", "a--b"}})
        EXPECT_EQ(StringExtension::Dash(c.in), c.out) << c.in;
}

}  // namespace
