#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A small persistent store of values under text keys (integers, floats and texts). Changes live in
// memory until Save writes the whole store to its file, a JSON object in the data folder.
class PlayerPrefs {
public:
    static constexpr const char* kFileName = "playerprefs.json";

    // Uses `dataDir`/playerprefs.json and reads what it holds; a missing file is an empty store, an
    // unreadable one is logged and read as empty. Returns false only for an unreadable file.
    static bool Open(const std::filesystem::path& dataDir);
    // Forgets the file and every value (tests).
    static void Close();
    static const std::filesystem::path& FilePath();

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // The stored value, or `defaultValue` when the key is absent or holds another type.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store to its file now (through a temporary file). False, with a logged error, when
    // no file was opened or the write failed; the values stay in memory either way.
    static bool Save();
};

}  // namespace engine
