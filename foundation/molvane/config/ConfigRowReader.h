#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/molvane/EnumTraits.h"
#include "foundation/molvane/config/ConfigRowPositions.h"

namespace molvane {

// Why a table row was left out: its row (counted from 1 in file order), the row's key when it was
// read ("level 7", "id \"5\""), where the row begins in the file when that is known, the field
// when one field is at fault, and the reason.
struct ConfigRefusal {
    size_t row = 0;
    std::string label;
    std::optional<TextPosition> position;
    std::string field;
    std::string reason;

    // "row 2 (level 7), line 4, column 3, field \"time\": reason", leaving out what is not known.
    std::string Describe() const;
};

// Reads the fields of one table row (a JSON object) and refuses the row on the first field that
// cannot be read, with one log line naming the table, the row and the field:
//   [Config] Configs/BoosterConfig: row 3, field "price": expected a number, got "abc"
// A missing or null field keeps the row's default. Texts are read as numbers and flags as well, as
// the sheet import writes every cell as a text ("12" reads as 12, "true" as true).
class ConfigRowReader {
public:
    // `rowNumber` counts from 1, in the order of the table file; `position` is where the row
    // begins in it.
    ConfigRowReader(const nlohmann::ordered_json& row, std::string_view source, size_t rowNumber,
                    std::optional<TextPosition> position = std::nullopt);

    // False once a field was refused (or the row is not an object).
    bool Ok() const { return ok_; }
    // Why the row was refused (when !Ok()).
    const ConfigRefusal& Refusal() const { return refusal_; }
    // Names the row by its key in later messages ("level 7").
    void SetLabel(std::string label) { refusal_.label = std::move(label); }
    const nlohmann::ordered_json& Row() const { return row_; }
    const std::string& Source() const { return source_; }
    size_t RowNumber() const { return rowNumber_; }
    // The member, or nothing when it is missing or null (or the row was refused).
    const nlohmann::ordered_json* Member(std::string_view name) const;

    void Field(std::string_view name, std::string& out);
    void Field(std::string_view name, bool& out);

    template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) void Field(std::string_view name, N& out) {
        const nlohmann::ordered_json* value = Member(name);
        if (!value) return;
        N number{};
        switch (ToNumber(*value, number)) {
            case NumberRead::Ok:
                out = number;
                return;
            case NumberRead::OutOfRange:
                if constexpr (std::is_floating_point_v<N>) {
                    Fail(name, "the number " + Shown(*value) + " is out of range");
                    return;
                }
                break;
            case NumberRead::NotANumber:
                break;
        }
        Fail(name, "expected " + std::string(std::is_integral_v<N> ? "a whole number" : "a number") +
                       RangeText<N>() + ", got " + Shown(*value));
    }

    // A list field: a JSON array whose elements read as `T`.
    template <class T>
    void Field(std::string_view name, std::vector<T>& out) {
        const nlohmann::ordered_json* value = Member(name);
        if (!value) return;
        if (!value->is_array()) {
            Fail(name, "expected a list, got " + Shown(*value));
            return;
        }
        std::vector<T> items;
        for (size_t i = 0; i < value->size(); ++i) {
            T item{};
            if (!ReadElement((*value)[i], item)) {
                Fail(name, "element " + std::to_string(i) + ": cannot read " + Shown((*value)[i]));
                return;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }

    // An enumeration field: the name of a member (EnumTraits; any letter case) or a member's value
    // as a number.
    template <ReflectedEnum E>
    void Enum(std::string_view name, E& out) {
        const nlohmann::ordered_json* value = Member(name);
        if (!value) return;
        using U = std::underlying_type_t<E>;
        if (value->is_string()) {
            if (auto member = EnumFromNameIgnoringCase<E>(value->get_ref<const std::string&>())) {
                out = *member;
                return;
            }
        }
        if (U number{}; ToNumber(*value, number) == NumberRead::Ok && EnumName(static_cast<E>(number))) {
            out = static_cast<E>(number);
            return;
        }
        Fail(name, "unknown value " + Shown(*value));
    }

    // Refuses the row with the reason; only the first refusal of a row is logged.
    void Fail(std::string_view field, std::string_view reason);
    // Refuses the row for a reason that belongs to no single field.
    void Refuse(std::string_view reason) { Fail({}, reason); }
    // Refuses the row when one of the fields is missing or null ("missing").
    void Required(std::initializer_list<std::string_view> names);

    // Reads a number (or a number written as a text) that fits N; false otherwise.
    template <class N>
    requires(std::is_arithmetic_v<N> &&
             !std::is_same_v<N, bool>) static bool ReadNumber(const nlohmann::ordered_json& value, N& out) {
        return ToNumber(value, out) == NumberRead::Ok;
    }

    // The value as written in the file, cut short when long (for messages).
    static std::string Shown(const nlohmann::ordered_json& value);
    static bool SameIgnoringCase(std::string_view a, std::string_view b);

private:
    enum class NumberRead { Ok, NotANumber, OutOfRange };

    // Reads a JSON number, or a number written as a text, into N when it fits. Bounds are exact
    // powers of two: (double)INT64_MAX rounds up to 2^63, which no int64 holds.
    template <class N>
    static NumberRead ToNumber(const nlohmann::ordered_json& value, N& out) {
        if (value.is_number_unsigned()) return Fit(value.get<uint64_t>(), out);
        if (value.is_number_integer()) return Fit(value.get<int64_t>(), out);
        if (value.is_number_float()) return FitDouble(value.get<double>(), out);
        if (value.is_string()) return Parse(Trimmed(value.get_ref<const std::string&>()), out);
        return NumberRead::NotANumber;
    }

    template <class N, class V>
    static NumberRead Fit(V v, N& out) {
        if constexpr (std::is_integral_v<N>) {
            if (!std::in_range<N>(v)) return NumberRead::OutOfRange;
        }
        out = static_cast<N>(v);
        return NumberRead::Ok;
    }

    template <class N>
    static NumberRead FitDouble(double d, N& out) {
        if (!std::isfinite(d)) return NumberRead::OutOfRange;
        if constexpr (std::is_integral_v<N>) {
            if (std::trunc(d) != d) return NumberRead::NotANumber;
            const double hi = std::ldexp(1.0, std::numeric_limits<N>::digits);
            const double lo = std::is_signed_v<N> ? -hi : 0.0;
            if (d < lo || d >= hi) return NumberRead::OutOfRange;
        } else {
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<N>::max()))
                return NumberRead::OutOfRange;
        }
        out = static_cast<N>(d);
        return NumberRead::Ok;
    }

    template <class N>
    static NumberRead Parse(std::string_view text, N& out) {
        if (text.empty()) return NumberRead::NotANumber;
        if (text.front() == '+') text.remove_prefix(1);
        N result{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
        if (end != text.data() + text.size()) return NumberRead::NotANumber;
        if (ec == std::errc::result_out_of_range) return NumberRead::OutOfRange;
        if (ec != std::errc()) return NumberRead::NotANumber;
        if constexpr (std::is_floating_point_v<N>) {
            if (!std::isfinite(result)) return NumberRead::OutOfRange;
        }
        out = result;
        return NumberRead::Ok;
    }

    template <class N>
    static std::string RangeText() {
        if constexpr (std::is_integral_v<N>)
            return " from " + std::to_string(std::numeric_limits<N>::lowest()) + " to " +
                   std::to_string(std::numeric_limits<N>::max());
        else
            return "";
    }

    template <class T>
    static bool ReadElement(const nlohmann::ordered_json& value, T& out) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) return false;
            out = value.get<std::string>();
            return true;
        } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            return ToNumber(value, out) == NumberRead::Ok;
        } else {
            static_assert(std::is_same_v<T, bool>, "list elements are texts, numbers or flags");
            if (!value.is_boolean()) return false;
            out = value.get<bool>();
            return true;
        }
    }

    static std::string_view Trimmed(std::string_view text);

    const nlohmann::ordered_json& row_;
    std::string source_;
    size_t rowNumber_;
    bool ok_ = true;
    ConfigRefusal refusal_;
};

}  // namespace molvane
