#pragma once

#include <charconv>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/molvane/EnumTraits.h"
#include "foundation/molvane/save/SaveableRecord.h"

namespace molvane {

// Insertion-ordered dictionaries of saved records.
//
// A dictionary keyed by an enumeration, kept in insertion order, as saved records hold them. It is
// written as a JSON object whose member names are the members' names ("Freeze": 2); reading takes
// a member name or the value's decimal number. A member that names no enumeration value, or whose
// value cannot be read, is left out and named in the record's log line; the others load.
template <ReflectedEnum E, class V>
class EnumKeyedMap {
public:
    using Entry = std::pair<E, V>;

    // The value under `key`, or nothing.
    const V* Find(E key) const {
        for (const auto& entry : entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    V* Find(E key) {
        for (auto& entry : entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    // The value under `key`, made with `initial` (appended last) when absent.
    V& GetOrAdd(E key, V initial = V{}) {
        if (V* found = Find(key)) return *found;
        entries_.emplace_back(key, std::move(initial));
        return entries_.back().second;
    }
    void Set(E key, V value) { GetOrAdd(key) = std::move(value); }
    bool Empty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

    bool operator==(const EnumKeyedMap&) const = default;

    // The key of a member name: an enumeration member's name, or a decimal number naming a value.
    static std::optional<E> KeyFromText(std::string_view text) {
        if (auto named = EnumFromName<E>(text)) return named;
        std::underlying_type_t<E> raw{};
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), raw);
        if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
        const E value = static_cast<E>(raw);
        if (!EnumName(value)) return std::nullopt;
        return value;
    }

private:
    std::vector<Entry> entries_;
};

template <class BasicJsonType, ReflectedEnum E, class V>
void to_json(BasicJsonType& j, const EnumKeyedMap<E, V>& map) {
    j = BasicJsonType::object();
    for (const auto& [key, value] : map.Entries()) {
        const auto name = EnumName(key);
        const std::string member = name ? std::string(*name) : std::to_string(EnumToInt64(key));
        j[member] = value;
    }
}

template <class BasicJsonType, ReflectedEnum E, class V>
void from_json(const BasicJsonType& j, EnumKeyedMap<E, V>& map) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", &j);
    map.Clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto key = EnumKeyedMap<E, V>::KeyFromText(it.key());
        V value{};
        if (!key || !record_detail::ReadValue(nlohmann::ordered_json(it.value()), value)) {
            const std::string field = "key " + it.key();
            record_detail::ReportBadField(field.c_str());
            continue;
        }
        map.Set(*key, std::move(value));
    }
}

// A dictionary keyed by texts, kept in insertion order, written as a JSON object with one member
// per entry. A member whose value cannot be read is left out and named in the record's log line.
template <class V>
class TextKeyedMap {
public:
    using Entry = std::pair<std::string, V>;

    const V* Find(std::string_view key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // Sets the value under `key` (appended last when absent).
    void Set(std::string_view key, V value) {
        if (const auto it = index_.find(key); it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(std::string(key), entries_.size());
        entries_.emplace_back(std::string(key), std::move(value));
    }
    // Removes the entry; false when there was none.
    bool Erase(std::string_view key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return false;
        const size_t position = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
        for (size_t i = position; i < entries_.size(); ++i) index_.find(entries_[i].first)->second = i;
        return true;
    }
    bool Empty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    bool operator==(const TextKeyedMap& other) const { return entries_ == other.entries_; }

private:
    // Finds a key's position in `entries_` in constant time, so that filling a map is linear.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
};

template <class BasicJsonType, class V>
void to_json(BasicJsonType& j, const TextKeyedMap<V>& map) {
    j = BasicJsonType::object();
    auto& object = j.template get_ref<typename BasicJsonType::object_t&>();
    if constexpr (std::is_same_v<BasicJsonType, nlohmann::ordered_json>) {
        // The keys are unique: append without the ordered map's linear search for each one.
        auto& members = static_cast<typename BasicJsonType::object_t::Container&>(object);
        members.reserve(map.Entries().size());
        for (const auto& [key, value] : map.Entries()) members.emplace_back(key, BasicJsonType(value));
    } else {
        for (const auto& [key, value] : map.Entries()) object[key] = value;
    }
}

template <class BasicJsonType, class V>
void from_json(const BasicJsonType& j, TextKeyedMap<V>& map) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", &j);
    map.Clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        V value{};
        if (!record_detail::ReadValue(nlohmann::ordered_json(it.value()), value)) {
            const std::string field = "key " + it.key();
            record_detail::ReportBadField(field.c_str());
            continue;
        }
        map.Set(it.key(), std::move(value));
    }
}

}  // namespace molvane
