/*
 * Turns marked-up text into runs of one style each, and measures, cuts, strips and escapes such
 * text. TagEnd finds where a tag closes and ReadTag reads its body without knowing any context;
 * both Parse and Walk rest on these two. Parse keeps the open styles in counters and stacks and
 * emits runs, and StripTags joins the text of those runs. VisiblePrefix and VisibleLength go
 * through Walk instead, which tracks no styles and hands tags and characters to callbacks. All
 * working state is local to a call, so nothing carries over from one text to the next.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// UTF-8 bytes have where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Takes off one pair of matching quotes; a mismatched or lone quote stays and makes the value fail
// later. The size test keeps a single quote from counting as both ends. Blanks inside the quotes
// are kept.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The whole trimmed string has to be a number, so "12x" gives nothing. strtof needs a terminated
// string, hence the copy. It also accepts "inf" and "nan", which is why ResolveSize tests for
// finite values afterwards.
std::optional<float> ParseFloat(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    std::string str(s);
    char* end = nullptr;
    float v = std::strtof(str.c_str(), &end);
    if (end != str.c_str() + str.size()) return std::nullopt;
    return v;
}

std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    // Nine digits at most keep the sum below 1,000,000,000, so it cannot overflow a 32-bit int.
    // Signs are refused below, so a parsed index is never negative and cannot be mistaken for the
    // -1 of a run without a sprite.
    if (s.empty() || s.size() > 9) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The colour and size are what Parse falls back on while no tag has set its own.
struct Style {
    Color color;
    float size;
    int bold = 0, italic = 0, strike = 0;
};

enum class TagKind { None, Bold, Italic, Strike, Color, Size, Sprite };

struct Tag {
    TagKind kind = TagKind::None;
    bool closing = false;
    Color color;
    bool hasColor = false;  // <s color=X>: struck through, in that colour
    // Kept as text because "50%" or "+4" depends on the size in force where the tag stands, which
    // only the caller of ReadTag knows.
    std::string sizeValue;
    int spriteIndex = -1;
};

// Reads the tag between '<' and '>' (exclusive); None when it is not one of ours or its value is bad.
Tag ReadTag(std::string_view body) {
    Tag tag;
    body = Trim(body);
    if (body.empty()) return tag;
    // All that follows the slash has to be the name: "</ B >" closes bold, while "</b x>" is text.
    // Sprites have no closing form, so "</sprite>" stays text too.
    if (body.front() == '/') {
        tag.closing = true;
        std::string name = Lower(Trim(body.substr(1)));
        if (name == "b")
            tag.kind = TagKind::Bold;
        else if (name == "i")
            tag.kind = TagKind::Italic;
        else if (name == "s")
            tag.kind = TagKind::Strike;
        else if (name == "color")
            tag.kind = TagKind::Color;
        else if (name == "size")
            tag.kind = TagKind::Size;
        return tag;
    }
    // The name ends at the first '=' or blank. npos is the largest size_t, so std::min also works
    // when one of them is absent: "color=red" gives eq 5, sp npos and the name "color".
    size_t eq = body.find('=');
    size_t sp = body.find(' ');
    size_t nameEnd = std::min(eq, sp);
    std::string name = Lower(Trim(body.substr(0, nameEnd)));
    std::string_view rest = nameEnd == std::string_view::npos ? std::string_view{} : body.substr(nameEnd);
    // Has to come before the plain "s" case below, which refuses anything after the name. For "s
    // color=#F00" the attribute is "color=#F00", split at its '='.
    if (name == "s" && !Trim(rest).empty()) {
        std::string_view attr = Trim(rest);
        const size_t e = attr.find('=');
        if (e == std::string_view::npos || Lower(Trim(attr.substr(0, e))) != "color") return tag;
        auto c = RichText::ParseColor(Unquote(Trim(attr.substr(e + 1))));
        if (!c) return tag;
        tag.kind = TagKind::Strike;
        tag.color = *c;
        tag.hasColor = true;
        return tag;
    }
    if (name == "b" || name == "i" || name == "s") {
        if (!Trim(rest).empty()) return tag;
        tag.kind = name == "b" ? TagKind::Bold : (name == "i" ? TagKind::Italic : TagKind::Strike);
        return tag;
    }
    if (name == "color") {
        // A blank before the '=' makes the two differ, so "<color =red>" stays text. For a bare
        // "<color>" both are npos, and eq + 1 wraps to 0: the value is then the word "color"
        // itself, which ParseColor refuses.
        if (eq != nameEnd) return tag;
        auto c = RichText::ParseColor(Unquote(body.substr(eq + 1)));
        if (!c) return tag;
        tag.kind = TagKind::Color;
        tag.color = *c;
        return tag;
    }
    if (name == "size") {
        if (eq != nameEnd) return tag;
        // Only an empty value is refused here. Whether it is a usable number is decided by
        // ResolveSize, so a Size tag can still end up as text in Parse and Walk.
        tag.sizeValue = std::string(Unquote(body.substr(eq + 1)));
        if (tag.sizeValue.empty()) return tag;
        tag.kind = TagKind::Size;
        return tag;
    }
    if (name == "sprite") {
        std::string_view value;
        if (eq == nameEnd) {
            value = body.substr(eq + 1);  // <sprite=N>
        } else {
            std::string attrs = Lower(Trim(rest));  // <sprite index=N>
            if (attrs.rfind("index", 0) != 0) return tag;
            size_t e = attrs.find('=');
            // Only blanks may stand between "index" (5 letters) and the '=', so "<sprite
            // indexes=3>" is not a sprite. The prefix test above ensures e is at least 5.
            if (e == std::string::npos || !Trim(std::string_view(attrs).substr(5, e - 5)).empty()) return tag;
            auto idx = ParseInt(Unquote(std::string_view(attrs).substr(e + 1)));
            if (!idx) return tag;
            tag.kind = TagKind::Sprite;
            tag.spriteIndex = *idx;
            return tag;
        }
        auto idx = ParseInt(Unquote(value));
        if (!idx) return tag;
        tag.kind = TagKind::Sprite;
        tag.spriteIndex = *idx;
        return tag;
    }
    return tag;
}

// Sizes beyond this are refused: no font is opened at an absurd or non-finite size.
constexpr float kMaxSize = 1000.0f;

// The upper limit is inclusive, and zero is a valid size. NaN and infinity are turned away first.
std::optional<float> CheckedSize(float size) {
    if (!std::isfinite(size) || size < 0 || size > kMaxSize) return std::nullopt;
    return size;
}

// With a current size of 36, "50%" gives 18, "20" and "20px" give 20, "+4" gives 40, and "-40"
// stops at 0 instead of failing. Nothing is returned when the value is malformed or the result is
// out of range.
std::optional<float> ResolveSize(const std::string& value, float current) {
    if (value.empty()) return std::nullopt;
    if (value.back() == '%') {
        auto pct = ParseFloat(std::string_view(value).substr(0, value.size() - 1));
        if (!pct || !std::isfinite(*pct) || *pct < 0) return std::nullopt;
        return CheckedSize(current * *pct / 100.0f);
    }
    std::string_view v = value;
    // The length test leaves a bare "px" whole, and it then fails as a number.
    if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
    auto n = ParseFloat(v);
    if (!n || !std::isfinite(*n)) return std::nullopt;
    // The parsed number still has its sign, so one addition serves both directions. A leading '-'
    // therefore always means smaller than now, never a negative size.
    if (value.front() == '+' || value.front() == '-') return CheckedSize(std::max(0.0f, current + *n));
    return CheckedSize(*n);
}

// The '>' that closes the tag opened at `lt`, or npos when another '<' or the end comes first.
// Searching only up to the next '<' keeps a text of many '<' linear.
size_t TagEnd(std::string_view text, size_t lt) {
    const size_t next = text.find_first_of("<>", lt + 1);
    return next != std::string_view::npos && text[next] == '>' ? next : std::string_view::npos;
}

// Bytes of the UTF-8 character at `i`: a lead byte with its continuation bytes, or 1 for a byte that
// does not start a well-formed sequence, so a stray byte never swallows what follows it.
size_t CharLength(std::string_view text, size_t i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t len = 1;
    // 0xC0 and 0xC1 could only begin overlong encodings and bytes above 0xF4 lie past the last
    // code point, so these count as stray bytes.
    if (c >= 0xC2 && c <= 0xDF)
        len = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        len = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        len = 4;
    // A sequence cut off by the end of the text is taken byte by byte, which also keeps the loop
    // below inside the text.
    if (len == 1 || i + len > text.size()) return 1;
    for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return len;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Trim(value);
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        // Checking every digit first means the two lambdas below never see HexDigit's -1.
        for (char c : hex)
            if (HexDigit(c) < 0) return std::nullopt;
        auto byteAt = [&](size_t i) { return float(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
        // Multiplying by 17 doubles the digit: F is 15 * 17 = 255 and 8 is 136, or 0x88, so "#F80"
        // equals "#FF8800".
        auto nibbleAt = [&](size_t i) { return float(HexDigit(hex[i]) * 17) / 255.0f; };
        if (hex.size() == 6) return Color{byteAt(0), byteAt(2), byteAt(4), 1};
        if (hex.size() == 8) return Color{byteAt(0), byteAt(2), byteAt(4), byteAt(6)};
        if (hex.size() == 3) return Color{nibbleAt(0), nibbleAt(1), nibbleAt(2), 1};
        if (hex.size() == 4) return Color{nibbleAt(0), nibbleAt(1), nibbleAt(2), nibbleAt(3)};
        return std::nullopt;
    }
    static const std::pair<const char*, const char*> kNames[] = {
        {"black", "#000000"},     {"white", "#FFFFFF"},   {"red", "#FF0000"},    {"green", "#008000"},
        {"blue", "#0000FF"},      {"yellow", "#FFFF00"},  {"orange", "#FFA500"}, {"purple", "#A020F0"},
        {"aqua", "#00FFFF"},      {"cyan", "#00FFFF"},    {"brown", "#A52A2A"},  {"darkblue", "#0000A0"},
        {"fuchsia", "#FF00FF"},   {"magenta", "#FF00FF"}, {"grey", "#808080"},   {"gray", "#808080"},
        {"lightblue", "#ADD8E6"}, {"lime", "#00FF00"},    {"maroon", "#800000"}, {"navy", "#000080"},
        {"olive", "#808000"},     {"silver", "#C0C0C0"},  {"teal", "#008080"},
    };
    // Names match in any letter case. The recursive call goes one level deep, since every value in
    // the table starts with '#'.
    std::string name = Lower(value);
    for (const auto& [n, hex] : kNames)
        if (name == n) return ParseColor(hex);
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const TextRun& base, bool richText) {
    std::vector<TextRun> runs;
    if (text.empty()) return runs;
    // With markup off, the text becomes a single run in the base style and its tags stay visible.
    if (!richText) {
        TextRun r = base;
        r.text = std::string(text);
        r.spriteIndex = -1;
        runs.push_back(std::move(r));
        return runs;
    }
    std::vector<Color> colors;
    std::vector<float> sizes;
    Style style{base.color, base.size, base.bold ? 1 : 0, base.italic ? 1 : 0, base.strike ? 1 : 0};
    // Counters rather than flags, so in "<b><b>x</b>y</b>" the y is still bold.
    int bold = 0, italic = 0, strike = 0;
    std::vector<bool> strikeColored;  // per open <s>: whether it pushed a colour

    // The style in force now: the top of each stack, or the base when it is empty. The base flags
    // are or-ed in, so no closing tag can switch off a bold, italic or strike that came from the
    // base.
    auto current = [&]() {
        TextRun r;
        r.color = colors.empty() ? style.color : colors.back();
        r.size = sizes.empty() ? style.size : sizes.back();
        r.bold = base.bold || bold > 0;
        r.italic = base.italic || italic > 0;
        r.strike = base.strike || strike > 0;
        return r;
    };
    // Extends the last run when the style is unchanged, so "a<b></b>b" ends as one run "ab".
    // Sprite runs are never extended, and empty pieces between adjacent tags add nothing.
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        TextRun r = current();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.spriteIndex < 0 && last.color == r.color && last.size == r.size && last.bold == r.bold &&
                last.italic == r.italic && last.strike == r.strike) {
                last.text += piece;
                return;
            }
        }
        r.text = std::string(piece);
        runs.push_back(std::move(r));
    };

    size_t i = 0;
    while (i < text.size()) {
        size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, lt - i));
        const size_t gt = TagEnd(text, lt);
        if (gt == std::string_view::npos) {
            append(text.substr(lt, 1));  // a lone '<' is text
            // Moves on by one byte only, so a real tag later in the text is still found: in "1 < 2
            // <b>x" the first '<' is text and the second opens bold.
            i = lt + 1;
            continue;
        }
        Tag tag = ReadTag(text.substr(lt + 1, gt - lt - 1));
        bool consumed = true;
        switch (tag.kind) {
            case TagKind::None:
                consumed = false;
                break;
            case TagKind::Bold:
                if (!tag.closing)
                    ++bold;
                else if (bold > 0)
                    --bold;
                break;
            case TagKind::Italic:
                if (!tag.closing)
                    ++italic;
                else if (italic > 0)
                    --italic;
                break;
            // strikeColored has one entry per open strike, so its size equals `strike` and back()
            // is valid whenever strike > 0. Keep the two in step. The colour goes on the same
            // stack as those of color tags, so the tags have to be properly nested for the right
            // colour to return.
            case TagKind::Strike:
                if (!tag.closing) {
                    ++strike;
                    strikeColored.push_back(tag.hasColor);
                    if (tag.hasColor) colors.push_back(tag.color);
                } else if (strike > 0) {
                    --strike;
                    if (strikeColored.back() && !colors.empty()) colors.pop_back();
                    strikeColored.pop_back();
                }
                break;
            case TagKind::Color:
                if (!tag.closing)
                    colors.push_back(tag.color);
                else if (!colors.empty())
                    colors.pop_back();
                break;
            case TagKind::Size:
                if (tag.closing) {
                    if (!sizes.empty()) sizes.pop_back();
                } else if (auto s = ResolveSize(tag.sizeValue, current().size)) {
                    sizes.push_back(*s);
                } else {
                    consumed = false;
                }
                break;
            case TagKind::Sprite: {
                // Pushed directly instead of through append, so two sprites in a row stay two
                // runs. The run carries the style in force but no text.
                TextRun r = current();
                r.spriteIndex = tag.spriteIndex;
                runs.push_back(std::move(r));
                break;
            }
        }
        if (consumed) {
            i = gt + 1;
        } else {
            // The whole tag goes in as text. No style has changed, so it joins the run before it
            // if that is text of the same style.
            append(text.substr(lt, gt - lt + 1));
            i = gt + 1;
        }
    }
    return runs;
}

namespace {
// Walks the text as Parse reads it: `onTag` for each tag Parse understands, `onChar` for each visible
// code point (a sprite tag counts as one). Stops when a callback answers false.
template <class TagFn, class CharFn>
void Walk(std::string_view text, TagFn&& onTag, CharFn&& onChar) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t gt = TagEnd(text, i);
            if (gt != std::string_view::npos) {
                std::string_view tagText = text.substr(i, gt - i + 1);
                Tag tag = ReadTag(text.substr(i + 1, gt - i - 1));
                // No open sizes are tracked here, so a size value is tried against a fixed 36:
                // "<size=+4>" resolves to 40 and counts as a tag, while "<size=big>" is walked as
                // ordinary characters.
                bool known = tag.kind != TagKind::None &&
                             !(tag.kind == TagKind::Size && !tag.closing && !ResolveSize(tag.sizeValue, 36));
                if (known) {
                    // A sprite tag reaches onChar whole, so a caller that copies its pieces never
                    // cuts it in two.
                    bool go = tag.kind == TagKind::Sprite ? onChar(tagText) : onTag(tagText);
                    if (!go) return;
                    i = gt + 1;
                    continue;
                }
            }
        }
        // Also reached by a '<' that opens no known tag; the rest of that tag then follows one
        // character at a time.
        const size_t len = CharLength(text, i);
        if (!onChar(text.substr(i, len))) return;
        i += len;
    }
}
}  // namespace

// The walk ends at the first character beyond the count, not right after the last one shown, so
// tags directly behind that one are kept. For "<b>ab</b>c", a count of 2 gives "<b>ab</b>" and a
// count of 1 gives "<b>a", with the tag left open, which Parse accepts. A count of zero or less
// leaves only the leading tags.
std::string RichText::VisiblePrefix(std::string_view text, int count) {
    std::string out;
    int shown = 0;
    Walk(
        text,
        [&](std::string_view tag) {
            out += tag;
            return true;
        },
        [&](std::string_view ch) {
            if (shown >= count) return false;
            out += ch;
            ++shown;
            return true;
        });
    return out;
}

// Counts exactly what VisiblePrefix counts, so passing this length to it returns the full text.
int RichText::VisibleLength(std::string_view text) {
    int n = 0;
    Walk(
        text, [](std::string_view) { return true; },
        [&](std::string_view) {
            ++n;
            return true;
        });
    return n;
}

std::string RichText::StripTags(std::string_view text) {
    TextRun base;
    std::string out;
    for (const TextRun& r : Parse(text, base, true))
        if (r.spriteIndex < 0) out += r.text;
    return out;
}

// Replacing '<' is enough, because a tag can only start there and a '>' by itself is plain text.
// The replacement takes three bytes, so the result may outgrow the reserved size.
std::string RichText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "\xE2\x80\xB9";  // U+2039
        else
            out += c;
    }
    return out;
}

}  // namespace engine
