#pragma once

#include <iterator>
#include <type_traits>
#include <utility>

// The game's dictionary lookup with a fallback.
class DictionaryExtension {
public:
    template <class Map>
    using MappedType = std::remove_cvref_t<decltype(std::begin(std::declval<const Map&>())->second)>;

    // The value stored under `key` when `source` exists and holds the key, otherwise `defaultValue`.
    // Works on any map with find() (std::map, std::unordered_map, nlohmann::ordered_map) and on an
    // insertion-ordered std::vector of (key, value) pairs (the first entry with the key).
    template <class Map, class Key>
    static MappedType<Map> GetValueOrDefault(const Map* source, const Key& key,
                                             std::type_identity_t<MappedType<Map>> defaultValue) {
        if (source == nullptr) return defaultValue;
        if constexpr (requires { source->find(key) != source->end(); }) {
            auto it = source->find(key);
            if (it != source->end()) return it->second;
        } else {
            for (const auto& [k, v] : *source) {
                if (k == key) return v;
            }
        }
        return defaultValue;
    }

    template <class Map, class Key>
    static MappedType<Map> GetValueOrDefault(const Map& source, const Key& key,
                                             std::type_identity_t<MappedType<Map>> defaultValue) {
        return GetValueOrDefault(&source, key, std::move(defaultValue));
    }
};
