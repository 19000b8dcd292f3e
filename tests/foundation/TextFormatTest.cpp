/*
 * Pins a text formatter that follows .NET composite format strings: numbered placeholders with an
 * optional width and number format. A table of named cases runs through one parameterized test,
 * which expects either an exact text or a refusal with a reason. Separate tests check that the
 * size of the output stays bounded and that lengths are counted in UTF-16 units.
 */
#include "foundation/tessaro/localization/TextFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using tessaro::localization::FormatArg;
using tessaro::localization::TextFormat;

namespace {

struct FormatCase {
    const char* name;
    std::string format;
    std::vector<FormatArg> args;
    std::optional<std::string> expected;  // nothing: the text cannot be formatted
};

// Test names in listings show the case name, not the bytes of the case.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class TextFormatCases : public testing::TestWithParam<FormatCase> {};

// A case with an expected text must succeed and match byte for byte. A case without one must
// return nothing and also fill in error, so a refusal without a reason fails too.
TEST_P(TextFormatCases, FormatsLikeTheCompositeFormat) {
    const FormatCase& c = GetParam();
    std::string error;
    auto result = TextFormat::Format(c.format, c.args, &error);
    if (c.expected) {
        // ASSERT rather than EXPECT, because the next line dereferences the result.
        ASSERT_TRUE(result.has_value()) << c.format << ": " << error;
        EXPECT_EQ(*result, *c.expected) << c.format;
    } else {
        EXPECT_FALSE(result.has_value()) << c.format << " gave \"" << result.value_or("") << "\"";
        EXPECT_FALSE(error.empty()) << "a refused format says why";
    }
}

// The C++ type of each argument matters: 0.1f prints as 0.1, but the same value widened to double
// shows its further digits. The number format is applied before the width, so 7 in {0,4:00}
// becomes 07 and is then padded to four characters; a negative width pads on the right. A minus
// sign is not counted among the digits, so -7 with D3 gives -007. Percent formats scale by 100
// before rounding: 0.125 becomes 12.5 and then 13. Scaling 1e307 this way passes the largest
// double, hence the infinity rows.
const FormatCase kCases[] = {
    {"PlainArgument", "Level {0}", {5}, "Level 5"},
    {"TwoDigits", "{0:00}", {5}, "05"},
    {"TwoDigitsKeepsLongerNumbers", "{0:00}", {123}, "123"},
    {"TwoDigitsNegative", "{0:00}", {-5}, "-05"},
    {"ClockText", "{0:D2}:{1:D2}:{2:D2}", {1, 2, 30}, "01:02:30"},
    {"DaysAndHours", "{0}d {1}h", {2, 5}, "2d 5h"},
    {"DecimalPrecisionNegative", "{0:D3}", {-7}, "-007"},
    {"EscapedBraces", "{{0}} is {0}", {7}, "{0} is 7"},
    {"OnlyEscapes", "}}{{", {1}, "}{"},
    {"ArgumentsInAnyOrder", "{1} {0} {1}", {"a", "b"}, "b a b"},
    {"RightAligned", "[{0,5}]", {42}, "[   42]"},
    {"LeftAligned", "[{0,-5}]", {42}, "[42   ]"},
    {"AlignedWithFormat", "[{0,4:00}]", {7}, "[  07]"},
    {"WidthCountsCharactersNotBytes", "[{0,3}]", {"\xC3\xA9"}, "[  \xC3\xA9]"},
    {"GroupedWhole", "{0:N0}", {1234567}, "1,234,567"},
    {"GroupedDecimals", "{0:N2}", {1234.5}, "1,234.50"},
    {"FixedRounds", "{0:F1}", {2.26}, "2.3"},
    {"FixedOnWhole", "{0:F2}", {3}, "3.00"},
    {"HexUpper", "{0:X}", {255}, "FF"},
    {"HexLowerPadded", "{0:x4}", {255}, "00ff"},
    {"Percent", "{0:P0}", {0.25}, "25 %"},
    {"Exponent", "{0:E2}", {1234.5}, "1.23E+003"},
    {"ShortestDouble", "{0}", {1.5}, "1.5"},
    {"FloatArgument", "{0}", {0.25f}, "0.25"},
    // A float is written in the shortest form that reads back as the same float.
    {"FloatShortest", "{0}", {0.1f}, "0.1"},
    {"FloatShortestNegative", "{0}", {-3.3f}, "-3.3"},
    {"FloatRoundTrip", "{0:R}", {0.1f}, "0.1"},
    {"DoubleKeepsItsDigits", "{0}", {static_cast<double>(0.1f)}, "0.10000000149011612"},
    // Halves round away from zero; the exact binary value decides what is a half.
    {"CustomHalfUp", "{0:0}", {2.5}, "3"},
    {"CustomHalfUpNegative", "{0:0}", {-2.5}, "-3"},
    {"CustomBelowHalf", "{0:0}", {2.4999}, "2"},
    {"FixedHalfUp", "{0:F1}", {0.25}, "0.3"},
    {"FixedHalfOfFloat", "{0:F2}", {0.125f}, "0.13"},
    {"FixedJustBelowHalf", "{0:F2}", {2.675}, "2.67"},  // 2.67499999...
    {"FixedCarriesIntoNewDigit", "{0:F0}", {9.5}, "10"},
    {"GroupedCarries", "{0:N1}", {999.95}, "1,000.0"},
    {"PercentHalfUp", "{0:P0}", {0.125}, "13 %"},
    {"TinyValueManyDecimals", "{0:F20}", {1e-20}, "0.00000000000000000001"},
    {"HugeValueFixed", "{0:F0}", {1e22}, "10000000000000000000000"},
    // A value that scaling makes infinite is written as the infinity.
    {"PercentOfHugeIsInfinity", "{0:P}", {1e307}, "Infinity"},
    {"CustomPercentOfHugeIsInfinity", "{0:0%}", {-1e307}, "-Infinity"},
    {"Flag", "{0}", {true}, "True"},
    {"NothingIsEmpty", "<{0}>", {nullptr}, "<>"},
    {"TextIgnoresFormat", "{0:00}", {"ab"}, "ab"},
    {"CustomGrouping", "{0:#,##0.##}", {1234.5}, "1,234.5"},
    {"CustomFixedDecimals", "{0:0.00}", {3}, "3.00"},
    {"CustomOptionalDigitOfZero", "[{0:#}]", {0}, "[]"},
    {"CustomPercent", "{0:0%}", {0.5}, "50%"},
    {"CustomLiteralAround", "{0:'x'00}", {4}, "x04"},
    {"LargeUnsigned", "{0}", {18446744073709551615ull}, "18446744073709551615"},
    {"SmallestSigned", "{0:N0}", {INT64_MIN}, "-9,223,372,036,854,775,808"},
    {"CoinIconAndPrice", "Buy for {0}{1}?", {"<sprite index=0>", 1500}, "Buy for <sprite index=0>1500?"},
    // Texts that cannot be formatted: the caller keeps the unformatted text.
    {"UnclosedPlaceholder", "Level {0", {1}, std::nullopt},
    {"UnclosedAtEnd", "Level {", {1}, std::nullopt},
    {"UnclosedWithFormat", "{0:00", {1}, std::nullopt},
    {"LoneClosingBrace", "100} coins", {1}, std::nullopt},
    {"NameInsteadOfNumber", "{name}", {1}, std::nullopt},
    {"BlankBeforeNumber", "{ 0}", {1}, std::nullopt},
    {"NegativeIndex", "{-1}", {1}, std::nullopt},
    {"WidthMissing", "{0,}", {1}, std::nullopt},
    {"ArgumentNotPassed", "{0} of {1}", {1}, std::nullopt},
    {"HugeIndex", "{99999999999}", {1}, std::nullopt},
    {"WholeNumberFormatOnDouble", "{0:D2}", {1.5}, std::nullopt},
    {"UnknownStandardFormat", "{0:Q}", {1}, std::nullopt},
    {"UnclosedQuoteInPattern", "{0:'abc}", {1}, std::nullopt},
    {"BraceInsideFormat", "{0:0{}", {1}, std::nullopt},
    // Widths add up to a bounded text.
    {"WidthTooLarge", "{0,999999}", {1}, std::nullopt},
    {"WidthsAddUpTooFar", "{0,40000}{0,-40000}", {1}, std::nullopt},
};

// The case name becomes part of the GoogleTest name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, TextFormatCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// Joins count copies of piece; a count of 0 gives an empty text.
std::string Repeat(std::string_view piece, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += piece;
    return out;
}

TEST(TextFormatLimits, LongInputsStayBounded) {
    // Four kilobytes of wide placeholders would ask for 400 MB of blanks.
    EXPECT_FALSE(TextFormat::Format(Repeat("{0,999999}", 400), {1}).has_value());
    // Each width is modest here, but 400 times 200 asks for 80000 characters, so the limit has to
    // apply to the running total and not only to single placeholders.
    EXPECT_FALSE(TextFormat::Format(Repeat("{0,200}", 400), {1}).has_value());
    // 300 times 200 is 60000 characters and must still pass. With the refusal above, this places
    // the bound between 60000 and 80000.
    const auto wide = TextFormat::Format(Repeat("{0,200}", 300), {1});
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->size(), 60000u);
    // Many commas in a custom pattern still group once.
    const auto grouped = TextFormat::Format("{0:#" + std::string(60000, ',') + "0}", {1234567});
    ASSERT_TRUE(grouped.has_value());
    EXPECT_EQ(*grouped, "1,234,567");
}

// UTF-8 bytes and UTF-16 units differ: the accented letter takes two bytes and the euro sign
// three, but each is one unit. The emoji lies above U+FFFF and needs a surrogate pair, so its four
// bytes count as two.
TEST(TextFormatLength, CountsUtf16Units) {
    EXPECT_EQ(TextFormat::Utf16Length("abc"), 3u);
    EXPECT_EQ(TextFormat::Utf16Length("\xC3\xA9t\xC3\xA9"), 3u);  // été
    EXPECT_EQ(TextFormat::Utf16Length("\xE2\x82\xAC"), 1u);       // euro sign
    EXPECT_EQ(TextFormat::Utf16Length("\xF0\x9F\xA5\xAB"), 2u);   // canned food emoji
}

}  // namespace
