#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The game's text helpers: tests, splitting and counting, and rich-text wrappers.
class StringExtension {
public:
    static bool IsNullOrEmpty(std::string_view self) { return self.empty(); }
    static bool IsNullOrEmpty(const char* self) { return self == nullptr || *self == '\0'; }
    static bool IsNullOrEmpty(const std::string* self) { return self == nullptr || self->empty(); }
    static bool IsNullOrEmpty(std::nullptr_t) { return true; }

    // True when one of `targets` equals `self`.
    static bool AnyEqual(std::string_view self, const std::vector<std::string>& targets);
    // True when `self` begins with `format`.
    static bool ContainsFormatInFront(std::string_view self, std::string_view format);
    // The parts between occurrences of `separator`, empty parts kept. An empty separator splits
    // nothing: the whole text is the only part.
    static std::vector<std::string> Split(std::string_view self, std::string_view separator);
    // The number of occurrences of every text of `strArray` in `self`, overlapping ones included.
    // Throws std::invalid_argument for an empty search text.
    static int CountOf(std::string_view self, const std::vector<std::string>& strArray);

    static std::string Coloring(std::string_view str, std::string_view color);
    static std::string Red(std::string_view str) { return Coloring(str, "red"); }
    static std::string Green(std::string_view str) { return Coloring(str, "green"); }
    static std::string Blue(std::string_view str) { return Coloring(str, "blue"); }
    static std::string Resize(std::string_view str, int size);
    static std::string Medium(std::string_view str) { return Resize(str, 11); }
    static std::string Small(std::string_view str) { return Resize(str, 9); }
    static std::string Large(std::string_view str) { return Resize(str, 16); }
    static std::string Bold(std::string_view str);
    static std::string Italic(std::string_view str);

    // "big-box" -> "Big Box": dashes become blanks and every word starts with a capital letter (the
    // rest of each word is kept).
    static std::string Formal(std::string_view str);
    // "Big Box" -> "big-box": the words in lower case joined with dashes.
    static std::string Dash(std::string_view str);
};
