/*
 * Tests, splits, counts and wraps text without changing its inputs. Split is the shared base:
 * Formal and Dash cut the text at blanks with it, change letters in each part and put the parts
 * back with Join. Since Split keeps empty parts, runs of blanks keep their length. The tag
 * wrappers do not escape anything in the text they enclose.
 */
#include "gameplay/core/StringExtension.h"

#include <stdexcept>

namespace {

// Case changes touch the ASCII letters only; other bytes of UTF-8 text are kept.
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Puts glue between parts only, so it undoes a Split made with the same non-empty separator.
std::string Join(const std::vector<std::string>& parts, std::string_view glue) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += glue;
        out += parts[i];
    }
    return out;
}

}  // namespace

bool StringExtension::AnyEqual(std::string_view self, const std::vector<std::string>& targets) {
    for (const std::string& target : targets) {
        if (target == self) return true;
    }
    return false;
}

bool StringExtension::ContainsFormatInFront(std::string_view self, std::string_view format) {
    return self.starts_with(format);
}

std::vector<std::string> StringExtension::Split(std::string_view self, std::string_view separator) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        parts.emplace_back(self);
        return parts;
    }
    size_t start = 0;
    while (true) {
        const size_t found = self.find(separator, start);
        if (found == std::string_view::npos) {
            parts.emplace_back(self.substr(start));
            return parts;
        }
        // Each separator found closes one part and the rest becomes the last: "a,,b" cut at ","
        // gives "a", "" and "b". An empty text gives one empty part, so the result has at least
        // one element.
        parts.emplace_back(self.substr(start, found - start));
        start = found + separator.size();
    }
}

int StringExtension::CountOf(std::string_view self, const std::vector<std::string>& strArray) {
    int count = 0;
    for (const std::string& text : strArray) {
        // find matches an empty text at every position up to the end, which would count it size +
        // 1 times.
        if (text.empty()) throw std::invalid_argument("CountOf: a search text is empty");
        size_t found = self.find(text);
        while (found != std::string_view::npos) {
            ++count;
            // Moving on by one character instead of by the match length counts overlaps: "aa" is
            // found twice in "aaa".
            found = self.find(text, found + 1);
        }
    }
    return count;
}

std::string StringExtension::Coloring(std::string_view str, std::string_view color) {
    std::string out = "<color=";
    out += color;
    out += '>';
    out += str;
    out += "</color>";
    return out;
}

std::string StringExtension::Resize(std::string_view str, int size) {
    std::string out = "<size=" + std::to_string(size) + ">";
    out += str;
    out += "</size>";
    return out;
}

std::string StringExtension::Bold(std::string_view str) {
    std::string out = "<b>";
    out += str;
    out += "</b>";
    return out;
}

std::string StringExtension::Italic(std::string_view str) {
    std::string out = "<i>";
    out += str;
    out += "</i>";
    return out;
}

std::string StringExtension::Formal(std::string_view str) {
    std::string text(str);
    for (char& c : text) {
        if (c == '-') c = ' ';
    }
    std::vector<std::string> parts = Split(text, " ");
    for (std::string& part : parts) {
        // Doubled blanks leave an empty part, which has no first letter to change.
        if (!part.empty()) part[0] = AsciiUpper(part[0]);
    }
    return Join(parts, " ");
}

std::string StringExtension::Dash(std::string_view str) {
    // Only blanks split here; a dash already in the text stays, so "Big-Box A" gives "big-box-a".
    std::vector<std::string> parts = Split(str, " ");
    for (std::string& part : parts) {
        for (char& c : part) c = AsciiLower(c);
    }
    return Join(parts, "-");
}
