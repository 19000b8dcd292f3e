/*
 * Finds letters by their first bytes: a byte that is not a UTF-8 continuation byte (binary
 * 10xxxxxx) starts a new one.
 */
#include "gameplay/core/TextUtf8.h"

namespace {
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

int TextUtf8::CountLetters(std::string_view text) {
    int n = 0;
    for (char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

std::string TextUtf8::FirstLetters(std::string_view text, int letters) {
    if (letters <= 0) return {};
    size_t i = 0;
    int seen = 0;
    for (; i < text.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
            // Stops at the start of the first letter not wanted, so the last letter kept has all
            // its continuation bytes.
            if (seen == letters) break;
            ++seen;
        }
    }
    return std::string(text.substr(0, i));
}
