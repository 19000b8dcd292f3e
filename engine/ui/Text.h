#pragma once

#include <string>
#include <vector>

#include "engine/core/LayoutRevision.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

using TextAnchor = TextAlign;

// A UTF-8 text in its rectangle: size, colour, alignment, wrapping and, unless turned off per text,
// the rich-text markup of RichText (turn it off for texts the player typed, such as names).
class Text : public Cloneable<Text, Graphic>, public ILayoutElement {
public:
    enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

    const std::string& text() const { return text_; }
    void SetText(std::string t) { LayoutRevision::Set(text_, std::move(t)); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s) { LayoutRevision::Set(fontSize_, s > 0 ? s : 1); }
    TextAlign alignment() const { return alignment_; }
    void SetAlignment(TextAlign a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool w) { LayoutRevision::Set(wrap_, w); }
    bool richText() const { return richText_; }
    void SetRichText(bool r) { LayoutRevision::Set(richText_, r); }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { LayoutRevision::Set(lineSpacing_, s); }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s) { LayoutRevision::Set(fontStyle_, s); }
    // A drop shadow: the same text drawn first in `color` (every run), moved by `offset` in the
    // canvas's units. A clear colour (the default) draws none.
    Color shadowColor() const { return shadowColor_; }
    Vector2 shadowOffset() const { return shadowOffset_; }
    void SetShadow(Color color, Vector2 offset) {
        shadowColor_ = color;
        shadowOffset_ = offset;
    }

    // The styled runs the text draws (markup parsed when richText is on).
    std::vector<TextRun> Runs() const;
    // The text the player reads (markup removed when richText is on).
    std::string VisibleText() const;

    // Size of the text laid out in lines no wider than `maxWidth` (no limit when <= 0 or not wrapping).
    Vector2 Measure(float maxWidth) const;

    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

    void EmitTo(DrawList& out, const CanvasGraphic& state) const override;

private:
    // The runs parsed from the text, kept until the text or its base style changes.
    const std::vector<TextRun>& ParsedRuns() const;
    struct ParseCache {
        bool valid = false;
        std::string text;
        bool richText = true;
        Color color;
        float size = 0;
        bool bold = false, italic = false;
        std::vector<TextRun> runs;
    };
    mutable ParseCache parsed_;

    std::string text_;
    float fontSize_ = 36;
    TextAlign alignment_ = TextAlign::UpperLeft;
    bool wrap_ = true;
    bool richText_ = true;
    float lineSpacing_ = 1;
    FontStyle fontStyle_ = FontStyle::Normal;
    Color shadowColor_ = Color::Clear();
    Vector2 shadowOffset_{};
};

}  // namespace engine
