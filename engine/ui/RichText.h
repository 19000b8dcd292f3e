#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

// The rich-text markup of texts, parsed into runs of one style each:
//   <b>..</b>  <i>..</i>  <s>..</s>           bold, italic, strike-through
//   <s color=#RRGGBB>..</s>                    strike-through in that colour
//   <color=#RRGGBB>, #RRGGBBAA, #RGB, #RGBA or a colour name; </color>
//   <size=N> (pixels), <size=N%> (of the current size), <size=+N> / <size=-N>; </size>
//   <sprite index=N> or <sprite=N>              an inline sprite (a run with spriteIndex N)
// Values may be quoted. Tags nest; a closing tag pops the last style of its kind and one without an
// opening tag is dropped. A tag that is not one of these, or has a bad value, stays as text, as does
// a '<' without a closing '>'. Adjacent text of the same style forms one run; an empty text gives no
// run.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text, const TextRun& base, bool richText = true);
    // The text without the tags Parse understands (what the player reads); sprites count as nothing.
    static std::string StripTags(std::string_view text);
    // The first `count` visible characters (UTF-8 code points) of the text with every tag before them
    // kept, for texts typed out letter by letter; an inline sprite counts as one character.
    static std::string VisiblePrefix(std::string_view text, int count);
    // Number of visible characters (UTF-8 code points outside tags; a sprite counts as one).
    static int VisibleLength(std::string_view text);
    // A text from outside (a store's price) to put inside markup as it reads: each '<' becomes the
    // look-alike U+2039 so that nothing in it opens or closes a tag.
    static std::string Escape(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name ("red", "white"...).
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
