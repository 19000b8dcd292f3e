#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/Letterbox.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws a frame's DrawList with an SDL renderer (software or accelerated): tinted and rotated sprites,
// nine-sliced panels, filled images, text, clip rectangles and outlines, scaled into the output by a
// Letterbox. A sprite path with no picture is drawn as a placeholder: a rounded shape in a colour of
// its own with the last part of its path as a label.
class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output (bars and canvas) to `background` and draws `frame` over it.
    void Draw(const DrawList& frame, const Letterbox& box, Color background = Color::Black());

    // The placeholder colour of a sprite path.
    static Color PlaceholderColor(const std::string& path);

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;  // no alpha channel: copies at full alpha need no blending
        uint64_t lastUsed = 0;
    };
    struct Piece {
        float u0, v0, u1, v1;  // inside the rectangle, 0..1, v upwards
        float s0, t0, s1, t1;  // inside the picture, 0..1, t downwards
    };
    // One picture drawn at one size: its pieces' places (relative to the top-left corner of the
    // whole) and their source rectangles, its tint and its flips.
    struct BakeKey {
        static constexpr int kMaxPieces = 9;
        const Texture* source = nullptr;
        uint32_t tint = 0;  // alpha, red, green, blue
        int flip = 0;
        int count = 0;
        std::array<int, kMaxPieces * 8> places{};
        bool operator==(const BakeKey& o) const {
            return source == o.source && tint == o.tint && flip == o.flip && count == o.count &&
                   places == o.places;
        }
    };
    struct PixelRect {
        int x, y, w, h;
    };
    struct Placed {
        PixelRect src, dst;
    };
    struct BakeKeyHash {
        size_t operator()(const BakeKey& k) const;
    };
    struct Baked {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };

    const Texture* SpriteTexture(const std::string& path);
    const Texture* PlaceholderTexture();
    // The picture's shape in white (its alpha kept), for outlines.
    const Texture* SilhouetteTexture(const std::string& path);
    const Texture* TextTexture(const std::string& text, int pixelSize, const TextRun& style);
    void SetClip(const DrawCommand& c, const Letterbox& box);

    void DrawSprite(const DrawCommand& c, const Letterbox& box);
    void DrawPlaceholder(const DrawCommand& c, const Letterbox& box);
    void DrawText(const DrawCommand& c, const Letterbox& box);
    void DrawOutline(const DrawCommand& c, const Letterbox& box);
    // The highlight traced round a picture's shape, drawn before the picture; false when the command
    // has no picture to take the shape from.
    bool DrawShapeOutline(const DrawCommand& c, const Letterbox& box);
    void DrawPieces(const DrawCommand& c, const Letterbox& box, const Texture* tex,
                    const std::vector<Piece>& pieces);
    void DrawFan(const DrawCommand& c, const Letterbox& box, const Texture* tex,
                 const std::vector<Vector2>& ring, Color color);
    void DrawLabel(const std::string& label, Rect canvasRect, float size, Color color, const Letterbox& box);
    // Copies the pieces of an unturned picture into the output as one copy of a picture baked at its
    // drawn size; false when it cannot (the caller then draws the pieces one by one).
    bool DrawBaked(const Texture* tex, std::span<const Placed> placed, int flip, Color32 color, bool solid);
    void TrimBakes(size_t incoming);
    std::vector<Piece> PiecesOf(const DrawCommand& c, const Texture* tex) const;
    static std::vector<Vector2> RadialRing(const DrawCommand& c);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Texture> sprites_;
    std::unordered_map<std::string, Texture> texts_;
    std::unordered_map<std::string, Texture> silhouettes_;
    Texture placeholder_;
    uint64_t frame_ = 0;
    // The software renderer scales, tints, fades and joins the slices of a picture once per drawn
    // size and colour, and then draws it as one plain copy; a GPU draws the pieces directly.
    bool bake_ = false;
    std::unordered_map<BakeKey, Baked, BakeKeyHash> baked_;
    size_t bakedPixels_ = 0;
};

}  // namespace engine
