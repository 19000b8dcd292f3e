// A soak of the whole game headless: 200 levels played in one process through the home menu and
// its start-up popup chain (each level won at once, its reward claimed, every offered popup
// closed). It reports the resident memory at level 10 and at level 200 (goal: growth of at most
// 1 MiB) and the slowest frame of the run (goal: under 16 ms).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "tests/app/HomeAutoplay.h"
#include "tools/bench/SoakGame.h"

namespace {

void BM_HomeSoak200Levels(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    for (auto _ : state) {
        double slowestMs = 0;
        double rssAt10 = 0;
        double rssAtEnd = 0;
        int played = 0;
        std::string failure;
        {
            soak::SoakGame soak("home-soak");
            engine::Application& app = soak.app();
            GameComposition::Objects& game = soak.Compose(true);
            apptest::HomeAutoplay autoplay(app, game, [&] {
                const auto start = std::chrono::steady_clock::now();
                app.Step(apptest::HomeAutoplay::kFrame);
                const std::chrono::duration<double, std::milli> took =
                    std::chrono::steady_clock::now() - start;
                // The first frames load the tables and build the screens once.
                if (played > 0) slowestMs = std::max(slowestMs, took.count());
            });
            autoplay.Run(4.0f);
            for (played = 1; played <= levels; ++played) {
                HomeMenu* home = nullptr;
                if (!autoplay.WinAndGoHome([&](HomeMenu* shown) { home = shown; }) ||
                    !autoplay.PlayNext(home)) {
                    failure = autoplay.failure;
                    break;
                }
                if (played == 10) rssAt10 = soak::ResidentMiB();
            }
            rssAtEnd = soak::ResidentMiB();
        }
        if (!failure.empty()) state.SkipWithError(failure.c_str());
        state.counters["levels"] = played - 1;
        state.counters["rss_level10_MiB"] = rssAt10;
        state.counters["rss_end_MiB"] = rssAtEnd;
        state.counters["rss_growth_MiB"] = rssAtEnd - rssAt10;
        state.counters["slowest_frame_ms"] = slowestMs;
    }
}
BENCHMARK(BM_HomeSoak200Levels)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
