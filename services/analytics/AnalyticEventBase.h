#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A parameter value as an event holds it, by its exact type; monostate is a null value.
using AnalyticValue = std::variant<std::monostate, int32_t, int64_t, float, double, std::string, bool>;

struct AnalyticParam {
    std::string name;
    AnalyticValue value;
};
using AnalyticParams = std::vector<AnalyticParam>;

// Base of the analytics event vocabulary. An event's parameters are its public fields, its bases'
// first, each under its name in camel case; the event name is not a parameter.
class AnalyticEventBase {
public:
    virtual ~AnalyticEventBase() = default;

    const std::string& EventName() const { return eventName; }
    AnalyticParams GetParams() const;

    // Empty or one-character text unchanged, otherwise the first character lower-cased.
    static std::string ToCamelCase(std::string_view text);

protected:
    explicit AnalyticEventBase(std::string name = {}) : eventName(std::move(name)) {}

    // Each class appends its own fields after calling its base's.
    virtual void AppendFields(AnalyticParams& /*out*/) const {}
    static void Add(AnalyticParams& out, std::string_view name, AnalyticValue value);
    static AnalyticValue Text(const std::optional<std::string>& text);

    std::string eventName;
};
