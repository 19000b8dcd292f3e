#pragma once

#include <iterator>
#include <type_traits>
#include <vector>

namespace molvane {

// Reverse lookups over any map-like range of (key, value) pairs, walked in its own order: an
// insertion-ordered std::vector<std::pair<K, V>>, nlohmann::ordered_map, or a std::map. Values
// compare with == (pointers, and so views, by identity).
class DictionaryExtension {
public:
    // The key of the first entry whose value equals `value`, and true; else the key's default
    // and false.
    template <class Map, class Value, class Key>
    static bool TryGetKeyByValue(const Map& dictionary, const Value& value, Key& key) {
        for (const auto& [k, v] : dictionary) {
            if (v == value) {
                key = k;
                return true;
            }
        }
        key = Key{};
        return false;
    }

    // Every key whose value equals `value`, in the map's order.
    template <class Map, class Value>
    static auto GetKeysByValue(const Map& dictionary, const Value& value) {
        using Key = std::remove_cvref_t<decltype(std::begin(dictionary)->first)>;
        std::vector<Key> keys;
        for (const auto& [k, v] : dictionary) {
            if (v == value) keys.push_back(k);
        }
        return keys;
    }

    // True when there is no dictionary or it has no entry.
    template <class Map>
    static bool IsNullOrEmpty(const Map* dictionary) {
        return dictionary == nullptr || std::empty(*dictionary);
    }
};

}  // namespace molvane
