/*
 * Builds random lowercase text, and turns dash-separated text into a title without its first part.
 */
#include "gameplay/core/StringUtility.h"

#include "engine/core/Random.h"
#include "gameplay/core/StringExtension.h"

std::string StringUtility::GenerateRandomString(int length) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
    std::string text;
    if (length <= 0) return text;
    engine::SystemRandom random;
    text.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        text.push_back(kLetters[static_cast<size_t>(random.Next(static_cast<int>(kLetters.size())))]);
    return text;
}

std::string StringUtility::GetFormalString(std::string_view input) {
    const std::vector<std::string> parts = StringExtension::Split(input, "-");
    std::string formal;
    // Starting at 1 drops the part before the first dash.
    for (size_t i = 1; i < parts.size(); ++i) {
        std::string part = parts[i];
        if (!part.empty() && part[0] >= 'a' && part[0] <= 'z')
            part[0] = static_cast<char>(part[0] - 'a' + 'A');
        // The blank depends on the index, not on the text so far, so an empty part still leaves
        // its blank: "x--a" gives " A".
        if (i > 1) formal += ' ';
        formal += part;
    }
    return formal;
}
