#pragma once

#include <string>
#include <string_view>

// Counting and cutting UTF-8 texts by letters (code points), for texts typed letter by letter.
struct TextUtf8 {
    static int CountLetters(std::string_view text);
    static std::string FirstLetters(std::string_view text, int letters);
};
