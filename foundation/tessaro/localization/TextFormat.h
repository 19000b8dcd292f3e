#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace tessaro::localization {

// One argument of a formatted text: nothing, a flag, a whole number, a number or a text.
class FormatArg {
public:
    using Value = std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool value) : value_(value) {}
    template <std::integral I>
    requires(!std::is_same_v<I, bool> && !std::is_same_v<I, char>) FormatArg(I value) {
        if constexpr (std::is_signed_v<I>)
            value_ = static_cast<int64_t>(value);
        else
            value_ = static_cast<uint64_t>(value);
    }
    // A float keeps its own shortest form: 0.1f is written "0.1", not the digits of its double.
    FormatArg(float value) : value_(static_cast<double>(value)), single_(true) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(const char* value) : value_(value ? std::string(value) : std::string()) {}
    FormatArg(std::string value) : value_(std::move(value)) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}

    const Value& value() const { return value_; }
    // True when the number was passed as a float.
    bool IsSingle() const { return single_; }

private:
    Value value_;
    bool single_ = false;
};

// Composite formatting of localized texts: each placeholder "{index[,alignment][:format]}" is
// replaced by the text form of that argument; "{{" and "}}" stand for one brace. Numbers are
// written culture-independently ('.' for decimals, ',' between thousands). Formats: D, X, N, F, G,
// P, E and R with an optional precision ("D2", "N0"), or a custom pattern of '0', '#', '.', ',',
// '%' and literal text ("00", "#,##0.##"); texts and flags ignore the format. Alignment pads with
// blanks to that many characters (UTF-16 units), on the left when positive, on the right when
// negative. Rounding to fewer digits takes a half away from zero ("{0:0}" of 2.5 is "3"). The
// widths of one text add up to at most kMaxTotalWidth characters.
class TextFormat {
public:
    static constexpr size_t kMaxTotalWidth = 65536;

    // The formatted text, or nothing when the format text is malformed, names an argument that was
    // not passed, or gives a format that does not apply to its argument; `error` (when given) then
    // says why.
    static std::optional<std::string> Format(std::string_view format, std::span<const FormatArg> args,
                                             std::string* error = nullptr);
    static std::optional<std::string> Format(std::string_view format, std::initializer_list<FormatArg> args,
                                             std::string* error = nullptr) {
        return Format(format, std::span<const FormatArg>(args.begin(), args.size()), error);
    }

    // One argument with a format text (the part after ':' in a placeholder).
    static std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view format,
                                                  std::string* error = nullptr);

    // The length of UTF-8 text in UTF-16 units.
    static size_t Utf16Length(std::string_view text);
};

}  // namespace tessaro::localization
