/*
 * Turns styled runs into positioned fragments in two passes. The first cuts the runs into tokens,
 * measures them and appends them to lines, starting a new line at a break or when a word would
 * pass the width. The second runs once all line sizes are known, because alignment needs each
 * line's final width and the total height. Sizes come from the caller's measure function, so no
 * font is touched here.
 */
#include "engine/backend/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

struct Token {
    int run;
    std::string text;
    enum Kind { Word, Space, Break, Sprite } kind;
};

// A token never spans two runs, since each has one style to be measured in. "a  b\n" becomes the
// word "a", one space token of two spaces, the word "b" and a break.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> out;
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        const TextRun& run = runs[r];
        if (run.spriteIndex >= 0) {
            out.push_back({r, "", Token::Sprite});
            continue;
        }
        std::string current;
        Token::Kind kind = Token::Word;
        auto flush = [&] {
            if (!current.empty()) out.push_back({r, current, kind});
            current.clear();
        };
        for (char c : run.text) {
            if (c == '\n') {
                flush();
                out.push_back({r, "", Token::Break});
                continue;
            }
            // Dropping '\r' makes "\r\n" count as a single break.
            if (c == '\r') continue;
            Token::Kind k = (c == ' ' || c == '\t') ? Token::Space : Token::Word;
            if (k != kind) flush();
            kind = k;
            // Tabs become plain spaces, the one character TrimEnd looks for.
            current += (c == '\t' ? ' ' : c);
        }
        flush();
    }
    return out;
}

struct Line {
    std::vector<TextFragment> fragments;
    std::vector<float> trailingSpace;  // width of the spaces that end each fragment
    float width = 0;
    float height = 0;

    // Text that continues the last fragment's run is joined to it, so a run gives one fragment per
    // line unless something splits it. Sprites have empty text, which keeps them separate. A word
    // resets the trailing space to 0, since the spaces before it are now inside the line.
    void Append(const Token& t, Vector2 size) {
        bool space = t.kind == Token::Space;
        if (t.kind != Token::Sprite && !fragments.empty() && fragments.back().run == t.run &&
            !fragments.back().text.empty()) {
            TextFragment& f = fragments.back();
            f.text += t.text;
            f.width += size.x;
            f.height = std::max(f.height, size.y);
            trailingSpace.back() = space ? trailingSpace.back() + size.x : 0;
        } else {
            fragments.push_back({t.run, t.text, width, 0, size.x, size.y});
            trailingSpace.push_back(space ? size.x : 0);
        }
        width += size.x;
        height = std::max(height, size.y);
    }
    // Spaces at the end of a line take no room.
    void TrimEnd() {
        // Loops because the spaces may span several runs: a fragment of nothing but spaces is
        // removed and the one before it is looked at next. The line's height stays as it was.
        while (!fragments.empty()) {
            TextFragment& f = fragments.back();
            size_t keep = f.text.find_last_not_of(' ');
            if (f.text.empty() || keep + 1 == f.text.size()) return;  // a sprite, or no space at the end
            width -= trailingSpace.back();
            if (keep == std::string::npos) {
                fragments.pop_back();
                trailingSpace.pop_back();
                continue;
            }
            f.text.resize(keep + 1);
            f.width -= trailingSpace.back();
            trailingSpace.back() = 0;
            return;
        }
    }
};

}  // namespace

TextBlock TextLayout::Layout(const std::vector<TextRun>& runs, float width, float height, TextAlign align,
                             bool wrap, float lineSpacing, const Measure& measure) {
    TextBlock block;
    if (runs.empty()) return block;
    std::vector<Line> lines(1);
    int lastRun = 0;
    bool startedByWrap = false;
    auto emptyHeight = [&](int run) { return measure(runs[run], " ").y; };

    for (const Token& t : Tokenize(runs)) {
        lastRun = t.run;
        if (t.kind == Token::Break) {
            // An empty line has no fragments to give it a height, so it takes that of a space in
            // the style of the run holding the break.
            if (lines.back().height == 0) lines.back().height = emptyHeight(t.run);
            lines.back().TrimEnd();
            lines.emplace_back();
            startedByWrap = false;
            continue;
        }
        if (t.kind == Token::Space && startedByWrap && lines.back().fragments.empty()) continue;
        Vector2 size = measure(runs[t.run], t.text);
        if (t.kind != Token::Space && wrap) {
            Line& line = lines.back();
            float trailing = line.trailingSpace.empty() ? 0 : line.trailingSpace.back();
            // A word moves down only if something other than the last fragment's trailing spaces
            // precedes it; otherwise a word that is too wide would leave an empty line above. With
            // width 100, a line of 60 that ends in 5 of space and a word of 45, 105 passes 100.01,
            // so the line is trimmed to 55 and the word starts the next one. The 0.01 absorbs
            // float rounding.
            if (line.width - trailing > 0 && line.width + size.x > width + 0.01f) {
                line.TrimEnd();
                lines.emplace_back();
                startedByWrap = true;
            }
        }
        lines.back().Append(t, size);
    }
    lines.back().TrimEnd();
    // Covers text that ends in a break and runs that gave no tokens, where lastRun is still 0.
    if (lines.back().height == 0) lines.back().height = emptyHeight(lastRun);

    float spacing = lineSpacing > 0 ? lineSpacing : 1;
    // Spacing scales each line but the last: three lines of 20 at 1.5 make 30 + 30 + 20 = 80.
    float total = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        total += i + 1 < lines.size() ? lines[i].height * spacing : lines[i].height;

    // Alignment values count along the rows, so 5 gives column 2 and row 1: middle right.
    int column = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(align) / 3;     // 0 upper, 1 middle, 2 lower
    // Text taller than the rectangle isn't clipped: a total of 80 in a height of 60 starts at -10
    // when centred and at -20 when lower.
    float y = row == 0 ? 0 : (row == 1 ? (height - total) / 2 : height - total);
    for (Line& line : lines) {
        float x = column == 0 ? 0 : (column == 1 ? (width - line.width) / 2 : width - line.width);
        for (TextFragment& f : line.fragments) {
            f.x += x;
            f.y = y + line.height - f.height;  // pieces of one line share its bottom
            block.fragments.push_back(std::move(f));
        }
        block.width = std::max(block.width, line.width);
        y += line.height * spacing;
    }
    block.height = total;
    block.lines = static_cast<int>(lines.size());
    return block;
}

}  // namespace engine
