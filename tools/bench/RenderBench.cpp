// Frame time of a busy screen drawn by the software renderer: 20 nine-sliced view panels, 300
// sprites (a tenth of them turned) and 50 texts, built as a DrawList directly, at the reference size
// 1080 x 1920 and at the default window size 540 x 960. A second pair draws the same screen with no
// pictures, so every sprite is a placeholder. BM_BareSdlBusyScreen draws the same rectangles with
// plain SDL calls (opaque panels, one copy each; sprites and ready-made text textures copied), the
// floor the game's renderer is measured against in the same run.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/SdlImages.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/SoftwareCanvas.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// A data folder with a panel picture, a few item pictures and the game's font, removed when the
// program ends.
struct BenchData {
    std::filesystem::path root;
    ~BenchData() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

std::filesystem::path MakeData() {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("render-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "UI");
    std::filesystem::create_directories(root / "Items");
    std::filesystem::create_directories(root / "Fonts");
    auto picture = [](const std::filesystem::path& file, int size, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
        SDL_Rect inner{size / 4, size / 4, size / 2, size / 2};
        SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 255 - r, 255 - g, 255 - b, 200));
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
    };
    picture(root / "UI" / "panel.png", 64, 240, 220, 180);
    for (int i = 0; i < 8; ++i)
        picture(root / "Items" / ("item_" + std::to_string(i) + ".png"), 128, static_cast<Uint8>(30 * i), 120,
                200);
    const char* shipped = std::getenv("SHELFWISE_DATA");
    std::filesystem::path font =
        std::filesystem::path(shipped ? shipped : "data") / "Fonts" / "DejaVuSans.ttf";
    std::error_code ec;
    std::filesystem::copy_file(font, root / "Fonts" / "DejaVuSans.ttf", ec);  // else the system's DejaVu
    return root;
}

DrawList BusyScreen(bool pictures) {
    DrawList list;
    for (int v = 0; v < 20; ++v) {
        DrawCommand panel;
        panel.rect = {static_cast<float>(40 + (v % 4) * 20), static_cast<float>(60 + v * 88), 960, 400};
        panel.sprite = pictures ? "UI/panel" : "UI/missing_panel";
        panel.borderLeft = panel.borderRight = panel.borderTop = panel.borderBottom = 16;
        panel.color = Color(1, 1, 1, 0.9f);
        list.Add(panel);
    }
    for (int i = 0; i < 300; ++i) {
        DrawCommand item;
        item.rect = {static_cast<float>(30 + (i % 15) * 68), static_cast<float>(80 + (i / 15) * 90), 120,
                     120};
        item.sprite = (pictures ? "Items/item_" : "Items/none_") + std::to_string(i % 8);
        item.rotation = i % 10 == 0 ? 12.0f : 0.0f;
        item.color = i % 7 == 0 ? Color(0.7f, 0.7f, 0.7f, 1) : Color::White();
        list.Add(item);
    }
    for (int t = 0; t < 50; ++t) {
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.rect = {static_cast<float>(60 + (t % 5) * 200), static_cast<float>(100 + (t / 5) * 180), 200,
                     80};
        text.runs = {TextRun{t % 3 == 0 ? "Level " + std::to_string(t + 1) : "x" + std::to_string(t * 25),
                             Color(1, 1, 0.8f), 40.0f + static_cast<float>(t % 3) * 10}};
        list.Add(text);
    }
    return list;
}

const std::filesystem::path& DataRoot() {
    static BenchData data{MakeData()};
    return data.root;
}

void DrawBusyScreen(benchmark::State& state, bool pictures) {
    Resources::SetDataRoot(DataRoot());
    SdlImages::Shared().Clear();
    int width = static_cast<int>(state.range(0));
    SoftwareCanvas canvas(width, width * 16 / 9);
    DrawList frame = BusyScreen(pictures);
    canvas.Render(frame, {1080, 1920});  // loads pictures, glyphs and fonts once
    for (auto _ : state) {
        canvas.Render(frame, {1080, 1920});
        benchmark::ClobberMemory();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BusyScreen(benchmark::State& state) {
    DrawBusyScreen(state, true);
}
void BM_BusyScreenPlaceholders(benchmark::State& state) {
    DrawBusyScreen(state, false);
}

// The busy screen's rectangles drawn by a bare SDL program into the same kind of picture: each
// command's rectangle scaled into the output, panels as one opaque copy, sprites as one blended
// copy (turned ones with SDL_RenderCopyEx), texts as textures made once.
void BM_BareSdlBusyScreen(benchmark::State& state) {
    const std::filesystem::path& root = DataRoot();
    int width = static_cast<int>(state.range(0)), height = width * 16 / 9;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    auto load = [&](const std::filesystem::path& file, bool blend) {
        SDL_Surface* s = IMG_Load(file.string().c_str());
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        return t;
    };
    SDL_Texture* panel = load(root / "UI" / "panel.png", false);
    std::vector<SDL_Texture*> items;
    for (int i = 0; i < 8; ++i)
        items.push_back(load(root / "Items" / ("item_" + std::to_string(i) + ".png"), true));
    TTF_Init();
    DrawList frame = BusyScreen(true);
    const float scale = static_cast<float>(width) / 1080;
    auto out = [&](const Rect& r) {
        int x0 = static_cast<int>(std::lround(r.x * scale)),
            x1 = static_cast<int>(std::lround(r.xMax() * scale));
        int y0 = static_cast<int>(std::lround((1920 - r.yMax()) * scale));
        int y1 = static_cast<int>(std::lround((1920 - r.y) * scale));
        return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    };
    std::vector<SDL_Texture*> texts;
    for (const DrawCommand& c : frame.Commands()) {
        if (c.kind != DrawCommand::Kind::Text) continue;
        int px = static_cast<int>(std::lround(c.runs[0].size * scale));
        TTF_Font* font = TTF_OpenFont((root / "Fonts" / "DejaVuSans.ttf").string().c_str(), px);
        if (!font) font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", px);
        if (!font) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, c.runs[0].text.c_str(), SDL_Color{255, 255, 204, 255});
        texts.push_back(SDL_CreateTextureFromSurface(renderer, s));
        SDL_FreeSurface(s);
        TTF_CloseFont(font);
    }
    auto draw = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        size_t text = 0, item = 0;
        for (const DrawCommand& c : frame.Commands()) {
            SDL_Rect dst = out(c.rect);
            if (c.kind == DrawCommand::Kind::Text) {
                if (text >= texts.size()) continue;
                SDL_Texture* t = texts[text++];
                int w = 0, h = 0;
                SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
                SDL_Rect at{dst.x, dst.y, w, h};
                SDL_RenderCopy(renderer, t, nullptr, &at);
            } else if (c.borderLeft > 0) {
                SDL_RenderCopy(renderer, panel, nullptr, &dst);
            } else {
                SDL_Texture* t = items[item++ % items.size()];
                if (c.rotation != 0)
                    SDL_RenderCopyEx(renderer, t, nullptr, &dst, -c.rotation, nullptr, SDL_FLIP_NONE);
                else
                    SDL_RenderCopy(renderer, t, nullptr, &dst);
            }
        }
        SDL_RenderPresent(renderer);
    };
    draw();
    for (auto _ : state) {
        draw();
        benchmark::ClobberMemory();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
    for (SDL_Texture* t : items) SDL_DestroyTexture(t);
    SDL_DestroyTexture(panel);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

BENCHMARK(BM_BusyScreen)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlBusyScreen)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyScreenPlaceholders)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A see-through backdrop over the whole 1080 x 1920 picture (a popup's dimming), blended by the
// game's renderer a row at a time, beside SDL's own blending of the same rectangle.
void DrawBackdrop(benchmark::State& state, bool rowByRow) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SdlRenderer drawer(renderer, rowByRow ? surface : nullptr);
        DrawList frame;
        DrawCommand backdrop;
        backdrop.rect = {0, 0, 1080, 1920};
        backdrop.color = Color(0, 0, 0, 0.6f);
        frame.Add(backdrop);
        const Letterbox box({1080, 1920}, {1080, 1920});
        for (auto _ : state) {
            drawer.Draw(frame, box);
            SDL_RenderPresent(renderer);
            benchmark::ClobberMemory();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void BM_BackdropRowByRow(benchmark::State& state) {
    DrawBackdrop(state, true);
}
void BM_BackdropBySdl(benchmark::State& state) {
    DrawBackdrop(state, false);
}
BENCHMARK(BM_BackdropRowByRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackdropBySdl)->Unit(benchmark::kMillisecond);

}  // namespace
