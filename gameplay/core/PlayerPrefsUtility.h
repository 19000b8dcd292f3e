#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "foundation/molvane/json/JsonReader.h"
#include "foundation/molvane/save/Base64.h"

// Typed values in the player preferences (engine::PlayerPrefs), one under each key. Integers,
// floats and texts are stored as such; decimals, dates and truth values as texts; lists and
// dictionaries as Base64 of their JSON. A load of an absent key gives the default (an empty list or
// dictionary); a text that does not read back gives nothing.
class PlayerPrefsUtility {
public:
    static void Save(std::string_view key, int value) { engine::PlayerPrefs::SetInt(key, value); }
    static void Save(std::string_view key, float value) { engine::PlayerPrefs::SetFloat(key, value); }
    static void Save(std::string_view key, std::string_view value) {
        engine::PlayerPrefs::SetString(key, value);
    }
    static void Save(std::string_view key, const char* value) { Save(key, std::string_view(value)); }
    // A decimal number, as its shortest text that reads back to the same value.
    static void Save(std::string_view key, double value);
    // The date's binary form (ticks with the kind) in decimal.
    static void Save(std::string_view key, const engine::DateTime& value);
    // True is stored as the key itself, false as the empty text.
    static void Save(std::string_view key, bool value) { Save(key, value ? key : std::string_view()); }

    static int Load(std::string_view key, int defaultValue) {
        return engine::PlayerPrefs::GetInt(key, defaultValue);
    }
    static float Load(std::string_view key, float defaultValue) {
        return engine::PlayerPrefs::GetFloat(key, defaultValue);
    }
    static std::string Load(std::string_view key, std::string_view defaultValue) {
        return engine::PlayerPrefs::GetString(key, defaultValue);
    }
    static std::string Load(std::string_view key, const char* defaultValue) {
        return Load(key, std::string_view(defaultValue));
    }
    static std::optional<double> Load(std::string_view key, double defaultValue);
    static std::optional<engine::DateTime> Load(std::string_view key, const engine::DateTime& defaultValue);
    // True when the stored text is not empty.
    static bool Load(std::string_view key, bool defaultValue);

    template <class T>
    static void SaveList(std::string_view key, const std::vector<T>& list) {
        SaveEncoded(key, nlohmann::json(list));
    }
    // A dictionary in its own order: a list of key and value pairs.
    template <class K, class V>
    static void SaveDict(std::string_view key, const std::vector<std::pair<K, V>>& dict) {
        SaveEncoded(key, nlohmann::json(dict));
    }
    template <class T>
    static std::optional<std::vector<T>> LoadList(std::string_view key) {
        return LoadEncoded<std::vector<T>>(key);
    }
    template <class K, class V>
    static std::optional<std::vector<std::pair<K, V>>> LoadDict(std::string_view key) {
        return LoadEncoded<std::vector<std::pair<K, V>>>(key);
    }

private:
    static void SaveEncoded(std::string_view key, const nlohmann::json& value);
    // The JSON value under the key; an empty array for an absent key, nothing for a text that is
    // not Base64 of JSON.
    static std::optional<nlohmann::json> LoadEncodedJson(std::string_view key);

    template <class T>
    static std::optional<T> LoadEncoded(std::string_view key) {
        const std::optional<nlohmann::json> json = LoadEncodedJson(key);
        if (!json || !json->is_array()) return std::nullopt;
        try {
            return json->get<T>();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
};
