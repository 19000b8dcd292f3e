// The rich-text parser and the text layout behind every Text: the input is a text with tags, laid
// out with and without wrapping in a rectangle whose size comes from the input's length, measured
// with the game's font as the desktop renderer measures it.
#include "engine/ui/RichText.h"
#include "engine/backend/SdlFonts.h"
#include "engine/backend/TextLayout.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    const std::string_view text = fuzzsupport::Text(data, size);
    engine::TextRun base;
    const std::vector<engine::TextRun> runs = engine::RichText::Parse(text, base);
    (void)engine::RichText::Parse(text, base, false);
    (void)engine::RichText::StripTags(text);
    (void)engine::RichText::VisiblePrefix(text, static_cast<int>(size % 17));
    (void)engine::RichText::VisibleLength(text);
    const auto measure = [](const engine::TextRun& run, std::string_view piece) -> engine::Vector2 {
        if (run.spriteIndex >= 0) return {run.size, run.size * 1.2f};
        const int px = engine::SdlFonts::PixelSize(run.size);
        return engine::SdlFonts::Shared().Measure(piece, px, run.bold, run.italic, run.strike);
    };
    const float width = 40.0f + static_cast<float>(size % 400);
    for (bool wrap : {false, true}) {
        (void)engine::TextLayout::Layout(runs, width, 200, engine::TextAlign::MiddleCenter, wrap, 1.0f,
                                         measure);
    }
    (void)engine::FontMetrics::Current().MeasureLine(runs);
    (void)engine::SdlFonts::Shared().MeasureLine(runs);
    return 0;
}
