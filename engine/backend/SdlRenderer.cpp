/*
 * Turns a list of draw commands into SDL calls, either the whole frame (Draw) or just the
 * rectangles that differ from the frame shown before (DrawChanges). Both send their commands in
 * list order through DrawCommandOf, which sets the clip and then draws text, a picture or a
 * placeholder. Textures, text layouts and baked pictures are cached and stamped with the frame
 * counter when looked up, and AgeOut drops those not used for a while. BoundsOf must cover
 * whatever the drawing methods paint, or DrawChanges would leave old pixels behind.
 */
#include "engine/backend/SdlRenderer.h"

#include <cctype>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cmath>
#include <cstring>

#include "engine/backend/SdlFonts.h"
#include "engine/backend/SdlImages.h"
#include "engine/backend/TextLayout.h"

namespace engine {

namespace {

// The size at which TextTexture sweeps out stale entries. It is no hard cap: texts used in the
// last kTextCacheAge frames stay even above it.
constexpr size_t kTextCacheLimit = 1024;
constexpr size_t kBakedLimit = 1024;                   // baked pictures kept
constexpr size_t kBakedPixelLimit = 16 * 1024 * 1024;  // and their pixels (64 MB) at most
constexpr size_t kBakedScreens = 2;                    // and at most this many screens' worth of pixels
constexpr uint64_t kBakedAge = 120;                    // frames a baked picture is kept undrawn
constexpr size_t kSeenLimit = 4096;                    // pictures baked but not kept, remembered
constexpr int kFramesBeforeKept = 3;                   // frames a picture is baked in before it is kept
constexpr uint64_t kTextCacheAge = 120;                // frames a text texture is kept unused
constexpr uint64_t kPictureAge = 300;                  // and a picture's texture
constexpr float kOutlineWidth = 7;  // canvas pixels of a traced outline past the picture's edge

template <typename R>
SDL_Rect Sdl(const R& r) {
    return {r.x, r.y, r.w, r.h};
}

SDL_Color ToSdl(Color c) {
    Color32 k = Color32::From(c);
    return {k.r, k.g, k.b, k.a};
}

// Places points given inside a command's rectangle (u, v in 0..1, v upwards) in the output, turned
// by the command's rotation about its pivot.
struct Mapper {
    // Keeps a reference to `box`, so a Mapper must not outlive it. A turn of up to 0.01 degrees
    // counts as none, which lets DrawPieces take its whole-pixel path.
    Mapper(const DrawCommand& c, const Letterbox& box) : rect(c.rect), box(box) {
        float a = c.rotation * kDeg2Rad;
        cosA = std::cos(a);
        sinA = std::sin(a);
        pivot = {rect.x + c.pivot.x * rect.width, rect.y + c.pivot.y * rect.height};
        rotated = std::fabs(c.rotation) > 0.01f;
    }
    // A plain rotation about the pivot, counter-clockwise for positive angles since canvas y goes
    // up. In a 100 x 100 rectangle at the origin with a central pivot, a turn of 90 degrees takes
    // (1, 0.5) from (100, 50) to (50, 100).
    Vector2 Canvas(float u, float v) const {
        Vector2 d{rect.x + u * rect.width - pivot.x, rect.y + v * rect.height - pivot.y};
        return {pivot.x + d.x * cosA - d.y * sinA, pivot.y + d.x * sinA + d.y * cosA};
    }
    SDL_FPoint Out(float u, float v) const {
        Vector2 p = box.ToOutput(Canvas(u, v));
        return {p.x, p.y};
    }
    Rect rect;
    const Letterbox& box;
    float cosA = 1, sinA = 0;
    Vector2 pivot;
    bool rotated = false;
};

// One channel of an HSV colour; channel 5 gives red, 3 green and 1 blue. For h = 0, s = 0.45, v =
// 0.85, channel 5 has k = 5 and stays at 0.85, while channels 3 and 1 drop by the full v * s to
// 0.4675.
float Hue(float h, float s, float v, int channel) {
    float k = std::fmod(static_cast<float>(channel) + h / 60.0f, 6.0f);
    return v - v * s * std::max(0.0f, std::min({k, 4.0f - k, 1.0f}));
}

std::string_view LastPart(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The output pixels of an output rectangle turned by `degrees` either way about `pivot`, with a
// margin of `grow` pixels.
PixelBox TurnedBounds(Rect r, Vector2 pivot, float degrees, float grow) {
    float x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();
    if (std::fabs(degrees) > 0.01f) {
        const float a = degrees * kDeg2Rad, c = std::cos(a), s = std::fabs(std::sin(a));
        const Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}};
        for (Vector2 p : corners) {
            const float dx = p.x - pivot.x, dy = p.y - pivot.y;
            for (float sn : {s, -s}) {
                const float x = pivot.x + dx * c - dy * sn, y = pivot.y + dx * sn + dy * c;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    return {static_cast<int>(std::floor(x0 - grow)), static_cast<int>(std::floor(y0 - grow)),
            static_cast<int>(std::ceil(x1 + grow)), static_cast<int>(std::ceil(y1 + grow))};
}

// Rounds outwards, so a partly covered pixel counts as inside: 10.2 to 20.1 becomes 10 to 21.
// SetClip rounds its clip the same way.
PixelBox Outer(Rect r) {
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
            static_cast<int>(std::ceil(r.xMax())), static_cast<int>(std::ceil(r.yMax()))};
}

constexpr uint64_t kLayoutAge = 120;  // frames a laid-out text is kept unused

// One FNV-1a step, taking a whole 64-bit value at a time instead of a byte.
uint64_t Mix(uint64_t h, uint64_t v) {
    return (h ^ v) * 1099511628211ull;
}
// Hashes the bit pattern, so 0 and -0 land apart although they compare equal; in Layout that costs
// a second entry and nothing else.
uint64_t MixFloat(uint64_t h, float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return Mix(h, bits);
}

}  // namespace

// `pixels` is the surface the renderer draws into, if the caller has one; when it is null,
// BlendFill asks the window for its surface. The renderer is borrowed and is not destroyed here.
// The allocator setting below applies to the whole process.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* pixels) : renderer_(renderer), pixels_(pixels) {
    SDL_RendererInfo info;
    // A software renderer's output still holds the last frame, so DrawChanges can repaint parts of
    // it in place. Other renderers go through canvas_.
    retains_ =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // `info` is read here only when retains_ is true, which means the query above succeeded and
    // filled it.
    bake_ = retains_ && (info.flags & SDL_RENDERER_TARGETTEXTURE);
#if defined(__GLIBC__)
    // The pixels of pictures (a software renderer's textures) are large blocks that come and go:
    // they are mapped on their own and handed back whole when freed, instead of the C library
    // raising its threshold and keeping them in a heap that only grows.
    if (retains_) mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// Textures belong to the SDL renderer, so this must run while that renderer still exists. The
// first three caches can hold null textures for things that could not be made; baked_ cannot,
// because DrawBaked stores a picture only after its texture was created.
SdlRenderer::~SdlRenderer() {
    for (auto* cache : {&sprites_, &texts_, &silhouettes_})
        for (auto& [key, t] : *cache)
            if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, b] : baked_) SDL_DestroyTexture(b.texture);
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (scratch_) SDL_DestroyTexture(scratch_);
}

namespace {
constexpr int kPlaceholderSize = 64;
// Also the nine-slice border that DrawPlaceholder sets, so the cuts fall where the round corners
// end: 16 + 32 + 16 pixels.
constexpr int kPlaceholderCorner = 16;
}  // namespace

// A white rounded square with a grey edge; tinted and nine-sliced it draws every placeholder.
const SdlRenderer::Texture* SdlRenderer::PlaceholderTexture() {
    // Made on first use. A failure is not remembered, so the next call tries again.
    if (placeholder_.texture) return &placeholder_;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const float r = kPlaceholderCorner, n = kPlaceholderSize;
    for (int y = 0; y < kPlaceholderSize; ++y) {
        for (int x = 0; x < kPlaceholderSize; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // The nearest point of the inner square from 16 to 48. In the corners this is the
            // centre of the corner's arc.
            float cx = std::clamp(px, r, n - r), cy = std::clamp(py, r, n - r);
            float d =
                std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));  // 0 inside the straight parts
            float edge = std::min({px, py, n - px, n - py});
            // Beside a straight side both forms agree: a pixel centre at (0.5, 32.5) has d = 15.5
            // and an inset of 0.5, its distance from the side. The corner pixel (0.5, 0.5) has d =
            // 21.9 and an inset of -5.9, so it is fully transparent.
            float inset = d > 0 ? r - d : edge;  // distance from the rounded border
            Uint8 alpha = static_cast<Uint8>(std::clamp(inset + 0.5f, 0.0f, 1.0f) * 255);
            // The rim is 140 / 255 of white, so after tinting it stays a darker shade of the
            // placeholder's own colour.
            Uint8 shade = inset < 2.5f ? 140 : 255;
            // The pitch is in bytes and the pixels are 32 bits wide, hence the division by 4.
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, shade, shade, shade, alpha);
        }
    }
    placeholder_.texture = SDL_CreateTextureFromSurface(renderer_, s);
    placeholder_.width = placeholder_.height = kPlaceholderSize;
    SDL_FreeSurface(s);
    if (!placeholder_.texture) return nullptr;
    SDL_SetTextureBlendMode(placeholder_.texture, SDL_BLENDMODE_BLEND);
    return &placeholder_;
}

Color SdlRenderer::PlaceholderColor(const std::string& path) {
    // Numbered art ("Items/item_07") steps round the colour wheel by the golden angle, so items next
    // to each other never share a colour; other paths take a hash of the whole path.
    size_t end = path.size(), start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(path[start - 1]))) --start;
    float hue;
    float value = 0.85f;
    // At most eight digits are parsed, which keeps stoi in range. Longer numbers and paths with no
    // digits at the end take the hash.
    if (start < end && end - start < 9) {
        const int n = std::stoi(path.substr(start));
        // Item 7 gives 962.556, which wraps to a hue of 242.556; item 8 gives 1100.064, which
        // wraps to 20.064.
        hue = std::fmod(static_cast<float>(n) * 137.508f, 360.0f);
        // The brightness changes with each group of three numbers: 0 to 2 are light, 3 to 5
        // darker, 6 to 8 light again.
        value = (n / 3) % 2 == 0 ? 0.88f : 0.7f;
    } else {
        uint32_t h = 2166136261u;  // FNV-1a
        for (unsigned char ch : path) h = (h ^ ch) * 16777619u;
        hue = static_cast<float>(h % 360);
    }
    return {Hue(hue, 0.45f, value, 5), Hue(hue, 0.45f, value, 3), Hue(hue, 0.45f, value, 1), 1};
}

// Gives null when there is no picture, and callers then draw a placeholder. The miss is cached
// like a hit. Baked pictures are keyed by the address of the returned entry, so the container must
// not move its elements.
const SdlRenderer::Texture* SdlRenderer::SpriteTexture(const std::string& path) {
    auto it = sprites_.find(path);
    if (it == sprites_.end()) {
        Texture t;
        if (SDL_Surface* surface = SdlImages::Shared().Get(path)) {
            t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            t.width = surface->w;
            t.height = surface->h;
            Uint32 key = 0;
            // SDL_GetColorKey returns non-zero when the surface has no colour key. With no alpha
            // channel either, DrawPieces can copy the picture without blending.
            t.opaque =
                !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && SDL_GetColorKey(surface, &key) != 0;
            if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            // This has to come last, since it frees the surface that the size and the format were
            // read from.
            if (t.texture && keepsOnlyTextures_) SdlImages::Shared().Forget(path);
        }
        it = sprites_.emplace(path, t).first;
    }
    // BoundsOf calls this too, so a picture that is on the screen but not repainted still counts
    // as used.
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

// The text is rendered in white and tinted at drawing time by the texture's colour and alpha, so
// one texture serves all colours of the same text. Null means that it could not be rendered.
const SdlRenderer::Texture* SdlRenderer::TextTexture(std::string_view text, int pixelSize, bool bold,
                                                     bool italic, bool strike) {
    // The key is made in the same string every time, so a text drawn before costs no allocation.
    std::string& key = textKey_;
    key.assign(text);
    // The separator keeps the text apart from the size: "A1" at 2 pixels and "A" at 12 would
    // otherwise share a key.
    key += '\x1f';
    char digits[16];
    key.append(digits, std::to_chars(digits, digits + sizeof digits, pixelSize).ptr);
    key += bold ? 'b' : '-';
    key += italic ? 'i' : '-';
    key += strike ? 's' : '-';
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    // Sweeps before adding, so a burst of new texts within one AgeOut interval does not just pile
    // up.
    if (texts_.size() >= kTextCacheLimit) {
        for (auto e = texts_.begin(); e != texts_.end();) {
            if (frame_ - e->second.lastUsed > kTextCacheAge) {
                if (e->second.texture) SDL_DestroyTexture(e->second.texture);
                e = texts_.erase(e);
            } else {
                ++e;
            }
        }
    }
    Texture t;
    t.lastUsed = frame_;
    if (TTF_Font* font = SdlFonts::Shared().Get(pixelSize, bold, italic, strike)) {
        // SDL_ttf needs a terminated string, which a string_view does not promise.
        const std::string whole(text);
        if (SDL_Surface* surface =
                TTF_RenderUTF8_Blended(font, whole.c_str(), SDL_Color{255, 255, 255, 255})) {
            t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            t.width = surface->w;
            t.height = surface->h;
            SDL_FreeSurface(surface);
            if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Failures are stored as well, so the text is not rendered again on each lookup.
    auto placed = texts_.emplace(key, t).first;
    return placed->second.texture ? &placed->second : nullptr;
}

namespace {
// Whether a command paints every pixel of the output in one opaque colour (a plain backdrop over a
// canvas with no bars beside it): nothing drawn before it shows.
bool PaintsTheWholeOutput(const DrawCommand& c, const Letterbox& box) {
    if (c.kind != DrawCommand::Kind::Sprite || !c.sprite.empty() || Color32::From(c.color).a != 255 ||
        std::fabs(c.rotation) > 0.01f || c.fill != FillMethod::None || c.outline || c.clipped ||
        c.rect.width <= 0 || c.rect.height <= 0)
        return false;
    // If the viewport does not reach the edges of the output there are bars, and those still need
    // clearing.
    const Vector2 out = box.output();
    const PixelBox whole{0, 0, static_cast<int>(std::ceil(out.x)), static_cast<int>(std::ceil(out.y))};
    if (Outer(box.viewport()).Intersection(whole) != whole) return false;  // bars the command leaves
    // Uses the same edge rounding as DrawPieces, so the answer is about the pixels that will
    // really be filled. Canvas y goes up and output y down, so yMax is compared with the top row.
    return box.PixelEdgeX(c.rect.x) <= 0 && box.PixelEdgeX(c.rect.xMax()) >= whole.x1 &&
           box.PixelEdgeY(c.rect.yMax()) <= 0 && box.PixelEdgeY(c.rect.y) >= whole.y1;
}
}  // namespace

// Paints the whole frame into the current target. It does not record the frame in shown_, so on a
// renderer that retains its output a later DrawChanges has to be told to draw everything.
void SdlRenderer::Draw(const DrawList& frame, const Letterbox& box, Color background) {
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color bg = ToSdl(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    // A first command that covers the whole output makes the clear redundant, which saves painting
    // each pixel twice.
    if (frame.Commands().empty() || !PaintsTheWholeOutput(frame.Commands().front(), box))
        SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& c : frame.Commands()) DrawCommandOf(c, box);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Runs after the drawing, when whatever this frame used carries its stamp.
    AgeOut();
}

// The test for commands that show nothing matches the one in BoundsOf, so such a command has an
// empty box and draws nothing.
void SdlRenderer::DrawCommandOf(const DrawCommand& c, const Letterbox& box) {
    if (c.color.a <= 0 || c.rect.width <= 0 || c.rect.height <= 0) return;
    SetClip(c, box);
    if (c.kind == DrawCommand::Kind::Text) {
        DrawText(c, box);
    } else {
        // The traced outline is made of copies of the shape and goes under the picture, which
        // covers all but the rim. The plain line outline is the fallback and goes on top.
        const bool traced = c.outline && DrawShapeOutline(c, box);
        DrawSprite(c, box);
        if (c.outline && !traced) DrawOutline(c, box);
    }
}

// Repaints what differs from the frame shown before and returns whether anything did. On false
// nothing new was written to the output, so there is nothing to present.
bool SdlRenderer::DrawChanges(const DrawList& frame, const Letterbox& box, bool everything,
                              Color background) {
    int width = 0, height = 0;
    if (!retains_) {
        // The output of a GPU keeps nothing from the frame before: the frame is kept in a texture.
        SDL_SetRenderTarget(renderer_, nullptr);
        // The target was reset first because SDL reports the size of the target texture while one
        // is set.
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        if (!canvas_ || canvasWidth_ != width || canvasHeight_ != height) {
            if (canvas_) SDL_DestroyTexture(canvas_);
            canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                                        height);
            canvasWidth_ = width;
            canvasHeight_ = height;
            // A new texture holds no frame yet, so nothing in it can be kept.
            everything = true;
        }
        if (!canvas_ || SDL_SetRenderTarget(renderer_, canvas_) != 0) {
            // No texture to keep the frame in: every frame is drawn whole.
            SDL_SetRenderTarget(renderer_, nullptr);
            // Draw advances the frame counter itself, which is why the increment below comes after
            // this return.
            Draw(frame, box, background);
            return true;
        }
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
    const Letterbox& was = shownBox_;
    // The kept boxes are in output pixels, so they mean nothing once the output or the canvas has
    // another size.
    if (!shownValid_ || !(was.output() == box.output()) || !(was.canvas() == box.canvas())) everything = true;

    ++frame_;
    const std::vector<DrawCommand>& commands = frame.Commands();
    boxes_.resize(commands.size());
    // Done for the whole list even if little changed: measuring also stamps the textures and
    // layouts, which keeps what is on the screen from ageing out.
    for (size_t i = 0; i < commands.size(); ++i) boxes_[i] = BoundsOf(commands[i], box);
    const PixelBox whole{0, 0, width, height};
    damage_.Clear();
    if (everything)
        damage_.Add(whole);
    else
        damage_.Between(shown_.Commands(), shownBoxes_, commands, boxes_);
    const bool changed = !damage_.empty();
    const SDL_Color bg = ToSdl(background);
    for (const PixelBox& rect : damage_.rects()) {
        const PixelBox area = rect.Intersection(whole);
        if (area.empty()) continue;
        // While this is set, SetClip cuts each command's clip down to limit_. Without it a command
        // reaching beyond the changed area would be blended a second time over pixels that were
        // not cleared.
        limited_ = true;
        limit_ = area;
        const SDL_Rect r{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
        SDL_RenderSetClipRect(renderer_, &r);
        // The background replaces the old pixels instead of blending with them, so see-through
        // commands start from the same base as in a full draw.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // Unchanged commands that touch the area are drawn again too, in list order, since the
        // fill has just erased them there.
        for (size_t i = 0; i < commands.size(); ++i)
            if (boxes_[i].Overlaps(area)) DrawCommandOf(commands[i], box);
    }
    limited_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (changed) {
        shown_ = frame;
        // The swap hands the old boxes' memory to the next frame. They must stay in step with
        // shown_, entry for entry.
        shownBoxes_.swap(boxes_);
        shownBox_ = box;
        shownValid_ = true;
    }
    AgeOut();
    if (!retains_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        if (changed) {
            // The kept frame is a finished picture, so it replaces the window's pixels without
            // blending.
            SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
        }
    }
    return changed;
}

// The output pixels a command may touch, empty when it shows nothing. A change to how something is
// drawn (a wider outline, a longer label) has to be matched here.
PixelBox SdlRenderer::BoundsOf(const DrawCommand& c, const Letterbox& box) {
    if (c.color.a <= 0 || c.rect.width <= 0 || c.rect.height <= 0) return {};
    PixelBox b;
    if (c.kind == DrawCommand::Kind::Text) {
        b = TextBounds(c, box);
    } else {
        Rect r = c.rect;
        // A placeholder's label is centred on it and may pass its sides.
        if (!c.sprite.empty() && !SpriteTexture(c.sprite)) {
            // Doubles the width about the same centre: x = 100 with width 80 becomes 60 to 220,
            // still centred on 140.
            r.x -= r.width / 2;
            r.width *= 2;
        }
        float grow = 2;  // smoothing and rounding
        // The ring of DrawShapeOutline reaches kOutlineWidth canvas pixels out; the other 3 are
        // margin.
        if (c.outline) grow += (kOutlineWidth + 3) * box.scale();
        // Taken from the command's own rectangle, not from the widened `r`, because that is the
        // point the drawing turns about.
        const Vector2 pivot =
            box.ToOutput(Vector2{c.rect.x + c.pivot.x * c.rect.width, c.rect.y + c.pivot.y * c.rect.height});
        b = TurnedBounds(box.ToOutput(r), pivot, c.rotation, grow);
    }
    const Vector2 out = box.output();
    PixelBox limit{0, 0, static_cast<int>(std::ceil(out.x)), static_cast<int>(std::ceil(out.y))};
    // The same limits as in SetClip: the viewport unless the command may cover the bars, then its
    // own clip.
    if (c.clipped || !c.overBars) limit = limit.Intersection(Outer(box.viewport()));
    if (c.clipped) limit = limit.Intersection(Outer(box.ToOutput(c.clip)));
    return b.Intersection(limit);
}

// The union of the laid-out boxes and of the rendered textures, since glyphs can come out larger
// than the box that the layout gave them. Calling Layout and TextTexture here also marks both as
// used.
PixelBox SdlRenderer::TextBounds(const DrawCommand& c, const Letterbox& box) {
    const float scale = box.scale();
    const TextBlock& block = Layout(c, scale);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    // The first box sets the bounds outright; starting from zeros would pull the corner of the
    // output into the result.
    auto take = [&](float ax, float ay, float bx, float by) {
        x0 = any ? std::min(x0, ax) : ax;
        y0 = any ? std::min(y0, ay) : ay;
        x1 = any ? std::max(x1, bx) : bx;
        y1 = any ? std::max(y1, by) : by;
        any = true;
    };
    for (const TextFragment& f : block.fragments) {
        const TextRun& run = c.runs[static_cast<size_t>(f.run)];
        // Fragment positions count down from the top of the rectangle while canvas y goes up,
        // hence the subtraction.
        const Vector2 topLeft = box.ToOutput(Vector2{c.rect.x + f.x, c.rect.yMax() - f.y});
        const float w = f.width * scale, h = f.height * scale;
        if (run.spriteIndex >= 0) {
            take(topLeft.x - w / 2, topLeft.y, topLeft.x + w * 1.5f, topLeft.y + h);  // its label may pass it
            continue;
        }
        take(topLeft.x, topLeft.y, topLeft.x + w, topLeft.y + h);
        if (f.text.find_first_not_of(' ') == std::string::npos) continue;
        if (const Texture* t = TextTexture(f.text, SdlFonts::PixelSize(run.size * scale), run)) {
            // Textures sit on the bottom of their fragment, just as DrawText places them.
            const float top = topLeft.y + h - static_cast<float>(t->height);
            take(topLeft.x, top, topLeft.x + static_cast<float>(t->width),
                 top + static_cast<float>(t->height));
        }
    }
    if (!any) return {};
    const Vector2 pivot =
        box.ToOutput(Vector2{c.rect.x + c.pivot.x * c.rect.width, c.rect.y + c.pivot.y * c.rect.height});
    return TurnedBounds(Rect::MinMax(x0, y0, x1, y1), pivot, c.rotation, 2);
}

// Finds or makes the layout of a text. The hash picks the entry and a full comparison of the
// inputs confirms it, so a collision costs a new layout and cannot show the wrong text. Colours
// are not part of it: DrawText reads them from the command, so a fading text keeps its layout.
const TextBlock& SdlRenderer::Layout(const DrawCommand& c, float scale) {
    uint64_t h = 1469598103934665603ull;
    for (const TextRun& run : c.runs) {
        for (unsigned char ch : run.text) h = Mix(h, ch);
        h = MixFloat(h, run.size);
        h = Mix(h, (run.bold ? 1u : 0u) | (run.italic ? 2u : 0u) | (run.strike ? 4u : 0u));
        // The signed step first makes -1, the index of a run that is no sprite, the same 64-bit
        // value on each platform.
        h = Mix(h, static_cast<uint64_t>(static_cast<int64_t>(run.spriteIndex)));
    }
    h = MixFloat(MixFloat(MixFloat(MixFloat(h, c.rect.width), c.rect.height), c.lineSpacing), scale);
    h = Mix(h, static_cast<uint64_t>(c.align) * 2 + (c.wrap ? 1 : 0));
    LaidOut& entry = layouts_[h];
    auto sameRuns = [&] {
        if (entry.runs.size() != c.runs.size()) return false;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            const TextRun &a = entry.runs[i], &b = c.runs[i];
            if (a.text != b.text || a.size != b.size || a.bold != b.bold || a.italic != b.italic ||
                a.strike != b.strike || a.spriteIndex != b.spriteIndex)
                return false;
        }
        return true;
    };
    // Stamped before the comparison, so hits and rebuilt entries both count as used.
    entry.lastUsed = frame_;
    if (entry.scale == scale && entry.width == c.rect.width && entry.height == c.rect.height &&
        entry.lineSpacing == c.lineSpacing && entry.align == c.align && entry.wrap == c.wrap && sameRuns())
        return entry.block;
    auto measure = [scale](const TextRun& run, std::string_view text) -> Vector2 {
        if (run.spriteIndex >= 0) return {run.size, run.size * 1.2f};
        int px = SdlFonts::PixelSize(run.size * scale);
        Vector2 s = SdlFonts::Shared().Measure(text, px, run.bold, run.italic, run.strike);
        // Measured at the pixel size that will be rendered, then brought back to canvas units. A
        // run of size 32 at scale 0.5 is measured at 16 pixels, and 80 pixels of text count as
        // 160. This keeps line breaks in agreement with the glyphs drawn.
        return {s.x / scale, s.y / scale};
    };
    entry.block =
        TextLayout::Layout(c.runs, c.rect.width, c.rect.height, c.align, c.wrap, c.lineSpacing, measure);
    // The inputs are stored for the comparison above; an input added to the layout must be hashed,
    // compared and stored as well.
    entry.runs = c.runs;
    entry.width = c.rect.width;
    entry.height = c.rect.height;
    entry.lineSpacing = c.lineSpacing;
    entry.scale = scale;
    entry.align = c.align;
    entry.wrap = c.wrap;
    return entry.block;
}

void SdlRenderer::AgeOut() {
    // What the screen shows is used every frame (a text's picture and layout are looked up for its
    // bounds even when it is not drawn again); what it stopped showing goes after a while.
    if (frame_ < lastAgedOut_ + kTextCacheAge) return;
    lastAgedOut_ = frame_;
    bool released = false;
    for (auto e = texts_.begin(); e != texts_.end();) {
        if (frame_ - e->second.lastUsed <= kTextCacheAge) {
            ++e;
            continue;
        }
        if (e->second.texture) SDL_DestroyTexture(e->second.texture);
        e = texts_.erase(e);
        released = true;
    }
    for (auto e = layouts_.begin(); e != layouts_.end();)
        e = frame_ - e->second.lastUsed > kLayoutAge ? layouts_.erase(e) : std::next(e);
    // A picture off the screen for a while goes, with the pictures baked from it (a texture made
    // later may take its address).
    for (auto e = sprites_.begin(); e != sprites_.end();) {
        if (frame_ - e->second.lastUsed <= kPictureAge) {
            ++e;
            continue;
        }
        // These have to go first: their keys hold the address of this entry, and a later entry at
        // the same address would match them and show the old picture.
        for (auto b = baked_.begin(); b != baked_.end();) {
            if (b->first.source != &e->second) {
                ++b;
                continue;
            }
            b = DropBaked(b);
        }
        if (e->second.texture) SDL_DestroyTexture(e->second.texture);
        e = sprites_.erase(e);
        released = true;
    }
    for (auto e = baked_.begin(); e != baked_.end();) {
        if (frame_ - e->second.lastUsed <= kBakedAge) {
            ++e;
            continue;
        }
        e = DropBaked(e);
        released = true;
    }
    // A picture that did not come back within kBakedAge frames has to earn its place from the
    // start again.
    for (auto e = seen_.begin(); e != seen_.end();)
        e = frame_ - e->second.lastFrame > kBakedAge ? seen_.erase(e) : std::next(e);
#if defined(__GLIBC__)
    // Pictures come and go in sizes that the C library keeps in its heap once freed; hand those
    // pages back, so that the memory of the process follows what the screen shows.
    if (released) malloc_trim(0);
#endif
}

// Sets the clip for one command: the viewport, cut by the command's own clip and, during a partial
// redraw, by the area being repainted. Commands over the bars get the whole output or just that
// area.
void SdlRenderer::SetClip(const DrawCommand& c, const Letterbox& box) {
    if (c.overBars && !c.clipped) {
        if (limited_) {
            const SDL_Rect r{limit_.x0, limit_.y0, limit_.x1 - limit_.x0, limit_.y1 - limit_.y0};
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        return;
    }
    Rect area = box.viewport();
    if (c.clipped) {
        Rect clip = box.ToOutput(c.clip);
        float x0 = std::max(area.x, clip.x), y0 = std::max(area.y, clip.y);
        float x1 = std::min(area.xMax(), clip.xMax()), y1 = std::min(area.yMax(), clip.yMax());
        // If the two areas do not meet, the maxima give an empty rectangle instead of an inverted
        // one.
        area = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    SDL_Rect r{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)), 0, 0};
    // Measured from the rounded left edge to the rounded-up right edge: 10.4 to 20.2 gives x = 10
    // and a width of 11, so no partly covered column is lost.
    r.w = static_cast<int>(std::ceil(area.xMax())) - r.x;
    r.h = static_cast<int>(std::ceil(area.yMax())) - r.y;
    if (limited_) {
        const PixelBox in = PixelBox{r.x, r.y, r.x + r.w, r.y + r.h}.Intersection(limit_);
        r = {in.x0, in.y0, in.x1 - in.x0, in.y1 - in.y0};
    }
    // One pixel outside the output lets nothing through while clipping stays on, so an empty area
    // never depends on how a clip of no size is treated.
    if (r.w <= 0 || r.h <= 0) r = {-1, -1, 1, 1};  // nothing of the command shows
    SDL_RenderSetClipRect(renderer_, &r);
}

// Splits a command into pieces, each a part of the rectangle (u, v from the bottom left) with the
// part of the picture it shows (s, t from the top left). Straight fills give one piece, bordered
// pictures up to nine, anything else the whole. Borders count only when there is a texture and no
// fill.
SdlRenderer::Pieces SdlRenderer::PiecesOf(const DrawCommand& c, const Texture* tex) const {
    float amount = mathf::Clamp01(c.fillAmount);
    if (c.fill == FillMethod::Horizontal) {
        // Origin 1 fills from the right: an amount of 0.25 covers u from 0.75 to 1 with the same
        // part of the picture, so the picture is uncovered and not squeezed.
        if (c.fillOrigin == 1) return {{1 - amount, 0, 1, 1, 1 - amount, 0, 1, 1}};
        return {{0, 0, amount, 1, 0, 0, amount, 1}};
    }
    if (c.fill == FillMethod::Vertical) {
        // Origin 1 fills from the top. An amount of 0.25 covers v from 0.75 to 1, which is t from
        // 0 to 0.25 because t counts downwards.
        if (c.fillOrigin == 1) return {{0, 1 - amount, 1, 1, 0, 0, 1, amount}};
        return {{0, 0, 1, amount, 0, 1 - amount, 1, 1}};
    }
    bool sliced = tex && c.fill == FillMethod::None &&
                  (c.borderLeft > 0 || c.borderRight > 0 || c.borderTop > 0 || c.borderBottom > 0);
    if (!sliced) return {{0, 0, 1, 1, 0, 0, 1, 1}};

    // Borders keep their size in canvas pixels (one picture pixel each) and shrink together when
    // the rectangle is smaller than they are.
    float w = c.rect.width, h = c.rect.height;
    float l = c.borderLeft, r = c.borderRight, b = c.borderBottom, t = c.borderTop;
    // Borders of 40 and 40 in a width of 40 are halved to 20 each. The middle column then has no
    // width and is skipped below.
    if (l + r > w) {
        float k = w / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > h) {
        float k = h / (b + t);
        b *= k;
        t *= k;
    }
    float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
    // For a 64-pixel picture with borders of 16 on a width of 200, the cuts are at u = 0.08 and
    // 0.92, and at s = 0.25 and 0.75 in the picture. The picture's cuts use the borders before
    // shrinking, so corners are scaled down and not cropped.
    float us[4] = {0, l / w, 1 - r / w, 1};
    float vs[4] = {0, b / h, 1 - t / h, 1};
    float ss[4] = {0, std::min(1.0f, c.borderLeft / tw), std::max(0.0f, 1 - c.borderRight / tw), 1};
    float ts[4] = {0, std::min(1.0f, c.borderTop / th), std::max(0.0f, 1 - c.borderBottom / th), 1};
    Pieces pieces;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (us[i + 1] - us[i] <= 0 || vs[j + 1] - vs[j] <= 0) continue;
            // Row j counts from the bottom; the picture's rows count from the top.
            pieces.push_back({us[i], vs[j], us[i + 1], vs[j + 1], ss[i], ts[2 - j], ss[i + 1], ts[3 - j]});
        }
    }
    return pieces;
}

// Draws the pieces by the cheapest way that fits: one turned copy for a whole rotated picture,
// triangles for other rotated pieces, rectangle fills when there is no texture, and otherwise
// copies on whole pixels, baked into one picture where that is possible.
void SdlRenderer::DrawPieces(const DrawCommand& c, const Letterbox& box, const Texture* tex,
                             const Pieces& pieces) {
    Mapper m(c, box);
    SDL_Color col = ToSdl(c.color);
    // Full alpha over nothing see-through needs no blending, which the software renderer does pixel
    // by pixel.
    bool solid = col.a == 255 && !m.rotated && (!tex || tex->opaque);
    const bool whole = tex && pieces.size() == 1 && pieces[0].u0 == 0 && pieces[0].v0 == 0 &&
                       pieces[0].u1 == 1 && pieces[0].v1 == 1 && pieces[0].s0 == 0 && pieces[0].t0 == 0 &&
                       pieces[0].s1 == 1 && pieces[0].t1 == 1;
    if (tex) {
        // Drawn as triangles the vertex colours tint the picture; as copies the texture's own tint does.
        SDL_Color mod = m.rotated && !whole ? SDL_Color{255, 255, 255, 255} : col;
        SDL_SetTextureColorMod(tex->texture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(tex->texture, mod.a);
        SDL_SetTextureBlendMode(tex->texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_SetRenderDrawBlendMode(renderer_, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    if (m.rotated && whole) {
        // A whole picture turned is one turned copy, cheaper than its two triangles.
        Rect out = box.ToOutput(c.rect);
        Vector2 pivot = box.ToOutput(m.pivot);
        SDL_FRect dst{out.x, out.y, out.width, out.height};
        // SDL takes the centre relative to the destination and turns clockwise for positive
        // angles; the canvas turns the other way, hence the minus sign below.
        SDL_FPoint centre{pivot.x - out.x, pivot.y - out.y};
        SDL_RenderCopyExF(renderer_, tex->texture, nullptr, &dst, -c.rotation, &centre,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }
    std::array<Placed, BakeKey::kMaxPieces> placed;
    size_t count = 0;
    for (Piece p : pieces) {
        // Mirrors where the piece lies: u from 0 to 0.25 becomes 0.75 to 1. The pixels inside it
        // are mirrored later, by the flip flag of the copy or by swapped texture coordinates.
        if (c.flipX) {
            std::swap(p.u0, p.u1);
            p.u0 = 1 - p.u0;
            p.u1 = 1 - p.u1;
        }
        if (c.flipY) {
            std::swap(p.v0, p.v1);
            p.v0 = 1 - p.v0;
            p.v1 = 1 - p.v1;
        }
        if (!m.rotated) {
            // Each edge goes to a whole pixel from its own canvas position, the same for the two
            // pieces (or sprites) that share it, so neighbours meet with no seam.
            const int x0 = box.PixelEdgeX(c.rect.x + p.u0 * c.rect.width);
            const int x1 = box.PixelEdgeX(c.rect.x + p.u1 * c.rect.width);
            // The top row comes from v1, since v goes up and rows go down.
            const int y0 = box.PixelEdgeY(c.rect.y + p.v1 * c.rect.height);
            const int y1 = box.PixelEdgeY(c.rect.y + p.v0 * c.rect.height);
            // A piece that rounds to no pixels is dropped; this also covers a fill amount of 0.
            if (x1 <= x0 || y1 <= y0) continue;
            SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
            if (!tex) {
                // A see-through fill is blended by hand where the pixels can be reached, and by
                // SDL otherwise.
                if (solid || !BlendFill(dst, Color32{col.r, col.g, col.b, col.a}))
                    SDL_RenderFillRect(renderer_, &dst);
                continue;
            }
            // Both edges are rounded on their own, so neighbouring pieces share the same texel
            // boundary: 0.25 of 64 ends one piece at 16 and starts the next there.
            SDL_Rect src{static_cast<int>(std::lround(p.s0 * tex->width)),
                         static_cast<int>(std::lround(p.t0 * tex->height)), 0, 0};
            src.w = static_cast<int>(std::lround(p.s1 * tex->width)) - src.x;
            src.h = static_cast<int>(std::lround(p.t1 * tex->height)) - src.y;
            if (src.w <= 0 || src.h <= 0) continue;
            if (count < placed.size())
                placed[count++] = {{src.x, src.y, src.w, src.h}, {x0, y0, dst.w, dst.h}};
            continue;
        }
        // Triangles have no flip flag, so the picture is mirrored by exchanging the coordinates of
        // opposite sides.
        float sa = c.flipX ? p.s1 : p.s0, sb = c.flipX ? p.s0 : p.s1;
        float ta = c.flipY ? p.t0 : p.t1, tb = c.flipY ? p.t1 : p.t0;  // ta at v0 (bottom), tb at v1 (top)
        SDL_Vertex v[4] = {
            {m.Out(p.u0, p.v0), col, {sa, ta}},
            {m.Out(p.u1, p.v0), col, {sb, ta}},
            {m.Out(p.u1, p.v1), col, {sb, tb}},
            {m.Out(p.u0, p.v1), col, {sa, tb}},
        };
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, tex ? tex->texture : nullptr, v, 4, indices, 6);
    }
    // Only textured, unturned pieces are collected, so past this point `tex` is not null.
    if (count == 0) return;
    if (bake_ && DrawBaked(tex, {placed.data(), count}, flip, Color32{col.r, col.g, col.b, col.a}, solid))
        return;
    for (size_t i = 0; i < count; ++i) {
        const SDL_Rect src = Sdl(placed[i].src), dst = Sdl(placed[i].dst);
        if (flip == 0)
            SDL_RenderCopy(renderer_, tex->texture, &src, &dst);
        else
            SDL_RenderCopyEx(renderer_, tex->texture, &src, &dst, 0, nullptr,
                             static_cast<SDL_RendererFlip>(flip));
    }
}

namespace {
// Each channel of a row of pixels times keep / 255 (rounded down), masked, plus `add`. Two channels
// share one multiplication (red with blue, alpha with green: each product fits 16 bits), and v / 255
// is (v + 1 + v / 256) / 256 for every v up to 65535, so no division is made.
void KeepOfRow(uint32_t* __restrict row, int count, uint32_t keep, uint32_t add, uint32_t mask) {
    constexpr uint32_t kLanes = 0x00FF00FFu, kOnes = 0x00010001u;
    for (int x = 0; x < count; ++x) {
        const uint32_t p = row[x];
        uint32_t rb = (p & kLanes) * keep;
        uint32_t ag = ((p >> 8) & kLanes) * keep;
        // Division by 255 in both lanes at once. A channel of 200 with keep = 127 gives 25400, and
        // (25400 + 1 + 99) / 256 is 99, the same as 25400 / 255 rounded down.
        rb = ((rb + kOnes + ((rb >> 8) & kLanes)) >> 8) & kLanes;
        ag = ((ag + kOnes + ((ag >> 8) & kLanes)) >> 8) & kLanes;
        // The sum cannot carry into the next channel: the kept part is at most 255 - alpha and the
        // added part at most alpha.
        row[x] = ((rb | (ag << 8)) & mask) + add;
    }
}
}  // namespace

// Blends a plain colour straight into the output's pixels. True means that the fill is dealt with,
// even when the clip left nothing of it; false means that nothing was painted and the caller must
// use SDL.
bool SdlRenderer::BlendFill(const SDL_Rect& rect, Color32 color) {
    // The surface below is the output itself, so this cannot serve while a texture is the target.
    if (!retains_ || SDL_GetRenderTarget(renderer_)) return false;
    SDL_Surface* out = pixels_;
    if (!out)
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) out = SDL_GetWindowSurface(window);
    if (!out || !out->format ||
        (out->format->format != SDL_PIXELFORMAT_ARGB8888 && out->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    SDL_Rect area{0, 0, out->w, out->h};
    // Writing to the surface passes by SDL's clipping, so the clip that SetClip set is applied
    // here by hand.
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    SDL_Rect r;
    if (!SDL_IntersectRect(&rect, &area, &r)) return true;
    // Without the flush, earlier commands still queued in SDL would be painted over this fill.
    SDL_RenderFlush(renderer_);  // what was drawn before is in the pixels
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
    // The colour is premultiplied by its alpha; each channel of the picture keeps (255 - alpha) / 255
    // of itself, rounded down, as SDL blends.
    const uint32_t a = color.a, keep = 255 - a;
    const uint32_t cr = color.r * a / 255, cg = color.g * a / 255, cb = color.b * a / 255;
    const uint32_t add =
        (cr << 16) | (cg << 8) | cb | (out->format->format == SDL_PIXELFORMAT_ARGB8888 ? a << 24 : 0);
    // The format without alpha has an unused top byte, which is written as zero.
    const uint32_t mask = out->format->format == SDL_PIXELFORMAT_ARGB8888 ? 0xFFFFFFFFu : 0x00FFFFFFu;
    for (int y = r.y; y < r.y + r.h; ++y)
        KeepOfRow(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch) + r.x, r.w,
                  keep, add, mask);
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    return true;
}

// Bakes have a running pixel total; the text and picture pixels start at 0 here and are summed by
// the loops.
SdlRenderer::Kept SdlRenderer::kept() const {
    Kept k{baked_.size(), bakedPixels_, bakesMade_, texts_.size(), 0, layouts_.size(), sprites_.size(), 0};
    for (const auto& [path, t] : texts_)
        k.textPixels += static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
    for (const auto& [path, t] : sprites_)
        k.picturePixels += static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
    return k;
}

// Also used by itself as the key of seen_, where a collision merely counts two pictures as one and
// may have one of them kept sooner.
size_t SdlRenderer::BakeKeyHash::operator()(const BakeKey& k) const {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the fields that are in use
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(reinterpret_cast<uintptr_t>(k.source));
    mix(k.tint);
    mix(static_cast<uint64_t>(k.flip));
    for (int i = 0; i < k.count * 8; ++i) mix(static_cast<uint32_t>(k.places[static_cast<size_t>(i)]));
    return static_cast<size_t>(h);
}

// Draws the placed pieces as one picture, composed once and then reused while the source, tint,
// flip and piece sizes stay the same. Needs at least one piece. On false nothing has reached the
// output, and the caller copies the pieces itself.
bool SdlRenderer::DrawBaked(const Texture* tex, std::span<const Placed> placed, int flip, Color32 col,
                            bool solid) {
    int x0 = placed[0].dst.x, y0 = placed[0].dst.y, x1 = x0, y1 = y0;
    for (const Placed& p : placed) {
        x0 = std::min(x0, p.dst.x);
        y0 = std::min(y0, p.dst.y);
        x1 = std::max(x1, p.dst.x + p.dst.w);
        y1 = std::max(y1, p.dst.y + p.dst.h);
    }
    const int w = x1 - x0, h = y1 - y0;
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    // A quarter of the limit is 4194304 pixels, so 2048 x 2048 is still baked. It also guarantees
    // that a new picture fits within the limit in TrimBakes.
    if (pixels > kBakedPixelLimit / 4) return false;  // a picture this large is drawn directly
    BakeKey key;
    key.source = tex;
    key.tint = (static_cast<uint32_t>(col.a) << 24) | (static_cast<uint32_t>(col.r) << 16) |
               (static_cast<uint32_t>(col.g) << 8) | col.b;
    key.flip = flip;
    key.count = static_cast<int>(placed.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        const PixelRect& d = placed[i].dst;
        const PixelRect& s = placed[i].src;
        // Positions are relative to the corner of the whole, so a picture that only moves by whole
        // pixels keeps its key and its bake.
        const int fields[8] = {d.x - x0, d.y - y0, d.w, d.h, s.x, s.y, s.w, s.h};
        std::copy(std::begin(fields), std::end(fields), key.places.begin() + static_cast<long>(i * 8));
    }
    auto it = baked_.find(key);
    if (it != baked_.end()) {
        Baked& b = it->second;
        b.lastUsed = frame_;
        SDL_SetTextureBlendMode(b.texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect dst{x0, y0, w, h};
        SDL_RenderCopy(renderer_, b.texture, nullptr, &dst);
        return true;
    }
    // A picture is kept once it has been drawn alike in a few frames: one whose size or colour
    // changes as it moves (a popup scaling in, a fade, a filling bar) is baked into the one scratch
    // picture instead, the same way, so its pixels are the same and nothing piles up.
    const size_t seenKey = BakeKeyHash{}(key);
    // Forgetting the counts is harmless: the pictures are just drawn through the scratch for a few
    // more frames.
    if (seen_.size() >= kSeenLimit && !seen_.count(seenKey)) seen_.clear();
    Seen& seen = seen_[seenKey];
    // Counts frames and not draws: ten equal buttons in one frame count once.
    if (seen.lastFrame != frame_) {
        seen.lastFrame = frame_;
        ++seen.frames;
    }
    // With a limit of 3, the fourth frame is the first in which the bake is kept.
    const bool keep = seen.frames > kFramesBeforeKept;
    SDL_Texture* t = nullptr;
    if (keep) {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    } else {
        if (!scratch_ || scratchWidth_ < w || scratchHeight_ < h) {
            if (scratch_) SDL_DestroyTexture(scratch_);
            // Grows in each direction separately and does not shrink: after 100 x 400, a picture
            // of 300 x 50 makes it 300 x 400. That way mixed sizes soon stop causing new textures.
            scratchWidth_ = std::max(scratchWidth_, w);
            scratchHeight_ = std::max(scratchHeight_, h);
            scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         scratchWidth_, scratchHeight_);
        }
        t = scratch_;
    }
    if (!t) return false;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, t) != 0) {
        if (keep) SDL_DestroyTexture(t);
        return false;
    }
    // The pieces do not overlap: each is copied with its tint and alpha over nothing, so the
    // picture is then one plain blended copy, the fastest SDL has.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Clears to transparent with blending off, because the scratch still holds an earlier picture
    // and a new texture has undefined content.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    const SDL_Rect area{0, 0, w, h};
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetTextureColorMod(tex->texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex->texture, col.a);
    // Blending is off for the pieces too; the tint and alpha are baked in here, which is why the
    // final copy sets neither.
    SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_NONE);
    for (const Placed& p : placed) {
        const SDL_Rect src = Sdl(p.src), dst{p.dst.x - x0, p.dst.y - y0, p.dst.w, p.dst.h};
        if (flip == 0)
            SDL_RenderCopy(renderer_, tex->texture, &src, &dst);
        else
            SDL_RenderCopyEx(renderer_, tex->texture, &src, &dst, 0, nullptr,
                             static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetRenderTarget(renderer_, before);
    // Puts back the blend mode that Draw and DrawChanges set before their commands.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (keep) {
        // Trimmed before the new picture is counted, since TrimBakes adds its size itself.
        TrimBakes(pixels);
        bakedPixels_ += pixels;
        ++bakesMade_;
        baked_.emplace(key, Baked{t, w, h, frame_});
        // From now on the lookup in baked_ finds the picture, so its count is no longer needed.
        seen_.erase(seenKey);
    }
    SDL_SetTextureBlendMode(t, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{x0, y0, w, h};
    // The source is limited to `area` because the scratch may be larger than this picture.
    SDL_RenderCopy(renderer_, t, &area, &dst);
    return true;
}

void SdlRenderer::TrimBakes(size_t incoming) {
    // The least recently drawn first, until the new picture fits in a few screens' worth of pixels.
    // This frame's pictures stay.
    int ow = 0, oh = 0;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    // The output's size is wanted, and SDL would report the target texture's instead. The target
    // is put back right after.
    if (target) SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (target) SDL_SetRenderTarget(renderer_, target);
    // An output of 540 x 960 allows 2 * 518400 = 1036800 pixels. A larger incoming picture raises
    // the limit to its own size, so it can still be kept once the others have gone.
    const size_t limit = std::clamp(
        kBakedScreens * static_cast<size_t>(std::max(ow, 1)) * static_cast<size_t>(std::max(oh, 1)), incoming,
        kBakedPixelLimit);
    while (!baked_.empty() && (bakedPixels_ + incoming > limit || baked_.size() >= kBakedLimit)) {
        auto oldest = baked_.begin();
        for (auto e = baked_.begin(); e != baked_.end(); ++e)
            if (e->second.lastUsed < oldest->second.lastUsed) oldest = e;
        // If even the oldest was drawn in this frame, so were the rest. Dropping them would mean
        // baking them again at once, so the limit is exceeded for now.
        if (oldest->second.lastUsed == frame_) break;
        DropBaked(oldest);
    }
}

// Bakes must be removed through here during drawing, so that bakedPixels_ stays right. Returns the
// next entry, which lets AgeOut go on with its loop.
SdlRenderer::BakedMap::iterator SdlRenderer::DropBaked(BakedMap::iterator it) {
    bakedPixels_ -= static_cast<size_t>(it->second.width) * static_cast<size_t>(it->second.height);
    SDL_DestroyTexture(it->second.texture);
    return baked_.erase(it);
}

// The edge of a radial fill as points on the unit square, from the start to the end of the sweep.
// From the top, clockwise, with an amount of 0.25 it gives (0.5, 1), (1, 1) and (1, 0.5); DrawFan
// joins them to the centre.
SdlRenderer::Ring SdlRenderer::RadialRing(const DrawCommand& c) {
    // Origins: 0 bottom, 1 right, 2 top, 3 left; the fill sweeps clockwise or counter-clockwise from
    // there. Points are on the border of the unit square, around its centre.
    static const float kStart[4] = {-90, 0, 90, 180};
    // Wraps any origin into 0 to 3, negative ones too: -1 becomes 3.
    float start = kStart[((c.fillOrigin % 4) + 4) % 4];
    float sweep = 360 * mathf::Clamp01(c.fillAmount) * (c.fillClockwise ? -1.0f : 1.0f);
    auto onSquare = [](float degrees) {
        float a = degrees * kDeg2Rad;
        float x = std::cos(a), y = std::sin(a);
        // Stretches the direction until its longer part is 0.5: at 45 degrees both are 0.7071, so
        // k is 0.7071 and the point is the corner (1, 1).
        float k = 0.5f / std::max(std::fabs(x), std::fabs(y));
        return Vector2{0.5f + x * k, 0.5f + y * k};
    };
    Ring ring;
    ring.push_back(onSquare(start));
    float step = sweep < 0 ? -1.0f : 1.0f;
    // Every corner passed on the way (corners at 45 + 90k degrees).
    for (float a = start; std::fabs(a - start) < std::fabs(sweep);) {
        // The next corner strictly beyond `a`, so the loop moves on even when `a` is a corner
        // itself. Counter-clockwise from 0 it gives 45, then 135.
        float next =
            step > 0 ? std::floor((a - 45) / 90 + 1) * 90 + 45 : std::ceil((a - 45) / 90 - 1) * 90 + 45;
        // A sweep ending exactly on a corner stops here, as the end point added below is that
        // corner.
        if (std::fabs(next - start) >= std::fabs(sweep)) break;
        ring.push_back(onSquare(next));
        a = next;
    }
    ring.push_back(onSquare(start + sweep));
    return ring;
}

void SdlRenderer::DrawFan(const DrawCommand& c, const Letterbox& box, const Texture* tex, const Ring& ring,
                          Color color) {
    if (ring.size() < 2) return;
    Mapper m(c, box);
    SDL_Color col = ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    auto vertex = [&](Vector2 uv) {
        // The flip changes just the picture's coordinates, so a mirrored picture still fills from
        // the same side and in the same direction. The 1 - v is there because picture rows count
        // from the top.
        float u = c.flipX ? 1 - uv.x : uv.x, v = c.flipY ? 1 - uv.y : uv.y;
        return SDL_Vertex{m.Out(uv.x, uv.y), col, {u, 1 - v}};
    };
    // A full turn has a start, four corners and an end. With the centre that is 7 vertices, and 5
    // triangles use 15 indices, so both arrays have room.
    std::array<SDL_Vertex, 9> vertices;
    int count = 0;
    vertices[count++] = vertex({0.5f, 0.5f});
    for (size_t i = 0; i < ring.size(); ++i) vertices[count++] = vertex(ring.points[i]);
    std::array<int, 24> indices;
    int used = 0;
    for (int i = 1; i + 1 < count; ++i) {
        indices[used++] = 0;
        indices[used++] = i;
        indices[used++] = i + 1;
    }
    SDL_RenderGeometry(renderer_, tex ? tex->texture : nullptr, vertices.data(), count, indices.data(), used);
}

// An empty sprite name means a plain coloured shape and leaves `tex` null; a name with no picture
// gets a placeholder.
void SdlRenderer::DrawSprite(const DrawCommand& c, const Letterbox& box) {
    const Texture* tex = nullptr;
    if (!c.sprite.empty()) {
        tex = SpriteTexture(c.sprite);
        if (!tex) {
            DrawPlaceholder(c, box);
            return;
        }
    }
    if (c.fill == FillMethod::Radial360) {
        if (tex) {
            // The vertices carry the tint here, so what an earlier draw set on the shared texture
            // is reset to neutral.
            SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex->texture, 255);
        }
        DrawFan(c, box, tex, RadialRing(c), c.color);
        return;
    }
    DrawPieces(c, box, tex, PiecesOf(c, tex));
}

// Stands in for a missing picture: the rounded shape, or a plain one while partly filled, in the
// colour of its path and with the last part of the path as a label. It copies into shape_, so `c`
// must not be shape_ itself.
void SdlRenderer::DrawPlaceholder(const DrawCommand& c, const Letterbox& box) {
    Color color = PlaceholderColor(c.sprite) * c.color;
    if (c.fill == FillMethod::Radial360) {
        DrawFan(c, box, nullptr, RadialRing(c), color);
    } else if (c.fill != FillMethod::None && c.fillAmount < 1) {
        DrawCommand& shape = shape_;
        shape = c;
        shape.color = color;
        DrawPieces(shape, box, nullptr, PiecesOf(c, nullptr));
    } else if (const Texture* shape = PlaceholderTexture()) {
        DrawCommand& rounded = shape_;
        rounded = c;
        rounded.color = color;
        rounded.fill = FillMethod::None;
        // Borders equal to the corner radius keep the corners round at any size and stretch just
        // the straight parts.
        rounded.borderLeft = rounded.borderRight = rounded.borderTop = rounded.borderBottom =
            kPlaceholderCorner;
        DrawPieces(rounded, box, shape, PiecesOf(rounded, shape));
    }
    std::string_view label = LastPart(c.sprite);
    // Letters are taken as 0.6 of the size wide. "item_07" on 100 x 100 allows 28 by height and 90
    // / 4.2 = 21.4 by width, so 21.4 is used. Counting at least one letter avoids dividing by zero
    // when the path ends in a slash.
    float size =
        std::min(c.rect.height * 0.28f,
                 c.rect.width * 0.9f / (0.6f * static_cast<float>(std::max<size_t>(label.size(), 1))));
    size = std::min(size, 48.0f);
    // Labels under 6 output pixels are left out as unreadable; the test uses the size after
    // scaling.
    if (size * box.scale() >= 6) DrawLabel(label, c.rect, size, Color{0.1f, 0.1f, 0.12f, c.color.a}, box);
}

// Centres the text at its rendered size, unscaled and upright, whatever the placeholder's
// rotation. A long label may pass the sides, which BoundsOf allows for.
void SdlRenderer::DrawLabel(std::string_view label, Rect canvasRect, float size, Color color,
                            const Letterbox& box) {
    int px = SdlFonts::PixelSize(size * box.scale());
    const Texture* t = TextTexture(label, px, false, false, false);
    if (!t) return;
    Rect out = box.ToOutput(canvasRect);
    SDL_FRect dst{out.x + (out.width - static_cast<float>(t->width)) / 2,
                  out.y + (out.height - static_cast<float>(t->height)) / 2, static_cast<float>(t->width),
                  static_cast<float>(t->height)};
    SDL_Color col = ToSdl(color);
    SDL_SetTextureColorMod(t->texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t->texture, col.a);
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
}

// Draws the fragments of the cached layout. `block` stays valid through the loop because nothing
// called from it makes or drops layouts.
void SdlRenderer::DrawText(const DrawCommand& c, const Letterbox& box) {
    float scale = box.scale();
    const TextBlock& block = Layout(c, scale);
    Mapper m(c, box);
    Vector2 pivotOut = box.ToOutput(m.pivot);
    for (const TextFragment& f : block.fragments) {
        const TextRun& run = c.runs[f.run];
        Color color = run.color * c.color;
        if (color.a <= 0) continue;
        Vector2 topLeft = box.ToOutput(Vector2{c.rect.x + f.x, c.rect.yMax() - f.y});
        if (run.spriteIndex >= 0) {
            // Inline sprites are drawn as small placeholders of their index.
            DrawCommand& mark = mark_;
            // The fragment's y is its top counted downwards, while a canvas rectangle starts at
            // its bottom, so the height is subtracted too.
            mark.rect = {c.rect.x + f.x, c.rect.yMax() - f.y - f.height, f.width, f.height};
            mark.rotation = c.rotation;
            mark.color = color;
            mark.sprite.assign("sprite ");
            char digits[16];
            mark.sprite.append(digits, std::to_chars(digits, digits + sizeof digits, run.spriteIndex).ptr);
            DrawPlaceholder(mark, box);
            continue;
        }
        // Spaces have a place in the layout but nothing to paint, so no texture is made for them.
        if (f.text.find_first_not_of(' ') == std::string::npos) continue;
        const Texture* t = TextTexture(f.text, SdlFonts::PixelSize(run.size * scale), run);
        if (!t) continue;
        SDL_Color col = ToSdl(color);
        SDL_SetTextureColorMod(t->texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(t->texture, col.a);
        // Aligned to the bottom of the fragment. TextBounds repeats this placement and must change
        // with it.
        SDL_FRect dst{topLeft.x, topLeft.y + f.height * scale - static_cast<float>(t->height),
                      static_cast<float>(t->width), static_cast<float>(t->height)};
        if (!m.rotated) {
            SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
        } else {
            // The command's pivot as seen from this fragment, so the separate fragments turn
            // together like one block.
            SDL_FPoint centre{pivotOut.x - dst.x, pivotOut.y - dst.y};
            SDL_RenderCopyExF(renderer_, t->texture, nullptr, &dst, -c.rotation, &centre, SDL_FLIP_NONE);
        }
    }
}

// The picture in white with its own alpha, to be tinted as a highlight. A picture without
// transparency gives a full rectangle. The surface may be read from disk again here if
// SpriteTexture had let it go.
const SdlRenderer::Texture* SdlRenderer::SilhouetteTexture(const std::string& path) {
    auto it = silhouettes_.find(path);
    if (it == silhouettes_.end()) {
        Texture t;
        SDL_Surface* picture = SdlImages::Shared().Get(path);
        if (SDL_Surface* s =
                picture ? SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0) : nullptr) {
            SDL_LockSurface(s);
            for (int y = 0; y < s->h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < s->w; ++x) {
                    Uint8 r = 0, g = 0, b = 0, a = 0;
                    SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
                    // Just the alpha is kept; white lets the texture's tint give the exact colour
                    // later.
                    row[x] = SDL_MapRGBA(s->format, 255, 255, 255, a);
                }
            }
            SDL_UnlockSurface(s);
            t.texture = SDL_CreateTextureFromSurface(renderer_, s);
            t.width = s->w;
            t.height = s->h;
            SDL_FreeSurface(s);
            if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
        it = silhouettes_.emplace(path, t).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

// False, for a plain shape, a filled one or a missing picture, tells DrawCommandOf to draw line
// outlines instead.
bool SdlRenderer::DrawShapeOutline(const DrawCommand& c, const Letterbox& box) {
    if (c.sprite.empty() || c.fill != FillMethod::None) return false;
    const Texture* shape = SilhouetteTexture(c.sprite);
    if (!shape) return false;
    // The shape in the highlight colour, copied round the picture in a ring: what shows past its edge
    // is the outline.
    constexpr int kSteps = 12;
    DrawCommand& glow = glow_;
    // A full copy keeps the borders, flips and rotation, so the outline follows a nine-sliced or
    // turned picture.
    glow = c;
    glow.color = Color{1, 0.92f, 0.3f, c.color.a};
    for (int i = 0; i < kSteps; ++i) {
        // Twelve steps of 30 degrees: step 0 shifts the shape by 7 to the right, step 3 by 7
        // upwards.
        const float a = static_cast<float>(i) * 2 * kPi / kSteps;
        glow.rect.x = c.rect.x + kOutlineWidth * std::cos(a);
        glow.rect.y = c.rect.y + kOutlineWidth * std::sin(a);
        DrawPieces(glow, box, shape, PiecesOf(glow, shape));
    }
    return true;
}

void SdlRenderer::DrawOutline(const DrawCommand& c, const Letterbox& box) {
    Mapper m(c, box);
    SDL_Color col = ToSdl(Color{1, 0.92f, 0.3f, c.color.a});
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    for (int i = 0; i < 3; ++i) {
        // One output pixel as a fraction of the rectangle: a width of 200 at scale 0.5 is 100
        // pixels, so the three frames lie 0.01, 0.02 and 0.03 outside. They form a line three
        // pixels thick that turns with the sprite.
        float du = (static_cast<float>(i) + 1) / (c.rect.width * box.scale());
        float dv = (static_cast<float>(i) + 1) / (c.rect.height * box.scale());
        SDL_FPoint line[5] = {m.Out(-du, -dv), m.Out(1 + du, -dv), m.Out(1 + du, 1 + dv), m.Out(-du, 1 + dv),
                              m.Out(-du, -dv)};
        SDL_RenderDrawLinesF(renderer_, line, 5);
    }
}

}  // namespace engine
