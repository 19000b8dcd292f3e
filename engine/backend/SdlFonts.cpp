/*
 * Opens the DejaVu faces on demand, keeps them by pixel size and weight, and measures text with
 * them. Get and Measure go through Available(), which looks for the files again when the data root
 * has changed and closes what was open, so a TTF_Font pointer must not be held across such a
 * change. Where no face can be used, measuring falls back to the estimate of FontMetrics.
 */
#include "engine/backend/SdlFonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

SdlFonts::SdlFonts() {
    if (!TTF_WasInit() && TTF_Init() != 0)
        Log::Error(std::string("[Font] Cannot start SDL_ttf: ") + TTF_GetError());
}

SdlFonts::~SdlFonts() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

SdlFonts& SdlFonts::Shared() {
    static SdlFonts fonts;
    return fonts;
}

std::filesystem::path SdlFonts::FindFace(bool bold) const {
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::error_code ec;
    std::filesystem::path shipped = Resources::DataRoot() / "Fonts" / name;
    if (std::filesystem::is_regular_file(shipped, ec)) return shipped;
    std::filesystem::path system = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name;
    if (std::filesystem::is_regular_file(system, ec)) {
        Log::Warning("[Font] No " + shipped.string() + "; using " + system.string());
        return system;
    }
    return {};
}

bool SdlFonts::Available() {
    if (!searched_ || searchedRoot_ != Resources::DataRoot()) {
        // Another data folder has other fonts.
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
        fonts_.clear();
        searched_ = true;
        searchedRoot_ = Resources::DataRoot();
        regular_ = FindFace(false);
        bold_ = FindFace(true);
        // Without a bold file, bold text takes the regular face. A missing regular face makes the
        // font unavailable even if the bold one exists.
        if (bold_.empty()) bold_ = regular_;
        if (regular_.empty())
            Log::Error("[Font] No font: data/Fonts/DejaVuSans.ttf is missing under " +
                       Resources::DataRoot().string() + "; texts are not drawn");
    }
    return !regular_.empty() && TTF_WasInit();
}

TTF_Font* SdlFonts::Get(int pixelSize, bool bold, bool italic, bool strike) {
    if (!Available()) return nullptr;
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    TTF_Font* font = nullptr;
    if (it != fonts_.end()) {
        font = it->second;
    } else {
        const std::filesystem::path& file = bold ? bold_ : regular_;
        font = TTF_OpenFont(file.string().c_str(), pixelSize);
        if (!font) Log::Error("[Font] Cannot open \"" + file.string() + "\": " + TTF_GetError());
        // A failed open is stored as null too, so the file is not tried and logged again for this
        // size and weight.
        fonts_[key] = font;
    }
    if (!font) return nullptr;
    int style = (italic ? TTF_STYLE_ITALIC : 0) | (strike ? TTF_STYLE_STRIKETHROUGH : 0);
    // Italic and strike are not in the key: one face serves the four styles, and its style holds
    // until the next Get for the same size and weight.
    if (TTF_GetFontStyle(font) != style) TTF_SetFontStyle(font, style);
    return font;
}

Vector2 SdlFonts::Measure(std::string_view text, int pixelSize, bool bold, bool italic, bool strike) {
    TTF_Font* font = Get(pixelSize, bold, italic, strike);
    if (!font)
        return FontMetrics::MeasureLine({TextRun{std::string(text), {}, static_cast<float>(pixelSize)}});
    int w = 0, h = 0;
    std::string s(text);
    if (s.empty()) {
        // Empty text has no width but still the height of a line.
        h = TTF_FontLineSkip(font);
    } else if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) {
        return FontMetrics::MeasureLine({TextRun{s, {}, static_cast<float>(pixelSize)}});
    }
    return {static_cast<float>(w), static_cast<float>(std::max(h, TTF_FontLineSkip(font)))};
}

Vector2 SdlFonts::MeasureLine(const std::vector<TextRun>& runs) const {
    auto* self = const_cast<SdlFonts*>(this);  // the face cache fills on demand
    float w = 0, h = 0;
    for (const auto& r : runs) {
        if (r.spriteIndex >= 0) {
            w += r.size;
            h = std::max(h, r.size * 1.2f);
            continue;
        }
        Vector2 s = self->Measure(r.text, PixelSize(r.size), r.bold, r.italic, r.strike);
        // Undoes the rounding to a whole pixel size: a run of 20.4 is measured at 20 and
        // multiplied by 1.02.
        float k = r.size / static_cast<float>(PixelSize(r.size));
        w += s.x * k;
        h = std::max(h, s.y * k);
    }
    return {w, h};
}

}  // namespace engine
