/*
 * Stores decimals, dates and JSON values as texts in the player preferences and reads them back.
 * Each load checks HasKey first, so that an absent key gives the default while a text that fails
 * to parse gives nullopt.
 */
#include "gameplay/core/PlayerPrefsUtility.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace {

// The whole text must be one number: an empty text or trailing characters, as in "1.5x", give
// nothing.
template <class T>
std::optional<T> ReadNumber(const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void PlayerPrefsUtility::Save(std::string_view key, double value) {
    // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of
    // room.
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, value);
    Save(key, std::string_view(text, static_cast<size_t>(written.ptr - text)));
}

void PlayerPrefsUtility::Save(std::string_view key, const engine::DateTime& value) {
    Save(key, std::string_view(std::to_string(value.ToBinary())));
}

std::optional<double> PlayerPrefsUtility::Load(std::string_view key, double defaultValue) {
    if (!engine::PlayerPrefs::HasKey(key)) return defaultValue;
    return ReadNumber<double>(engine::PlayerPrefs::GetString(key));
}

std::optional<engine::DateTime> PlayerPrefsUtility::Load(std::string_view key,
                                                         const engine::DateTime& defaultValue) {
    if (!engine::PlayerPrefs::HasKey(key)) return defaultValue;
    const std::optional<int64_t> binary = ReadNumber<int64_t>(engine::PlayerPrefs::GetString(key));
    if (!binary) return std::nullopt;
    return engine::DateTime::FromBinary(*binary);
}

bool PlayerPrefsUtility::Load(std::string_view key, bool defaultValue) {
    if (!engine::PlayerPrefs::HasKey(key)) return defaultValue;
    // Any stored text counts as true; the key itself is not compared.
    return !engine::PlayerPrefs::GetString(key).empty();
}

void PlayerPrefsUtility::SaveEncoded(std::string_view key, const nlohmann::json& value) {
    Save(key, std::string_view(molvane::Base64::Encode(value.dump())));
}

std::optional<nlohmann::json> PlayerPrefsUtility::LoadEncodedJson(std::string_view key) {
    // An empty array passes the is_array test in LoadEncoded and so becomes an empty list or
    // dictionary.
    if (!engine::PlayerPrefs::HasKey(key)) return nlohmann::json::array();
    const std::optional<std::string> text = molvane::Base64::Decode(engine::PlayerPrefs::GetString(key));
    if (!text) return std::nullopt;
    return molvane::JsonReader::Parse<nlohmann::json>(*text);
}
