#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/FrameDamage.h"
#include "engine/backend/Letterbox.h"
#include "engine/backend/TextLayout.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

// Draws a frame's DrawList with an SDL renderer (software or accelerated): tinted and rotated sprites,
// nine-sliced panels, filled images, text, clip rectangles and outlines, scaled into the output by a
// Letterbox. A sprite path with no picture is drawn as a placeholder: a rounded shape in a colour of
// its own with the last part of its path as a label.
class SdlRenderer {
public:
    // `pixels`: the picture a software renderer draws into, when it is not a window's (see-through
    // rectangles are then blended into it directly, a row at a time).
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output (bars and canvas) to `background` and draws `frame` over it.
    void Draw(const DrawList& frame, const Letterbox& box, Color background = Color::Black());
    // Turns the picture of the frame drawn by the call before into that of `frame`, drawing again
    // only the rectangles where the two differ; the whole output when `everything` (the first frame,
    // or the output lost its pixels). False when nothing changed (then nothing needs showing). A
    // renderer whose output keeps no pixels from one frame to the next (a GPU's) draws into a
    // texture of the output's size that is copied out whole.
    bool DrawChanges(const DrawList& frame, const Letterbox& box, bool everything,
                     Color background = Color::Black());
    // What the renderer keeps between frames, and how many pictures it has baked so far.
    struct Kept {
        size_t bakedPictures = 0, bakedPixels = 0, bakesMade = 0, texts = 0, textPixels = 0, layouts = 0;
        size_t pictures = 0, picturePixels = 0;
    };
    Kept kept() const;
    // The rectangles the last DrawChanges drew again.
    const std::vector<PixelBox>& lastDamage() const { return damage_.rects(); }

    // A renderer that lasts (a window's) keeps only its own copy of each picture it draws: the one
    // read from the data folder is let go once its texture is made.
    void SetKeepsOnlyTextures(bool on) { keepsOnlyTextures_ = on; }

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
    // The pieces of one command (at most nine: a nine-sliced picture).
    struct Pieces {
        std::array<Piece, 9> items;
        size_t count = 0;
        Pieces() = default;
        Pieces(std::initializer_list<Piece> list) {
            for (const Piece& p : list) items[count++] = p;
        }
        void push_back(const Piece& p) { items[count++] = p; }
        size_t size() const { return count; }
        const Piece& operator[](size_t i) const { return items[i]; }
        const Piece* begin() const { return items.data(); }
        const Piece* end() const { return items.data() + count; }
    };
    // The points round a radial fill (its start, the corners it passes, its end).
    struct Ring {
        std::array<Vector2, 8> points;
        size_t count = 0;
        void push_back(Vector2 p) { points[count++] = p; }
        size_t size() const { return count; }
    };
    // A text's lines laid out, kept while it is drawn from frame to frame.
    struct LaidOut {
        std::vector<TextRun> runs;  // colours aside
        float width = 0, height = 0, lineSpacing = 0, scale = 0;
        TextAlign align = TextAlign::MiddleCenter;
        bool wrap = false;
        TextBlock block;
        uint64_t lastUsed = 0;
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
    const Texture* TextTexture(std::string_view text, int pixelSize, bool bold, bool italic, bool strike);
    const Texture* TextTexture(std::string_view text, int pixelSize, const TextRun& style) {
        return TextTexture(text, pixelSize, style.bold, style.italic, style.strike);
    }
    const TextBlock& Layout(const DrawCommand& c, float scale);
    // Lets go of the texts, layouts and baked pictures not drawn for a while.
    void AgeOut();
    void SetClip(const DrawCommand& c, const Letterbox& box);
    void DrawCommandOf(const DrawCommand& c, const Letterbox& box);
    // The output pixels a command may change (none for one that draws nothing).
    PixelBox BoundsOf(const DrawCommand& c, const Letterbox& box);
    PixelBox TextBounds(const DrawCommand& c, const Letterbox& box);

    void DrawSprite(const DrawCommand& c, const Letterbox& box);
    void DrawPlaceholder(const DrawCommand& c, const Letterbox& box);
    void DrawText(const DrawCommand& c, const Letterbox& box);
    void DrawOutline(const DrawCommand& c, const Letterbox& box);
    // The highlight traced round a picture's shape, drawn before the picture; false when the command
    // has no picture to take the shape from.
    bool DrawShapeOutline(const DrawCommand& c, const Letterbox& box);
    void DrawPieces(const DrawCommand& c, const Letterbox& box, const Texture* tex, const Pieces& pieces);
    void DrawFan(const DrawCommand& c, const Letterbox& box, const Texture* tex, const Ring& ring,
                 Color color);
    void DrawLabel(std::string_view label, Rect canvasRect, float size, Color color, const Letterbox& box);
    // Copies the pieces of an unturned picture into the output as one copy of a picture baked at its
    // drawn size; false when it cannot (the caller then draws the pieces one by one).
    bool DrawBaked(const Texture* tex, std::span<const Placed> placed, int flip, Color32 color, bool solid);
    void TrimBakes(size_t incoming);
    using BakedMap = std::unordered_map<BakeKey, Baked, BakeKeyHash>;
    // Lets one baked picture go (its texture and its pixels' share of the limit); the next entry.
    BakedMap::iterator DropBaked(BakedMap::iterator it);
    // Fills a rectangle of output pixels with a see-through colour as SDL's software renderer blends
    // it, in whole rows; false when the output's pixels cannot be reached (a GPU, a texture target).
    bool BlendFill(const SDL_Rect& rect, Color32 color);
    Pieces PiecesOf(const DrawCommand& c, const Texture* tex) const;
    static Ring RadialRing(const DrawCommand& c);

    SDL_Renderer* renderer_;
    SDL_Surface* pixels_ = nullptr;
    bool keepsOnlyTextures_ = false;
    std::unordered_map<std::string, Texture> sprites_;
    std::unordered_map<std::string, Texture> texts_;
    std::unordered_map<std::string, Texture> silhouettes_;
    Texture placeholder_;
    uint64_t frame_ = 0;
    // The software renderer scales, tints, fades and joins the slices of a picture once per drawn
    // size and colour, and then draws it as one plain copy; a GPU draws the pieces directly.
    bool bake_ = false;
    BakedMap baked_;
    size_t bakedPixels_ = 0;
    size_t bakesMade_ = 0;
    uint64_t lastAgedOut_ = 0;
    struct Seen {
        uint64_t lastFrame = 0;
        int frames = 0;  // in which it was baked
    };
    std::unordered_map<size_t, Seen> seen_;  // pictures baked but not kept, by key hash
    SDL_Texture* scratch_ = nullptr;         // where pictures drawn once are baked
    int scratchWidth_ = 0, scratchHeight_ = 0;

    std::unordered_map<uint64_t, LaidOut> layouts_;  // by a hash of what lays a text out
    std::string textKey_;                            // the text cache's key being looked up
    // Commands drawn in place of another (a placeholder's shape, a traced outline, an inline
    // sprite), kept so that their strings keep their memory.
    DrawCommand shape_, glow_, mark_;

    // What DrawChanges drew last: the frame, each command's pixels, and the fit.
    DrawList shown_;
    std::vector<PixelBox> shownBoxes_, boxes_;
    bool shownValid_ = false;
    Letterbox shownBox_;
    FrameDamage damage_;
    // While a damaged rectangle is drawn again, every clip lies inside it.
    bool limited_ = false;
    PixelBox limit_;
    // Whether the output keeps its pixels between frames (a software renderer's picture); else the
    // frame is kept in `canvas_`.
    bool retains_ = false;
    SDL_Texture* canvas_ = nullptr;
    int canvasWidth_ = 0, canvasHeight_ = 0;
};

}  // namespace engine
