// A soak of the whole game headless: 200 levels played in one process through the home menu and
// its start-up popup chain (each level won at once, its reward claimed, every offered popup
// closed). It reports the resident memory at level 10 and at level 200 (goal: growth of at most
// 1 MiB) and the slowest frame of the run (goal: under 16 ms), by the wall clock and by the main
// thread's processor time (the gap between the two is time spent waiting, e.g. for the disk).

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameRoot.h"
#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/app/Screen.h"
#include "engine/resources/Resources.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/core/TutorialType.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/startup/GameComposition.h"
#include "tests/app/HomeAutoplay.h"

namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_HomeSoak200Levels(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("shelfwise-soak-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Resources::SetDataRoot(GameComposition::AuthoredDataRoot("data"));
        engine::Screen::SetSize(1080, 1920);
        engine::Device::SetUniqueIdentifier("home-soak");
        double slowestMs = 0;
        double slowestCpuMs = 0;
        double rssAt10 = 0;
        double rssAtEnd = 0;
        int played = 0;
        std::string failure;
        {
            engine::Application app;
            GameComposition::Settings settings;
            settings.persistentDataPath = folder;
            settings.seed = 17;
            settings.firstLevel = 1;
            GameRoot::Options options;
            options.crashReports = false;
            options.askWorldTime = false;
            GameRoot::AddEveryLayer(settings, options);
            GameComposition::Objects game = GameComposition::Compose(settings);
            for (const auto& member : molvane::EnumTraits<TutorialType>::members)
                game.user->ModifTutorialProgress(member.value, true);
            apptest::HomeAutoplay autoplay(app, game, [&] {
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = ThreadCpuMs();
                app.Step(apptest::HomeAutoplay::kFrame);
                const double cpu = ThreadCpuMs() - cpuStart;
                const std::chrono::duration<double, std::milli> took =
                    std::chrono::steady_clock::now() - start;
                // The first frames load the tables and build the screens once.
                if (played > 0) {
                    slowestMs = std::max(slowestMs, took.count());
                    slowestCpuMs = std::max(slowestCpuMs, cpu);
                }
            });
            autoplay.Run(4.0f);
            for (played = 1; played <= levels; ++played) {
                HomeMenu* home = nullptr;
                if (!autoplay.WinAndGoHome([&](HomeMenu* shown) { home = shown; }) ||
                    !autoplay.PlayNext(home)) {
                    failure = autoplay.failure;
                    break;
                }
                if (played == 10) rssAt10 = ResidentMiB();
            }
            rssAtEnd = ResidentMiB();
            engine::Application::SetPersistentDataPath({});
        }
        GridUnitManager::ResetForTests();
        std::filesystem::remove_all(folder);
        if (!failure.empty()) state.SkipWithError(failure.c_str());
        state.counters["levels"] = played - 1;
        state.counters["rss_level10_MiB"] = rssAt10;
        state.counters["rss_end_MiB"] = rssAtEnd;
        state.counters["rss_growth_MiB"] = rssAtEnd - rssAt10;
        state.counters["slowest_frame_ms"] = slowestMs;
        state.counters["slowest_frame_cpu_ms"] = slowestCpuMs;
    }
}
BENCHMARK(BM_HomeSoak200Levels)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
