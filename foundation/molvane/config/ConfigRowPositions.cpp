/*
 * Finds where table rows begin by scanning the bytes once with a nesting depth and a string flag,
 * without building a JSON tree. The scan first settles which array holds the rows. It then expects
 * a row after that array's '[' and after each comma at its depth, and records the next character
 * that is not blank.
 */
#include "foundation/molvane/config/ConfigRowPositions.h"

#include <string>

namespace molvane {

std::vector<TextPosition> FindRowPositions(std::string_view text) {
    std::vector<TextPosition> rows;
    size_t line = 1;
    size_t column = 0;
    int depth = 0;
    // It is -1 until the array is found, 1 for a top-level array, 2 for "_datas", and -2 once the
    // array has ended, so that a second "_datas" is not taken up.
    int rowsDepth = -1;  // the depth inside the rows array
    bool expectRow = false;
    bool topIsObject = false;
    bool inString = false;
    bool escaped = false;
    std::string lastString;  // the latest text at the top object's own level (its last key, at a ':')
    std::string lastKey;
    for (char c : text) {
        if (c == '\n') {
            ++line;
            column = 0;
            continue;
        }
        ++column;
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
                continue;
            }
            if (depth == 1 && topIsObject) lastString += c;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') continue;
        // Comes before the switch, because a row's own opening bracket changes the depth there.
        if (expectRow && depth == rowsDepth) {
            // A ']' here means an empty array, which has no row to record.
            if (c != ']') rows.push_back({line, column});
            expectRow = false;
        }
        switch (c) {
            case '"':
                inString = true;
                lastString.clear();
                break;
            case '[':
            case '{':
                if (depth == 0) {
                    topIsObject = c == '{';
                    if (!topIsObject) rowsDepth = 1;
                } else if (depth == 1 && topIsObject && c == '[' && lastKey == "_datas" && rowsDepth == -1) {
                    rowsDepth = 2;
                }
                ++depth;
                if (depth == rowsDepth && c == '[') expectRow = true;
                break;
            case ']':
            case '}':
                if (depth == rowsDepth) rowsDepth = -2;  // the rows array has ended
                if (depth > 0) --depth;
                break;
            case ',':
                if (depth == rowsDepth) expectRow = true;
                break;
            case ':':
                if (depth == 1 && topIsObject) lastKey = lastString;
                break;
            default:
                break;
        }
    }
    return rows;
}

}  // namespace molvane
