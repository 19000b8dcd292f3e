// Memory of the game as its window draws it: the whole game (home menu and its start-up chain
// included) drawn every frame at the window's default size, 540 x 960, by the software renderer,
// only where a frame differs from the one before, as the window does. One run plays level 1 and its
// win sequence; the other wins 40 levels in a row through the home menu (about five minutes of play).
// Each reports the resident memory (goal: under 64 MB all along) and what the renderer keeps: its
// baked pictures (and the megabytes of their pixels), text pictures and laid-out texts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "engine/backend/SdlFonts.h"
#include "engine/backend/SdlImages.h"
#include "engine/backend/SoftwareCanvas.h"
#include "engine/render/DrawList.h"
#include "tests/app/HomeAutoplay.h"
#include "tools/bench/SoakGame.h"

namespace {

// arg 0: the levels won (1: level 1 and its win sequence, as a new player meets it).
void BM_WindowMemory(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    for (auto _ : state) {
        double peak = 0, atStart = 0, atEnd = 0;
        int played = 0;
        std::string failure;
        engine::SdlRenderer::Kept kept;
        {
            soak::SoakGame soak("window-memory");
            engine::Application& app = soak.app();
            engine::SoftwareCanvas window(540, 960);
            window.SetKeepsOnlyTextures(true);  // as the window's renderer
            engine::DrawList frame;
            const int hook = app.AddRenderHook([&] {
                engine::DrawRegistry::BuildFrame(frame);
                window.RenderChanges(frame, {1080, 1920});
            });
            GameComposition::Objects& game = soak.Compose(levels > 1);
            int frames = 0;
            apptest::HomeAutoplay autoplay(app, game, [&] {
                app.Step(apptest::HomeAutoplay::kFrame);
                if (++frames % 30 == 0) peak = std::max(peak, soak::ResidentMiB());
            });
            autoplay.Run(4.0f);
            atStart = soak::ResidentMiB();
            for (played = 1; played <= levels; ++played) {
                HomeMenu* home = nullptr;
                if (!autoplay.WinAndGoHome([&](HomeMenu* shown) { home = shown; }) ||
                    (played < levels && !autoplay.PlayNext(home))) {
                    failure = autoplay.failure;
                    break;
                }
            }
            atEnd = soak::ResidentMiB();
            peak = std::max(peak, atEnd);
            kept = window.kept();
            app.RemoveHook(hook);
        }
        if (!failure.empty()) state.SkipWithError(failure.c_str());
        state.counters["levels"] = played - 1;
        state.counters["rss_start_MiB"] = atStart;
        state.counters["rss_peak_MiB"] = peak;
        state.counters["rss_end_MiB"] = atEnd;
        state.counters["baked"] = static_cast<double>(kept.bakedPictures);
        state.counters["baked_MB"] = static_cast<double>(kept.bakedPixels) * 4 / (1024.0 * 1024.0);
        state.counters["bakes_made"] = static_cast<double>(kept.bakesMade);
        state.counters["texts"] = static_cast<double>(kept.texts);
        state.counters["read_MB"] =
            static_cast<double>(engine::SdlImages::Shared().keptPixels()) * 4 / (1024.0 * 1024.0);
        state.counters["fonts"] = static_cast<double>(engine::SdlFonts::Shared().open());
        state.counters["texts_MB"] = static_cast<double>(kept.textPixels) * 4 / (1024.0 * 1024.0);
        state.counters["pictures"] = static_cast<double>(kept.pictures);
        state.counters["pictures_MB"] = static_cast<double>(kept.picturePixels) * 4 / (1024.0 * 1024.0);
        state.counters["layouts"] = static_cast<double>(kept.layouts);
    }
}
BENCHMARK(BM_WindowMemory)->Arg(1)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
