#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace molvane {

// The save file's top-level map from save key to module text, in insertion order. On disk it is the
// object {"_keyValues": [keys], "_keys": [keys], "_values": [texts]}; reading rebuilds the map from
// "_keys" and "_values" alone.
class LoadDictionary {
public:
    // Sets the entry of `key`; a key already present keeps its place and takes the new value.
    void Set(const std::string& key, std::optional<std::string> value);
    // The value of `key`; nullptr when there is no entry or the entry holds nothing.
    const std::string* Find(std::string_view key) const;
    bool Contains(std::string_view key) const;
    size_t Count() const { return entries_.size(); }
    const std::vector<std::pair<std::string, std::optional<std::string>>>& Entries() const {
        return entries_;
    }

    // Compact JSON of the three lists (an entry that holds nothing is written as null).
    std::string ToJson() const;
    // Nothing when the text is not a JSON object or "_keys" / "_values" are present but not lists.
    // Entry i of "_keys" maps to entry i of "_values" (to nothing when "_values" is shorter or the
    // entry is not a text); a repeated key keeps its last value; keys that are not texts are skipped.
    static std::optional<LoadDictionary> FromJson(std::string_view text);

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> entries_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace molvane
