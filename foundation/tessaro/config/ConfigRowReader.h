#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace molvane {

// Reads the fields of one table row (a JSON object) and refuses the row on the first field that
// cannot be read, with one log line naming the table, the row and the field:
//   [Config] Configs/BoosterConfig: row 3, field "price": expected a number, got "abc"
// A missing or null field keeps the row's default. Texts are read as numbers and flags as well, as
// the sheet import writes every cell as a text ("12" reads as 12, "true" as true).
class ConfigRowReader {
public:
    // `rowNumber` counts from 1, in the order of the table file.
    ConfigRowReader(const nlohmann::ordered_json& row, std::string_view source, size_t rowNumber);

    // False once a field was refused (or the row is not an object).
    bool Ok() const { return ok_; }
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
        if (auto number = ToNumber<N>(*value)) {
            out = *number;
        } else {
            Fail(name, "expected " + std::string(std::is_integral_v<N> ? "a whole number" : "a number") +
                           RangeText<N>() + ", got " + Shown(*value));
        }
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

    // An enumeration field: a name of `names` (any letter case) or one of their values as a number.
    template <class E>
    requires std::is_enum_v<E>
    void Enum(std::string_view name, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
        const nlohmann::ordered_json* value = Member(name);
        if (!value) return;
        using U = std::underlying_type_t<E>;
        if (value->is_string()) {
            const std::string text = value->get<std::string>();
            for (const auto& [n, v] : names) {
                if (SameIgnoringCase(n, text)) {
                    out = v;
                    return;
                }
            }
        }
        if (auto number = ToNumber<U>(*value)) {
            for (const auto& [n, v] : names) {
                if (static_cast<U>(v) == *number) {
                    out = v;
                    return;
                }
            }
        }
        Fail(name, "unknown value " + Shown(*value));
    }

    // Refuses the row with the reason; only the first refusal of a row is logged.
    void Fail(std::string_view field, std::string_view reason);

    // The value as written in the file, cut short when long (for messages).
    static std::string Shown(const nlohmann::ordered_json& value);
    static bool SameIgnoringCase(std::string_view a, std::string_view b);

private:
    template <class N>
    static std::optional<N> ToNumber(const nlohmann::ordered_json& value) {
        if (value.is_number_integer()) {
            if (value.is_number_unsigned()) return Fit<N>(value.get<uint64_t>());
            return Fit<N>(value.get<int64_t>());
        }
        if (value.is_number_float()) {
            const double d = value.get<double>();
            if constexpr (std::is_integral_v<N>) {
                if (std::trunc(d) != d) return std::nullopt;
                if (d < static_cast<double>(std::numeric_limits<N>::lowest()) ||
                    d > static_cast<double>(std::numeric_limits<N>::max()))
                    return std::nullopt;
                return static_cast<N>(d);
            } else {
                return static_cast<N>(d);
            }
        }
        if (value.is_string()) return Parse<N>(Trimmed(value.get_ref<const std::string&>()));
        return std::nullopt;
    }

    template <class N, class V>
    static std::optional<N> Fit(V v) {
        if constexpr (std::is_integral_v<N>) {
            if (!std::in_range<N>(v)) return std::nullopt;
        }
        return static_cast<N>(v);
    }

    template <class N>
    static std::optional<N> Parse(std::string_view text) {
        if (text.empty()) return std::nullopt;
        if (text.front() == '+') text.remove_prefix(1);
        N result{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        if constexpr (std::is_floating_point_v<N>) {
            if (!std::isfinite(result)) return std::nullopt;
        }
        return result;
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
            auto n = ToNumber<T>(value);
            if (n) out = *n;
            return n.has_value();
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
};

}  // namespace molvane
