#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace molvane {

// A place in a text: line and column, both counted from 1 (a column counts bytes).
struct TextPosition {
    size_t line = 0;
    size_t column = 0;
};

// Where each row of a table text begins, in file order: the elements of the top-level array, or of
// the "_datas" array of a top-level object. One linear pass; meant for text that parses as JSON
// (for other text the list may be short).
std::vector<TextPosition> FindRowPositions(std::string_view text);

}  // namespace molvane
