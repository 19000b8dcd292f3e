/*
 * Parses, measures and emits a styled text. ParsedRuns turns the text and base style into runs and
 * caches them; Measure splits a copy into lines and words to find a size for layout, while EmitTo
 * copies the runs into a draw command and applies tint and alpha there. The line breaks Measure
 * finds are not kept: the command carries the wrap flag and the rectangle instead.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {

namespace {

// Splits runs into lines at '\n'.
std::vector<std::vector<TextRun>> SplitLines(const std::vector<TextRun>& runs) {
    std::vector<std::vector<TextRun>> lines(1);
    for (const TextRun& r : runs) {
        if (r.spriteIndex >= 0) {
            lines.back().push_back(r);
            continue;
        }
        size_t start = 0;
        while (true) {
            size_t nl = r.text.find('\n', start);
            TextRun piece = r;
            piece.text = r.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            // Empty pieces are dropped but their line stays, so two breaks in a row leave an empty
            // line that still gets a height.
            if (!piece.text.empty()) lines.back().push_back(piece);
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    return lines;
}

// Splits a line into words, each with its trailing spaces, keeping the style of each piece.
std::vector<std::vector<TextRun>> SplitWords(const std::vector<TextRun>& line) {
    // Words run across style changes: a bold "he" followed by a plain "llo " is one word of two
    // pieces, as only a space opens a new one.
    std::vector<std::vector<TextRun>> words(1);
    for (const TextRun& r : line) {
        if (r.spriteIndex >= 0) {
            words.back().push_back(r);
            continue;
        }
        std::string cur;
        for (size_t i = 0; i < r.text.size(); ++i) {
            char c = r.text[i];
            cur += c;
            // Only the last of several spaces ends the word, so they all stay with the word before
            // them.
            bool endOfWord = c == ' ' && (i + 1 == r.text.size() || r.text[i + 1] != ' ');
            if (endOfWord) {
                TextRun piece = r;
                piece.text = cur;
                words.back().push_back(piece);
                words.emplace_back();
                cur.clear();
            }
        }
        if (!cur.empty()) {
            TextRun piece = r;
            piece.text = cur;
            words.back().push_back(piece);
        }
    }
    // A line ending in a space has opened one word too many. An empty line keeps its single empty
    // word, which Measure checks for.
    if (words.back().empty() && words.size() > 1) words.pop_back();
    return words;
}

float LineHeight(const std::vector<TextRun>& runs, float fallback) {
    float h = 0;
    // The largest run sets the height: sizes 20 and 30 give 36. A line without runs uses the
    // fallback size.
    for (const auto& r : runs) h = std::max(h, r.size * 1.2f);
    return h > 0 ? h : fallback * 1.2f;
}

}  // namespace

std::vector<TextRun> Text::Runs() const {
    return ParsedRuns();
}

const std::vector<TextRun>& Text::ParsedRuns() const {
    TextRun base;
    base.color = color_;
    base.size = fontSize_;
    base.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    base.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    ParseCache& c = parsed_;
    // Compares each input of the parse, so the setters need not clear the cache. An input added to
    // the parse must be added here and to ParseCache, or old runs stay in use.
    if (!c.valid || c.text != text_ || c.richText != richText_ || c.color != base.color ||
        c.size != base.size || c.bold != base.bold || c.italic != base.italic) {
        c.runs = RichText::Parse(text_, base, richText_);
        c.text = text_;
        c.richText = richText_;
        c.color = base.color;
        c.size = base.size;
        c.bold = base.bold;
        c.italic = base.italic;
        c.valid = true;
    }
    return c.runs;
}

std::string Text::VisibleText() const {
    return richText_ ? RichText::StripTags(text_) : text_;
}

Vector2 Text::Measure(float maxWidth) const {
    const FontMetrics& fm = FontMetrics::Current();
    auto runs = Runs();
    if (runs.empty()) return {0, 0};
    float width = 0, height = 0;
    bool limit = wrap_ && maxWidth > 0;
    for (const auto& line : SplitLines(runs)) {
        if (!limit) {
            Vector2 s = fm.MeasureLine(line);
            width = std::max(width, s.x);
            height += LineHeight(line, fontSize_) * lineSpacing_;
            continue;
        }
        std::vector<TextRun> current;
        float currentWidth = 0;
        auto flush = [&] {
            width = std::max(width, currentWidth);
            height += LineHeight(current, fontSize_) * lineSpacing_;
            current.clear();
            currentWidth = 0;
        };
        auto words = SplitWords(line);
        if (words.empty() || (words.size() == 1 && words[0].empty())) {
            flush();
            continue;
        }
        for (const auto& word : words) {
            float w = fm.MeasureLine(word).x;
            // With a limit of 100, words of 60, 50 and 30 wrap into lines of 60 and 80. A word
            // wider than the limit is not split, and the empty check keeps a blank line from being
            // counted before it.
            if (!current.empty() && currentWidth + w > maxWidth) flush();
            current.insert(current.end(), word.begin(), word.end());
            currentWidth += w;
        }
        flush();
    }
    return {width, height};
}

float Text::preferredWidth() const {
    return Measure(0).x;
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    // Wrapping uses the rectangle's present width, so the width must be settled before this height
    // is right.
    return Measure(rt ? rt->rect().width : 0).y;
}

void Text::EmitTo(DrawList& out, const CanvasGraphic& state) const {
    const std::vector<TextRun>& runs = ParsedRuns();
    if (runs.empty()) return;
    DrawCommand cmd = out.Recycled(DrawCommand::Kind::Text);
    const RectTransform* rt = rectTransform();
    FillCommon(cmd, rt ? rt->rect() : Rect{}, state);
    cmd.runs = runs;  // over the kept runs, reusing their memory
    // Run colours carry the markup's colours; the tint and the group alpha apply to all of them.
    for (TextRun& r : cmd.runs) {
        // Changes the command's copy only; tinting the cached runs would multiply the colours
        // again on each emit.
        r.color = r.color * tint_;
        r.color.a *= state.alpha;
    }
    cmd.align = alignment_;
    cmd.wrap = wrap_;
    cmd.lineSpacing = lineSpacing_;
    if (shadowColor_.a > 0 && rt) {
        DrawCommand shadow = out.Recycled(DrawCommand::Kind::Text);
        shadow = cmd;
        const float localHeight = rt->rect().height;
        // Converts local units to the command's: a rectangle 100 high that is drawn 200 high gives
        // 2, so an offset of 3 moves the shadow by 6.
        const float scale = localHeight > 0 ? cmd.rect.height / localHeight : 1;
        shadow.rect.x += shadowOffset_.x * scale;
        shadow.rect.y += shadowOffset_.y * scale;
        for (TextRun& r : shadow.runs) {
            // This alpha already includes the group's, so the shadow fades with its text: a shadow
            // alpha of 0.5 on a run at 0.8 gives 0.4.
            const float a = r.color.a;
            r.color = shadowColor_;
            r.color.a *= a;
        }
        out.Add(std::move(shadow));
    }
    out.Add(std::move(cmd));
}

}  // namespace engine
