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

TEST_P(TextFormatCases, FormatsLikeTheCompositeFormat) {
    const FormatCase& c = GetParam();
    std::string error;
    auto result = TextFormat::Format(c.format, c.args, &error);
    if (c.expected) {
        ASSERT_TRUE(result.has_value()) << c.format << ": " << error;
        EXPECT_EQ(*result, *c.expected) << c.format;
    } else {
        EXPECT_FALSE(result.has_value()) << c.format << " gave \"" << result.value_or("") << "\"";
        EXPECT_FALSE(error.empty()) << "a refused format says why";
    }
}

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
};

INSTANTIATE_TEST_SUITE_P(All, TextFormatCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST(TextFormatLength, CountsUtf16Units) {
    EXPECT_EQ(TextFormat::Utf16Length("abc"), 3u);
    EXPECT_EQ(TextFormat::Utf16Length("\xC3\xA9t\xC3\xA9"), 3u);  // été
    EXPECT_EQ(TextFormat::Utf16Length("\xE2\x82\xAC"), 1u);       // euro sign
    EXPECT_EQ(TextFormat::Utf16Length("\xF0\x9F\xA5\xAB"), 2u);   // canned food emoji
}

}  // namespace
