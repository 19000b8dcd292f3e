/*
 * Keeps the save's entries in a list, with an index from key to list position beside it, and turns
 * them into JSON text and back. Writing builds the text by hand through AppendList and
 * AppendJsonString, going to nlohmann only for text that is not valid UTF-8; reading parses with
 * JsonReader and passes each pair through Set, so repeated keys are settled there. List and index
 * change together in Set, and entries are not removed, so stored positions stay right.
 */
#include "foundation/molvane/save/LoadDictionary.h"

#include <nlohmann/json.hpp>

#include "foundation/molvane/json/JsonReader.h"

namespace molvane {

void LoadDictionary::Set(const std::string& key, std::optional<std::string> value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
        entries_[it->second].second = std::move(value);
        return;
    }
    // The count before the append is the new entry's position, so the index must be filled first.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
}

// The pointer leads into the list: a later Set can overwrite the value or move the entries, so use
// it before changing the map.
const std::string* LoadDictionary::Find(std::string_view key) const {
    auto it = index_.find(std::string(key));
    if (it == index_.end()) return nullptr;
    const auto& value = entries_[it->second].second;
    return value ? &*value : nullptr;
}

bool LoadDictionary::Contains(std::string_view key) const {
    return index_.count(std::string(key)) != 0;
}

namespace {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        // The second byte's range narrows for four lead bytes: E0 80 would be an overlong form, ED
        // A0 a surrogate, F0 80 overlong again and F4 90 above U+10FFFF. Later bytes take the full
        // 80 to BF.
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // A sequence cut off by the end is refused here, before the bytes after the lead are read.
        if (i + length > n) return false;
        const auto second = static_cast<unsigned char>(s[i + 1]);
        if (second < low || second > high) return false;
        for (size_t k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if (next < 0x80 || next > 0xBF) return false;
        }
        i += length;
    }
    return true;
}

// Appends `s` as a JSON string, escaped as nlohmann::json's compact output escapes it.
void AppendJsonString(std::string& out, std::string_view s) {
    if (!IsValidUtf8(s)) {
        // Rare: let the library put replacement characters in place of the broken sequences.
        out += nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Plain bytes are left to be copied as a run; `start` is the first byte not yet written.
        if (c != '"' && c != '\\' && c >= 0x20) continue;
        out.append(s.data() + start, i - start);
        start = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    out.append(s.data() + start, s.size() - start);
    out += '"';
}

void AppendList(std::string& out,
                const std::vector<std::pair<std::string, std::optional<std::string>>>& entries, bool values) {
    out += '[';
    bool first = true;
    for (const auto& [key, value] : entries) {
        if (!first) out += ',';
        first = false;
        if (!values) {
            AppendJsonString(out, key);
        } else if (value) {
            AppendJsonString(out, *value);
        } else {
            out += "null";
        }
    }
    out += ']';
}

}  // namespace

std::string LoadDictionary::ToJson() const {
    size_t size = 64;
    // Each key is written twice and each value once (null takes 4); 16 covers their quotes and
    // commas, the extra eighth some escapes. This is only a reserve, so a low guess costs a
    // reallocation, not correctness.
    for (const auto& [key, value] : entries_) size += 2 * key.size() + (value ? value->size() : 4) + 16;
    std::string out;
    out.reserve(size + size / 8);
    out += "{\"_keyValues\":";
    AppendList(out, entries_, false);
    out += ",\"_keys\":";
    AppendList(out, entries_, false);
    out += ",\"_values\":";
    AppendList(out, entries_, true);
    out += '}';
    return out;
}

std::optional<LoadDictionary> LoadDictionary::FromJson(std::string_view text) {
    using json = nlohmann::json;
    std::optional<json> parsed = JsonReader::ParseObject<json>(text);
    if (!parsed) return std::nullopt;
    const json& root = *parsed;
    static const json kEmpty = json::array();
    auto keysIt = root.find("_keys");
    auto valuesIt = root.find("_values");
    const json& keys = keysIt == root.end() || keysIt->is_null() ? kEmpty : *keysIt;
    const json& values = valuesIt == root.end() || valuesIt->is_null() ? kEmpty : *valuesIt;
    if (!keys.is_array() || !values.is_array()) return std::nullopt;
    LoadDictionary dict;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].is_string()) continue;
        std::optional<std::string> value;
        // The length test comes first because indexing a constant array past its end is undefined
        // in nlohmann.
        if (i < values.size() && values[i].is_string()) value = values[i].get<std::string>();
        dict.Set(keys[i].get<std::string>(), std::move(value));
    }
    return dict;
}

}  // namespace molvane
