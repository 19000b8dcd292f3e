/*
 * Turns a format text and its arguments into UTF-8 text. Format walks the text once and gives each
 * placeholder's argument to FormatValue, which answers empty, text, flag and non-finite values
 * itself and sends the rest to FormatStandard or FormatCustom. Those two take most of their digits
 * from ToDigits, which keeps whole numbers exact and rounds doubles on their exact decimal digits;
 * the layout code then only places digits, signs and commas. A failure comes back as an empty
 * optional, with the reason stored in the caller's string if there is one. Nothing is kept between
 * calls.
 */
#include "foundation/tessaro/localization/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tessaro::localization {

namespace {

// Format tests this limit after each digit it reads, so the next step reaches at most 1000000 * 10
// + 9, which fits an int.
constexpr int kMaxArgumentIndex = 1000000;
// A single width may use the whole allowance of a text. Like the index limit it is tested per
// digit, which keeps the int from overflowing.
constexpr int kMaxAlignment = static_cast<int>(TextFormat::kMaxTotalWidth);

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Compares characters directly, so the answer depends on no locale and bytes above 127 are simply
// not digits.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number split into its decimal digits without sign: integer digits and fraction digits.
struct Digits {
    // Also set for -0.0 and for negative values that round to zero; Sign decides whether a minus
    // is written.
    bool negative = false;
    std::string integer;   // no leading zeros ("" for 0)
    std::string fraction;  // exactly as many digits as asked
};

// Zero becomes an empty string, so each caller decides whether a "0" is shown.
std::string StripLeadingZeros(std::string digits) {
    size_t i = 0;
    while (i < digits.size() && digits[i] == '0') ++i;
    return digits.substr(i);
}

std::string UnsignedText(uint64_t magnitude) {
    // The largest uint64_t has 20 digits, so the conversion cannot run out of room and its error
    // code needs no check.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    (void)ec;
    return std::string(buffer, end);
}

// Whole numbers beyond 2^53 can lose their last digits here, which is why ToDigits avoids this
// path for unscaled ones. Kinds that hold no number give 0.
double AsDouble(const FormatArg::Value& value) {
    if (const auto* i = std::get_if<int64_t>(&value)) return static_cast<double>(*i);
    if (const auto* u = std::get_if<uint64_t>(&value)) return static_cast<double>(*u);
    if (const auto* f = std::get_if<double>(&value)) return *f;
    return 0;
}

// Adds one unit in the last place of a digit string; true when it carried out of the first digit.
bool IncrementDigits(std::string& digits) {
    // Runs from the last digit back: "199" becomes "200" and returns false, "99" becomes "00" and
    // returns true. An empty string also returns true, so that rounding to no decimals carries
    // straight into the integer digits.
    for (size_t k = digits.size(); k-- > 0;) {
        if (digits[k] != '9') {
            ++digits[k];
            return false;
        }
        digits[k] = '0';
    }
    return true;
}

// The decimal digits of a finite double, rounded to `decimals` fraction digits. The rounding works on
// the exact binary value, and a value exactly halfway goes away from zero (2.5 -> 3, 0.25 -> 0.3).
Digits ExactDigits(double v, int decimals) {
    Digits d;
    d.negative = std::signbit(v);
    const double magnitude = std::fabs(v);
    int exponent = 0;
    // Gives the exponent for which magnitude = f * 2^exponent with f in [0.5, 1); the two size
    // calculations below rest on it.
    std::frexp(magnitude, &exponent);
    // A double m * 2^(exponent - 53) has at most 53 - exponent fraction digits, so printing that many
    // writes it exactly and nothing is rounded by the C library.
    const int exact = magnitude == 0 ? 0 : std::max(0, 53 - exponent);
    const int precision = std::max(exact, decimals);
    // 30103 / 100000 stands for log10(2). For 1500 the exponent is 11, so 11 * 30103 / 100000 = 3,
    // plus 2 gives 5 places for 4 digits.
    const size_t integerDigits = exponent > 0 ? static_cast<size_t>(exponent) * 30103 / 100000 + 2 : 2;
    // The extra 4 characters hold the point and the terminator that snprintf writes.
    std::string text(integerDigits + static_cast<size_t>(precision) + 4, '\0');
    const int written = std::snprintf(text.data(), text.size(), "%.*f", precision, magnitude);
    // snprintf returns the length without its terminator, or a negative number on failure; the
    // text is cut to what was really written.
    text.resize(written > 0 ? std::min(static_cast<size_t>(written), text.size() - 1) : 0);
    const size_t point = text.find('.');
    std::string integer = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (fraction.size() > static_cast<size_t>(decimals)) {
        // The digits are exact, so the first dropped one settles the rounding. 0.25 to one decimal
        // drops '5' and goes up; 1.005 is stored slightly below its written value, so two decimals
        // drop a '4' and give 1.00.
        const bool up = fraction[static_cast<size_t>(decimals)] >= '5';
        fraction.resize(static_cast<size_t>(decimals));
        // The order matters: the carry passes through the fraction first and reaches the integer
        // only when it overflows. For 99.5 to no decimals the empty fraction carries, "99" becomes
        // "00" and carries again, and the inserted '1' makes "100".
        if (up && IncrementDigits(fraction) && IncrementDigits(integer)) integer.insert(0, 1, '1');
    }
    fraction.resize(static_cast<size_t>(decimals), '0');
    d.integer = StripLeadingZeros(std::move(integer));
    d.fraction = std::move(fraction);
    return d;
}

// Whole numbers keep every digit; doubles are rounded to `decimals` fraction digits. Nothing when the
// scaled value is not finite (a percentage of 1e307): the caller writes the infinity.
std::optional<Digits> ToDigits(const FormatArg::Value& value, int decimals, double scale = 1.0) {
    Digits d;
    // Only unscaled whole numbers stay in integer arithmetic: 9007199254740993 would turn into
    // 9007199254740992 as a double. A percentage goes through the double path below.
    if (scale == 1.0) {
        if (const auto* i = std::get_if<int64_t>(&value)) {
            d.negative = *i < 0;
            // Negating as unsigned is defined for the smallest int64_t too, whose magnitude
            // 9223372036854775808 has no int64_t form.
            const uint64_t magnitude = d.negative ? 0 - static_cast<uint64_t>(*i) : static_cast<uint64_t>(*i);
            d.integer = StripLeadingZeros(UnsignedText(magnitude));
            d.fraction.assign(static_cast<size_t>(decimals), '0');
            return d;
        }
        if (const auto* u = std::get_if<uint64_t>(&value)) {
            d.integer = StripLeadingZeros(UnsignedText(*u));
            d.fraction.assign(static_cast<size_t>(decimals), '0');
            return d;
        }
    }
    const double v = AsDouble(value) * scale;
    if (!std::isfinite(v)) return std::nullopt;
    return ExactDigits(v, decimals);
}

// Looks at the digits after rounding, not at the original value; an empty integer part counts as
// zero.
bool IsZero(const Digits& d) {
    for (char c : d.integer)
        if (c != '0') return false;
    for (char c : d.fraction)
        if (c != '0') return false;
    return true;
}

std::string Grouped(const std::string& integer) {
    std::string out;
    const size_t n = integer.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes before a digit when the number of digits still to write is a multiple of
        // three: "1234567" gets them at i = 1 and i = 4, giving "1,234,567". The test i > 0 keeps
        // "123456" from starting with one.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += integer[i];
    }
    return out;
}

// A flag is a separate alternative of the variant and does not count as whole.
bool IsWhole(const FormatArg::Value& v) {
    return std::holds_alternative<int64_t>(v) || std::holds_alternative<uint64_t>(v);
}

// Shortest text that reads back as the same double or float; exponent written as "E+20".
template <class F>
std::string ShortestText(F v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision, to_chars picks the shortest digits that read back to the same F, in
    // plain or exponent form, so the template type decides how many digits appear.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    (void)ec;
    std::string text(buffer, end);
    if (const size_t e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return text;
}

std::string ShortestDouble(double v) {
    return ShortestText(v);
}

std::string Shortest(const FormatArg& arg) {
    const double v = AsDouble(arg.value());
    // Going back to float is exact, since the double was widened from one. As a double, 0.1f would
    // print as 0.10000000149011612.
    return arg.IsSingle() ? ShortestText(static_cast<float>(v)) : ShortestText(v);
}

// Needs digits that are already rounded: -0.4 without decimals is written "0", not "-0".
std::string Sign(const Digits& d) {
    return d.negative && !IsZero(d) ? "-" : "";
}

// Expects a whole number or a finite double, as FormatValue has handled the other kinds. A
// precision of -1 means none was given. The letter is folded to upper case to pick the format,
// while the original case still decides the letters written by X and E. A case that needs a whole
// number breaks out of the switch to the shared error at the end.
std::optional<std::string> FormatStandard(const FormatArg& arg, char kind, int precision,
                                          std::string* error) {
    const FormatArg::Value& value = arg.value();
    const bool whole = IsWhole(value);
    const char upper = static_cast<char>(kind >= 'a' && kind <= 'z' ? kind - 'a' + 'A' : kind);
    switch (upper) {
        case 'D': {
            if (!whole) break;
            // Reading the optional unchecked is fine here: a whole number with scale 1 returns
            // before the finiteness test.
            Digits d = *ToDigits(value, 0);
            std::string digits = d.integer.empty() ? "0" : d.integer;
            // For D the precision is a minimum number of digits, and the sign is not counted: "D3"
            // of -7 gives "-007".
            if (precision > 0 && digits.size() < static_cast<size_t>(precision))
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            return Sign(d) + digits;
        }
        case 'X': {
            if (!whole) break;
            // Negative numbers appear as their 64-bit two's complement, whatever integer type was
            // passed: -1 gives sixteen F digits.
            uint64_t bits = 0;
            if (const auto* i = std::get_if<int64_t>(&value)) bits = static_cast<uint64_t>(*i);
            if (const auto* u = std::get_if<uint64_t>(&value)) bits = *u;
            char buffer[32];
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
            (void)ec;
            std::string digits(buffer, end);
            // to_chars writes lower-case digits, so only 'X' needs a conversion.
            if (kind == 'X')
                for (char& c : digits) c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
            if (precision > 0 && digits.size() < static_cast<size_t>(precision))
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            return digits;
        }
        case 'N':
        case 'F':
        case 'P': {
            // The three formats differ only in scale, grouping and ending. 1234.5 becomes
            // "1,234.50" with N, "1234.50" with F and "123,450.00 %" with P.
            const int decimals = precision >= 0 ? precision : 2;
            const double scale = upper == 'P' ? 100.0 : 1.0;
            const std::optional<Digits> digits = ToDigits(value, decimals, scale);
            // Reached only when the factor of 100 overflows a finite double; the infinity is
            // returned without a percent sign.
            if (!digits) return ShortestDouble(AsDouble(value) * scale);
            const Digits& d = *digits;
            std::string integer = d.integer.empty() ? "0" : d.integer;
            std::string text = Sign(d) + (upper == 'F' ? integer : Grouped(integer));
            if (!d.fraction.empty()) text += "." + d.fraction;
            if (upper == 'P') text += " %";
            return text;
        }
        case 'E': {
            const int decimals = precision >= 0 ? precision : 6;
            const double v = AsDouble(value);
            // FormatValue passes at most two precision digits, so 99 decimals plus sign, point and
            // exponent fit easily.
            char buffer[512];
            std::snprintf(buffer, sizeof buffer, "%.*E", decimals, v);
            std::string text = buffer;
            // At least three exponent digits: "1.500000E+003".
            if (const size_t e = text.find('E'); e != std::string::npos && e + 2 <= text.size()) {
                // e + 2 steps over the 'E' and the sign. The C library writes at least two
                // exponent digits, so "03" is filled to "003" and a three-digit exponent stays as
                // it is.
                const std::string exponent = text.substr(e + 2);
                if (exponent.size() < 3)
                    text = text.substr(0, e + 2) + std::string(3 - exponent.size(), '0') + exponent;
            }
            if (kind == 'e')
                for (char& c : text) c = c == 'E' ? 'e' : c;
            return text;
        }
        case 'G':
        case 'R': {
            if (whole) {
                Digits d = *ToDigits(value, 0);
                return Sign(d) + (d.integer.empty() ? "0" : d.integer);
            }
            const double v = std::get<double>(value);
            // R ignores its precision, and G0 means the same as G alone.
            if (upper == 'R' || precision <= 0) return Shortest(arg);
            char buffer[512];
            // Here the precision counts significant digits: "G3" of 1234.5 gives "1.23E+03".
            std::snprintf(buffer, sizeof buffer, "%.*G", precision, v);
            return std::string(buffer);
        }
        default:
            SetError(error, std::string("unknown format \"") + kind + "\"");
            return std::nullopt;
    }
    // Reached by D and X when the argument is a double.
    SetError(error, std::string("the format \"") + kind + "\" applies to whole numbers only");
    return std::nullopt;
}

// A custom pattern: '0' (digit or zero), '#' (digit if any), '.', ',' (thousands when between digit
// places), '%' (times 100), '\' and quotes for literal text; everything else is literal.
std::optional<std::string> FormatCustom(const FormatArg::Value& value, std::string_view pattern,
                                        std::string* error) {
    // The pattern is handled in three steps: split into tokens, count the places on each side of
    // the point, then write the digits into them. Counting has to come first, because the number
    // of fraction places sets the rounding and the number of integer places decides where the
    // first digit goes.
    enum class Kind { Zero, Hash, Point, Comma, Percent, Literal };
    struct Token {
        Kind kind;
        std::string text;
    };
    std::vector<Token> tokens;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        switch (c) {
            case '0':
                tokens.push_back({Kind::Zero, ""});
                break;
            case '#':
                tokens.push_back({Kind::Hash, ""});
                break;
            case '.':
                tokens.push_back({Kind::Point, ""});
                break;
            case ',':
                tokens.push_back({Kind::Comma, ""});
                break;
            case '%':
                tokens.push_back({Kind::Percent, "%"});
                break;
            case '\\':
                if (i + 1 >= pattern.size()) {
                    SetError(error, "the format ends with '\\'");
                    return std::nullopt;
                }
                // The escaped character is consumed here, so a '0' or '#' after a backslash is
                // plain text.
                tokens.push_back({Kind::Literal, std::string(1, pattern[++i])});
                break;
            case '\'':
            case '"': {
                // Only the same kind of quote closes the text, and a backslash inside it is an
                // ordinary character.
                const size_t close = pattern.find(c, i + 1);
                if (close == std::string_view::npos) {
                    SetError(error, "a quoted text in the format is not closed");
                    return std::nullopt;
                }
                tokens.push_back({Kind::Literal, std::string(pattern.substr(i + 1, close - i - 1))});
                // Stops on the closing quote; the loop's own step moves past it.
                i = close;
                break;
            }
            default:
                // A multi-byte UTF-8 character becomes several tokens in a row, which are written
                // back in the same order.
                tokens.push_back({Kind::Literal, std::string(1, c)});
        }
    }

    // Layout of the pattern: integer places before the first point, fraction places after it.
    size_t pointAt = tokens.size();
    // Without a point, pointAt stays at the token count: all places are integer places and the
    // fraction loops do not run. Later points are ignored.
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == Kind::Point) {
            pointAt = i;
            break;
        }
    auto isPlace = [](const Token& t) { return t.kind == Kind::Zero || t.kind == Kind::Hash; };
    int intPlaces = 0, minInt = 0, fracPlaces = 0, minFrac = 0;
    bool percent = false, grouping = false;
    int firstZero = -1;
    for (size_t i = 0; i < pointAt; ++i) {
        if (!isPlace(tokens[i])) continue;
        if (tokens[i].kind == Kind::Zero && firstZero < 0) firstZero = intPlaces;
        ++intPlaces;
    }
    // From the first '0' on, every integer place must show a digit, even a '#': "#0#" has three
    // places and minInt 2.
    if (firstZero >= 0) minInt = intPlaces - firstZero;
    for (size_t i = pointAt + 1; i < tokens.size(); ++i) {
        if (!isPlace(tokens[i])) continue;
        ++fracPlaces;
        // The last '0' sets the minimum, so a '#' before it is filled too: "0.0#0#" has four
        // fraction places and minFrac 3.
        if (tokens[i].kind == Kind::Zero) minFrac = fracPlaces;
    }
    // A ',' groups thousands when it stands between two integer places; one pass finds the first
    // and the last integer place.
    size_t firstPlace = pointAt, lastPlace = 0;
    for (size_t i = 0; i < pointAt; ++i) {
        if (!isPlace(tokens[i])) continue;
        firstPlace = std::min(firstPlace, i);
        lastPlace = i;
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
        // A percent sign counts on either side of the point, and several of them still multiply by
        // 100 only once.
        if (tokens[i].kind == Kind::Percent) percent = true;
        // A comma elsewhere, as in "0,", neither groups nor appears in the text. Without integer
        // places firstPlace stays at pointAt, so this test cannot succeed.
        if (tokens[i].kind == Kind::Comma && i < pointAt && firstPlace < i && i < lastPlace) grouping = true;
    }

    const double scale = percent ? 100.0 : 1.0;
    std::optional<Digits> digits = ToDigits(value, fracPlaces, scale);
    if (!digits) return ShortestDouble(AsDouble(value) * scale);
    Digits& d = *digits;
    // Removes zeros that only '#' places asked for: 1.5 in "0.##" goes from "50" to "5".
    while (d.fraction.size() > static_cast<size_t>(minFrac) && d.fraction.back() == '0')
        d.fraction.pop_back();
    std::string integer = d.integer;
    // Zero has no integer digits, so "#" writes nothing for it while "0" pads it to "0"; "000" of
    // 7 gives "007".
    if (integer.size() < static_cast<size_t>(minInt))
        integer.insert(0, static_cast<size_t>(minInt) - integer.size(), '0');

    // The minus comes before all literal text of the pattern: "x0" of -5 gives "-x5".
    std::string out = Sign(d);
    // Integer digits fill the places from the right; digits beyond the places go at the first one,
    // and leading '#' places without a digit stay empty.
    const int digitCount = static_cast<int>(integer.size());
    // The number of leading places left empty: 12 in "####" skips two, and the last two places
    // take '1' and '2'.
    const int skip = std::max(intPlaces - digitCount, 0);
    int place = 0;
    size_t next = 0;
    for (size_t i = 0; i < pointAt; ++i) {
        const Token& t = tokens[i];
        if (isPlace(t)) {
            if (place == skip) {
                // The first filled place also takes the surplus digits: 12345 in "00" takes 5 - 2
                // + 1 = 4 digits, "1234", and the second place takes "5".
                const size_t take =
                    digitCount >= intPlaces ? static_cast<size_t>(digitCount - intPlaces + 1) : 1;
                // With grouping the whole integer is written at once; moving next to the end keeps
                // the remaining places from repeating digits.
                if (grouping) {
                    out += Grouped(integer);
                    next = integer.size();
                } else {
                    out += integer.substr(0, take);
                    next = take;
                }
            } else if (place > skip && next < integer.size()) {
                out += integer[next++];
            }
            ++place;
        } else if (t.kind != Kind::Comma) {
            out += t.text;
        }
    }
    // A pattern that starts at the point still shows the integer part: ".00" of 12.5 gives
    // "12.50", and of 0.5 gives ".50".
    if (intPlaces == 0 && !integer.empty() && pointAt < tokens.size()) out += integer;
    if (pointAt < tokens.size()) {
        // The point disappears together with the last fraction digit: 3 in "0.##" is "3".
        if (!d.fraction.empty()) out += '.';
        size_t fracNext = 0;
        for (size_t i = pointAt + 1; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            if (isPlace(t)) {
                if (fracNext < d.fraction.size()) out += d.fraction[fracNext++];
            } else if (t.kind != Kind::Comma && t.kind != Kind::Point) {
                out += t.text;
            }
        }
    }
    return out;
}

}  // namespace

size_t TextFormat::Utf16Length(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        // Lead bytes from 0xF0 start four-byte characters, which take a surrogate pair in UTF-16;
        // shorter sequences take one unit.
        n += (c >= 0xF0) ? 2 : 1;
    }
    return n;
}

std::optional<std::string> TextFormat::FormatValue(const FormatArg& arg, std::string_view format,
                                                   std::string* error) {
    const FormatArg::Value& value = arg.value();
    if (std::holds_alternative<std::monostate>(value)) return std::string();
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* flag = std::get_if<bool>(&value)) return std::string(*flag ? "True" : "False");

    // Must come before the format is looked at: infinities and NaN ignore it, and the formatters
    // below can then rely on finite doubles.
    if (const auto* f = std::get_if<double>(&value); f && !std::isfinite(*f)) return Shortest(arg);
    if (format.empty()) {
        if (std::holds_alternative<double>(value)) return Shortest(arg);
        return FormatStandard(arg, 'G', -1, error);
    }
    const char kind = format[0];
    const bool letter = (kind >= 'A' && kind <= 'Z') || (kind >= 'a' && kind <= 'z');
    // A standard format is one letter with at most two digits. Anything longer or mixed, such as
    // "km", is read as a custom pattern, while a single unknown letter is an error.
    bool standard = letter && format.size() <= 3;
    for (size_t i = 1; i < format.size() && standard; ++i) standard = IsDigit(format[i]);
    if (standard) {
        int precision = -1;
        // Without digits the precision stays -1, which FormatStandard reads as "use the default".
        if (format.size() > 1) std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        return FormatStandard(arg, kind, precision, error);
    }
    return FormatCustom(value, format, error);
}

// Copies plain text byte by byte, which suits UTF-8 because a brace byte never occurs inside a
// longer character. Inserted argument text is not scanned again, so braces in it stay as they are.
// On failure the text built so far is dropped.
std::optional<std::string> TextFormat::Format(std::string_view format, std::span<const FormatArg> args,
                                              std::string* error) {
    std::string out;
    out.reserve(format.size() + 16);
    const size_t n = format.size();
    size_t pos = 0;
    size_t totalWidth = 0;
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        SetError(error, std::move(reason));
        return std::nullopt;
    };
    while (pos < n) {
        const char c = format[pos];
        if (c == '}') {
            if (pos + 1 < n && format[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            return fail("a '}' at position " + std::to_string(pos) +
                        " closes no placeholder (write \"}}\" for one)");
        }
        if (c != '{') {
            out += c;
            ++pos;
            continue;
        }
        if (pos + 1 < n && format[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }
        // Error messages give the byte offset of the opening brace.
        const size_t start = pos;
        ++pos;
        // The number must follow the brace directly; blanks are accepted only after it.
        if (pos >= n || !IsDigit(format[pos]))
            return fail("the placeholder at position " + std::to_string(start) + " has no argument number");
        int index = 0;
        while (pos < n && IsDigit(format[pos])) {
            index = index * 10 + (format[pos] - '0');
            if (index > kMaxArgumentIndex)
                return fail("the argument number at position " + std::to_string(start) + " is too large");
            ++pos;
        }
        while (pos < n && format[pos] == ' ') ++pos;
        int alignment = 0;
        if (pos < n && format[pos] == ',') {
            ++pos;
            while (pos < n && format[pos] == ' ') ++pos;
            bool left = false;
            if (pos < n && format[pos] == '-') {
                left = true;
                ++pos;
            }
            if (pos >= n || !IsDigit(format[pos]))
                return fail("the placeholder at position " + std::to_string(start) +
                            " has no width after ','");
            while (pos < n && IsDigit(format[pos])) {
                alignment = alignment * 10 + (format[pos] - '0');
                if (alignment > kMaxAlignment)
                    return fail("the width at position " + std::to_string(start) + " is too large");
                ++pos;
            }
            while (pos < n && format[pos] == ' ') ++pos;
            if (left) alignment = -alignment;
        }
        std::string_view itemFormat;
        if (pos < n && format[pos] == ':') {
            // The format runs to the next brace of either kind, blanks included, so it cannot
            // contain a brace itself.
            const size_t formatStart = ++pos;
            while (pos < n && format[pos] != '}' && format[pos] != '{') ++pos;
            itemFormat = format.substr(formatStart, pos - formatStart);
        }
        // Also catches stray characters after the number or width, as in "{0x}".
        if (pos >= n || format[pos] != '}')
            return fail("the placeholder at position " + std::to_string(start) + " is not closed");
        ++pos;
        if (static_cast<size_t>(index) >= args.size())
            return fail("the placeholder {" + std::to_string(index) +
                        "} names an argument that was not passed (" + std::to_string(args.size()) +
                        " given)");
        // A local reason lets the message name the placeholder before it goes to the caller's
        // string.
        std::string reason;
        auto text = FormatValue(args[static_cast<size_t>(index)], itemFormat, &reason);
        if (!text) return fail("placeholder {" + std::to_string(index) + "}: " + reason);
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        // Widths add up even when the text is longer and needs no padding. The limit is checked
        // before any blanks are allocated.
        totalWidth += width;
        if (totalWidth > kMaxTotalWidth)
            return fail("the widths of the text add up to more than " + std::to_string(kMaxTotalWidth) +
                        " characters");
        const size_t length = Utf16Length(*text);
        // A width of 0 never gets here, so alignment has a sign to go by: 42 becomes "   42" with
        // 5 and "42   " with -5.
        if (length < width) {
            const std::string padding(width - length, ' ');
            *text = alignment > 0 ? padding + *text : *text + padding;
        }
        out += *text;
    }
    return out;
}

}  // namespace tessaro::localization
