#pragma once

#include <filesystem>
#include <map>
#include <string_view>
#include <utility>

#include "engine/render/DrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The game's font (data/Fonts/DejaVuSans.ttf and its bold face) at every pixel size asked for, and
// text measurement with it for layout. Without the font files nothing is drawn and the estimate of
// FontMetrics measures.
class SdlFonts : public FontMetrics {
public:
    static SdlFonts& Shared();
    ~SdlFonts() override;

    bool Available();
    // The face at `pixelSize` with the style of the run applied; nothing without a font.
    TTF_Font* Get(int pixelSize, bool bold, bool italic, bool strike);
    // The size of `text` drawn at `pixelSize`.
    Vector2 Measure(std::string_view text, int pixelSize, bool bold, bool italic, bool strike);

    Vector2 MeasureLine(const std::vector<TextRun>& runs) const override;

    // The faces open (one for each pixel size and weight asked for).
    size_t open() const { return fonts_.size(); }

    static int PixelSize(float size) {
        return size < 1 ? 1 : (size > 1024 ? 1024 : static_cast<int>(size + 0.5f));
    }

private:
    SdlFonts();
    std::filesystem::path FindFace(bool bold) const;

    bool searched_ = false;
    std::filesystem::path searchedRoot_;
    std::filesystem::path regular_, bold_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace engine
