/*
 * Holds the registry that maps a record type to its declared field names. The declaring macro
 * splits its stringised argument list with SplitNames and registers the result during static
 * initialisation.
 */
#include "foundation/molvane/TypeExtensions.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace molvane {

namespace {
// A function-local static, because registrations run from other translation units' static
// initialisers, whose order is not fixed. A vector rather than a map preserves declaration order.
std::vector<std::pair<std::type_index, std::vector<std::string>>>& Registry() {
    static std::vector<std::pair<std::type_index, std::vector<std::string>>> registry;
    return registry;
}
}  // namespace

std::vector<std::string> TypeExtensions::GetSerializedFields(std::type_index type) {
    for (const auto& [known, fields] : Registry())
        if (known == type) return fields;
    return {};
}

void TypeExtensions::RegisterSerializedFields(std::type_index type, std::vector<std::string> fields) {
    for (auto& [known, existing] : Registry()) {
        if (known == type) {
            // Replacing in place keeps the type's original position in SerializedTypes.
            existing = std::move(fields);
            return;
        }
    }
    Registry().emplace_back(type, std::move(fields));
}

std::vector<std::type_index> TypeExtensions::SerializedTypes() {
    std::vector<std::type_index> types;
    for (const auto& entry : Registry()) types.push_back(entry.first);
    return types;
}

namespace detail {
std::vector<std::string> SplitNames(const char* names) {
    std::vector<std::string> out;
    std::string current;
    // Skips empty pieces, so "a,,b," gives just a and b.
    auto flush = [&] {
        if (!current.empty()) out.push_back(current);
        current.clear();
    };
    for (const char* p = names; p && *p; ++p) {
        if (*p == ',') {
            flush();
        } else if (!std::isspace(static_cast<unsigned char>(*p))) {
            current += *p;
        }
    }
    flush();
    return out;
}
}  // namespace detail

}  // namespace molvane
