#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessaro::localization {

// One record of the localization table: a key and its text in each language. A language whose
// member is missing or null in the file has no text (nothing here).
struct LocalizationConfigData {
    std::string key;
    std::optional<std::string> english;
    std::optional<std::string> vietnamese;
    std::optional<std::string> japanese;
    std::optional<std::string> french;
    std::optional<std::string> chinese;
    std::optional<std::string> danish;
    std::optional<std::string> korean;
    std::optional<std::string> german;
    std::optional<std::string> italian;
    std::optional<std::string> spanish;
    std::optional<std::string> portuguese;
    std::optional<std::string> russian;

    // The language member of that name ("english"), or nothing when the record has no such member.
    const std::optional<std::string>* Member(std::string_view name) const;
    std::optional<std::string>* Member(std::string_view name);
};

}  // namespace tessaro::localization
