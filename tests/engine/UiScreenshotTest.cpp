// A few views laid out by the UI layer, drawn by the software renderer into a PNG, and read back: the
// pixels must be where the rect transforms say.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "UiTestScene.h"
#include "engine/backend/SoftwareCanvas.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

// `s` is in SDL_PIXELFORMAT_RGBA32.
Rgb PixelAt(SDL_Surface* s, int x, int y) {
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

bool Near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
}

// The screen rectangle of a rect transform, in PNG pixels (origin top left).
Rect PngRect(const RectTransform* rt) {
    auto c = rt->GetWorldCorners();  // screen pixels, origin bottom left
    float x0 = c[0].x, y0 = c[0].y, x1 = c[2].x, y1 = c[2].y;
    return Rect::MinMax(x0, 1920 - y1, x1, 1920 - y0);
}

TEST(UiScreenshotTest, ViewsAreDrawnWhereTheirRectTransformsSay) {
    uitest::UiScene ui;
    // A popup panel at the top centre, a button at the bottom left with a label, a backdrop strip.
    RectTransform* panel =
        uitest::UiScene::Rect("Panel", ui.root(), {0.5f, 1}, {0.5f, 1}, {400, 200}, {0, -100});
    panel->gameObject()->AddComponent<Image>()->SetColor(Color(1, 0, 0));
    RectTransform* button = uitest::UiScene::Rect("Button", ui.root(), {0, 0}, {0, 0}, {300, 120}, {60, 80});
    button->gameObject()->AddComponent<Image>()->SetColor(Color(0, 0, 1));
    RectTransform* inner = uitest::UiScene::Rect("Dot", panel, {1, 0}, {1, 0}, {50, 50}, {-10, 10});
    inner->gameObject()->AddComponent<Image>()->SetColor(Color(0, 1, 0));
    RectTransform* label =
        uitest::UiScene::Rect("Label", ui.root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 150}, {0, 0});
    Text* text = label->gameObject()->AddComponent<Text>();
    text->SetText("<b>Shelfwise</b>");
    text->SetFontSize(80);
    text->SetColor(Color(1, 1, 0));
    ui.Frame();

    DrawList frame;
    DrawRegistry::BuildFrame(frame);
    std::filesystem::path file = std::filesystem::temp_directory_path() / "shelfwise-ui-shot.png";
    ASSERT_TRUE(SoftwareCanvas::Screenshot(frame, {1080, 1920}, file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);

    Rect p = PngRect(panel);
    EXPECT_FLOAT_EQ(p.x, 340);
    EXPECT_FLOAT_EQ(p.y, 100);
    EXPECT_TRUE(Near(PixelAt(png, 345, 105), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(png, 335, 105), {0, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(png, 600, 95), {0, 0, 0}));
    Rect d = PngRect(inner);  // bottom right of the panel, 10 px in
    EXPECT_FLOAT_EQ(d.xMax(), 730);
    EXPECT_FLOAT_EQ(d.yMax(), 290);
    EXPECT_TRUE(Near(PixelAt(png, 725, 285), {0, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(png, 735, 285), {255, 0, 0}));
    Rect b = PngRect(button);
    EXPECT_FLOAT_EQ(b.x, 60);
    EXPECT_FLOAT_EQ(b.yMax(), 1840);
    EXPECT_TRUE(Near(PixelAt(png, 65, 1835), {0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(png, 65, 1845), {0, 0, 0}));

    int lit = 0, strays = 0;
    Rect l = PngRect(label);
    for (int y = 700; y < 1220; y += 3)
        for (int x = 150; x < 930; x += 3) {
            Rgb c = PixelAt(png, x, y);
            bool yellow = c.r > 128 && c.g > 128 && c.b < 100;
            bool inside = l.Contains({static_cast<float>(x), static_cast<float>(y)});
            if (yellow && inside) ++lit;
            if (yellow && !inside) ++strays;
        }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(strays, 0);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);
}

}  // namespace
