#include "foundation/tessaro/localization/LanguageName.h"

#include <cctype>
#include <utility>

namespace tessaro::localization {

using engine::SystemLanguage;

namespace {

constexpr std::pair<SystemLanguage, std::string_view> kNames[] = {
    {SystemLanguage::Chinese, "Chinese"},       {SystemLanguage::Danish, "Danish"},
    {SystemLanguage::English, "English"},       {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},         {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},     {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Portuguese, "Portuguese"}, {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::Spanish, "Spanish"},       {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::Unknown, "Unknown"},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string LanguageName(SystemLanguage language) {
    for (const auto& [value, name] : kNames) {
        if (value == language) return std::string(name);
    }
    return std::to_string(static_cast<int>(language));
}

std::string LanguageMember(SystemLanguage language) {
    return Lower(LanguageName(language));
}

std::optional<SystemLanguage> ParseLanguage(std::string_view name) {
    const std::string wanted = Lower(name);
    for (const auto& [value, known] : kNames) {
        if (Lower(known) == wanted) return value;
    }
    return std::nullopt;
}

}  // namespace tessaro::localization
