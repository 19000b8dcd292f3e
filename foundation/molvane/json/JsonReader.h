#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace molvane {

// The one reader of JSON text that comes from outside the code: saved records and the save file,
// cloud copies, the store's files, authored tables and settings, network answers. Text nested
// deeper than the limit is refused before it is parsed, so no later walk over the value (a copy, a
// comparison, a dump) can run out of stack; a syntax error is refused the same way. It never
// throws.
class JsonReader {
public:
    // Deeper than any record, table or answer the game writes or reads (they use a few levels).
    static constexpr int kMaxDepth = 64;

    // Where the text first opens more than `maxDepth` arrays and objects (strings skipped); nothing
    // when it never does. Lines and columns count from 1.
    struct TooDeep {
        size_t line = 0;
        size_t column = 0;
    };
    static std::optional<TooDeep> FindTooDeep(std::string_view text, int maxDepth = kMaxDepth);

    // The value in `text`, or nothing. On failure `error` (when given) says why: "nested deeper
    // than N levels at line L, column C" or the parser's "parse error at line L, column C: ...".
    template <class Json = nlohmann::ordered_json>
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr,
                                     int maxDepth = kMaxDepth) {
        if (auto deep = FindTooDeep(text, maxDepth)) {
            if (error) *error = DeepMessage(*deep, maxDepth);
            return std::nullopt;
        }
        try {
            if constexpr (std::is_same_v<Json, nlohmann::ordered_json>)
                return ParseOrdered(text);
            else
                return Json::parse(text.begin(), text.end());
        } catch (const nlohmann::json::exception& e) {
            if (error) *error = ParseMessage(e);
            return std::nullopt;
        }
    }

    // The object in `text`, or nothing (also when the value is not an object).
    template <class Json = nlohmann::ordered_json>
    static std::optional<Json> ParseObject(std::string_view text, std::string* error = nullptr,
                                           int maxDepth = kMaxDepth) {
        auto value = Parse<Json>(text, error, maxDepth);
        if (value && !value->is_object()) {
            if (error) *error = "not a JSON object";
            return std::nullopt;
        }
        return value;
    }

    // Typed members of an answer: the member's value when it is there with the right type (a
    // number also within T's range), nothing otherwise. Reading never throws.
    template <class T, class Json>
    static std::optional<T> Get(const Json& object, std::string_view name) {
        if (!object.is_object()) return std::nullopt;
        const auto it = object.find(name);
        if (it == object.end()) return std::nullopt;
        return As<T>(*it);
    }

    template <class T, class Json>
    static std::optional<T> As(const Json& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) return std::nullopt;
            return value.template get<std::string>();
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) return std::nullopt;
            return value.template get<bool>();
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number()) return std::nullopt;
            const double d = value.template get<double>();
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                return std::nullopt;
            return static_cast<T>(d);
        } else {
            static_assert(std::is_integral_v<T>, "a member is read as text, a truth value or a number");
            if (value.is_number_unsigned()) {
                const auto u = value.template get<uint64_t>();
                if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
                return static_cast<T>(u);
            }
            if (value.is_number_integer()) {
                const auto i = value.template get<int64_t>();
                if constexpr (std::is_signed_v<T>) {
                    if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                        i > static_cast<int64_t>(std::numeric_limits<T>::max()))
                        return std::nullopt;
                } else {
                    if (i < 0 ||
                        static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                        return std::nullopt;
                }
                return static_cast<T>(i);
            }
            if (value.is_number_float()) {
                const double d = value.template get<double>();
                if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
                // Bounds as exact powers of two: (double)INT64_MAX rounds up and would pass.
                const double lo =
                    std::is_signed_v<T> ? -std::ldexp(1.0, std::numeric_limits<T>::digits) : 0.0;
                const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits);
                if (d < lo || d >= hi) return std::nullopt;
                return static_cast<T>(d);
            }
            return std::nullopt;
        }
    }

private:
    // Builds the ordered value in time linear in the members: each object being read keeps an index
    // of its member names. A repeated name keeps its first place and takes the last value, as
    // nlohmann's own parse does. Throws the parser's exceptions.
    static nlohmann::ordered_json ParseOrdered(std::string_view text);
    static std::string DeepMessage(const TooDeep& deep, int maxDepth);
    static std::string ParseMessage(const nlohmann::json::exception& e);
};

}  // namespace molvane
