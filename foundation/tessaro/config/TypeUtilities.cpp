/*
 * Keeps a process-wide list of registered types and answers which of them derive from a given
 * base. Register adds entries; the two searches filter them by base, abstractness and, in one
 * case, module, then sort by name and cache the list. A cached answer is not recomputed, so
 * registration has to come before the first search for that base.
 */
#include "foundation/tessaro/config/TypeUtilities.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <tuple>

namespace tessaro {

namespace {

// Stable addresses: the cached lists point into it.
std::deque<TypeInfo>& Registry() {
    // Created on first call, so registrations run from static initialisers do not depend on the
    // order of object files.
    static std::deque<TypeInfo> registry;
    return registry;
}

std::map<std::pair<std::type_index, bool>, std::vector<const TypeInfo*>>& DerivedTypesCache() {
    static std::map<std::pair<std::type_index, bool>, std::vector<const TypeInfo*>> cache;
    return cache;
}

// "a::b::C<d::E>" -> "C<d::E>": the part after the last "::" outside template arguments.
std::string WithoutNamespace(const std::string& name) {
    // For "a::b::C<d::E>" start moves to 3, then to 6; the "::" inside the brackets is met at
    // depth 1 and ignored.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

// Registration runs in the order the linker laid out the object files; name order keeps every run and
// every build the same.
void SortByName(std::vector<const TypeInfo*>& types) {
    // Names carry no namespace and may be equal; a stable sort leaves such types in registration
    // order.
    std::stable_sort(types.begin(), types.end(),
                     [](const TypeInfo* a, const TypeInfo* b) { return a->Name() < b->Name(); });
}

}  // namespace

TypeInfo::TypeInfo(const std::type_info& type, bool isAbstract)
    : name_(TypeUtilities::GetTypeName(type)), type_(type), abstract_(isAbstract) {}

bool TypeInfo::IsAssignableTo(std::type_index base) const {
    // Matches only bases recorded in the entry; C++ inheritance itself is not examined.
    return std::any_of(bases_.begin(), bases_.end(), [&](const BaseEntry& e) { return e.type == base; });
}

const std::vector<const TypeInfo*>& TypeUtilities::FindAllDerivedTypesInDomain(std::type_index type,
                                                                               bool includeAbstract) {
    auto& cache = DerivedTypesCache();
    const auto key = std::make_pair(type, includeAbstract);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::vector<const TypeInfo*> found;
    for (const TypeInfo& info : Registry()) {
        if (!info.IsAssignableTo(type)) continue;
        if (info.IsAbstract() && !includeAbstract) continue;
        found.push_back(&info);
    }
    SortByName(found);
    // Map nodes do not move, so the returned reference stays valid as further lists are cached.
    return cache.emplace(key, std::move(found)).first->second;
}

const std::vector<const TypeInfo*>& TypeUtilities::FindAllDerivedTypes(std::type_index type,
                                                                       bool includeAbstract,
                                                                       std::string_view assembly) {
    std::string module(assembly);
    if (module.empty()) {
        const TypeInfo* own = Find(type);
        module = own ? own->Module() : std::string();
    }
    static std::map<std::tuple<std::type_index, bool, std::string>, std::vector<const TypeInfo*>> cache;
    // The key holds the resolved module, so an empty argument and the type's own module name share
    // one entry.
    const auto key = std::make_tuple(type, includeAbstract, module);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::vector<const TypeInfo*> found;
    for (const TypeInfo& info : Registry()) {
        if (!info.IsAssignableTo(type) || info.Module() != module) continue;
        if (info.IsAbstract() && !includeAbstract) continue;
        found.push_back(&info);
    }
    SortByName(found);
    return cache.emplace(key, std::move(found)).first->second;
}

const TypeInfo& TypeUtilities::Register(TypeInfo info) {
    for (const TypeInfo& known : Registry()) {
        // A type registered twice keeps its first entry, and the second description is dropped.
        if (known.Type() == info.Type()) return known;
    }
    Registry().push_back(std::move(info));
    return Registry().back();
}

const TypeInfo* TypeUtilities::Find(std::type_index type) {
    for (const TypeInfo& known : Registry()) {
        if (known.Type() == type) return &known;
    }
    return nullptr;
}

std::string TypeUtilities::GetTypeName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    // The demangler allocates with malloc, and the text was copied into name above; free accepts
    // null.
    std::free(demangled);
    return WithoutNamespace(name);
}

}  // namespace tessaro
