/*
 * Builds an event's parameters by handing an empty list to the virtual AppendFields, which adds
 * each field through Add.
 */
#include "services/analytics/AnalyticEventBase.h"

AnalyticParams AnalyticEventBase::GetParams() const {
    AnalyticParams params;
    AppendFields(params);
    return params;
}

std::string AnalyticEventBase::ToCamelCase(std::string_view text) {
    std::string result(text);
    if (result.size() < 2) return result;
    const char first = result[0];
    // Changes ASCII capitals only: "Level" becomes "level", "item_name" stays as it is.
    if (first >= 'A' && first <= 'Z') result[0] = static_cast<char>(first - 'A' + 'a');
    return result;
}

void AnalyticEventBase::Add(AnalyticParams& out, std::string_view name, AnalyticValue value) {
    out.push_back({ToCamelCase(name), std::move(value)});
}

AnalyticValue AnalyticEventBase::Text(const std::optional<std::string>& text) {
    if (!text) return std::monostate{};
    return *text;
}
