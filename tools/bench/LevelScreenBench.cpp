// Frame time of the level screen: the game as it starts on a level, with the shipped data. Headless
// it measures one frame of game logic, layout and the frame's draw list; with the software renderer
// it adds drawing that frame into a picture of the window's default size. Each benchmark also counts
// the heap allocations a frame makes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/backend/Backend.h"
#include "engine/backend/GameRunner.h"
#include "engine/backend/SoftwareCanvas.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/startup/GameComposition.h"

using namespace engine;

// Every heap allocation of the program is counted, so that a benchmark can report how many one frame
// makes.
namespace {
std::size_t gAllocations = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Runs the benchmark's frames, reporting the heap allocations they make per frame.
template <class Step>
void CountedFrames(benchmark::State& state, Step&& step) {
    const std::size_t before = gAllocations;
    for (auto _ : state) step();
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// The game composed headless on a level (1: the first, 20: the fullest board) and stepped until
// the board is up.
struct LevelScreen {
    explicit LevelScreen(int level) {
        Resources::SetDataRoot(GameComposition::AuthoredDataRoot("data"));
        Screen::SetSize(1080, 1920);
        GameComposition::Settings settings;
        settings.backend = &backend;
        settings.seed = 7;
        settings.firstLevel = level;
        GameComposition::Compose(settings);
        runner = std::make_unique<GameRunner>(app, backend);
        RunSettings warmUp;
        warmUp.frames = 120;
        runner->Run(warmUp);
    }
    // Wins the level and steps into the win sequence: the fireworks, then the win popup with its
    // moving multiplier bar, waiting for the claim.
    void StartWinSequence(int frames) {
        if (GameManager* game = GameManager::I()) game->Win();
        RunSettings some;
        some.frames = frames;
        runner->Run(some);
    }
    void Frame() {
        RunSettings one;
        one.frames = 1;
        runner->Run(one);
    }

    Application app;
    HeadlessBackend backend;
    std::unique_ptr<GameRunner> runner;
};

void BM_LevelScreenHeadless(benchmark::State& state) {
    LevelScreen screen(static_cast<int>(state.range(0)));
    CountedFrames(state, [&] { screen.Frame(); });
    state.counters["commands"] = static_cast<double>(screen.runner->frame().Commands().size());
}
BENCHMARK(BM_LevelScreenHeadless)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

// The reference for the frame above: the same frame with every root canvas laid out again, as if
// something in each of them had changed.
void BM_LevelScreenHeadlessEveryLayout(benchmark::State& state) {
    LevelScreen screen(static_cast<int>(state.range(0)));
    CountedFrames(state, [&] {
        screen.Frame();
        Canvas::ForceUpdateCanvases();
    });
}
BENCHMARK(BM_LevelScreenHeadlessEveryLayout)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_LevelScreenSoftware(benchmark::State& state) {
    LevelScreen screen(static_cast<int>(state.range(1)));
    int width = static_cast<int>(state.range(0));
    SoftwareCanvas canvas(width, width * 16 / 9);
    screen.Frame();
    canvas.Render(screen.runner->frame(), {1080, 1920});  // loads pictures and fonts once
    for (auto _ : state) {
        screen.Frame();
        canvas.Render(screen.runner->frame(), {1080, 1920});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LevelScreenSoftware)->Args({540, 1})->Args({540, 20})->Unit(benchmark::kMillisecond);

// The level screen under its win sequence (level 20): arg 0 the frames stepped after the win (30:
// the fireworks; 240: the win popup), arg 1 the software picture's width (0: headless).
void BM_LevelScreenWinSequence(benchmark::State& state) {
    LevelScreen screen(20);
    screen.StartWinSequence(static_cast<int>(state.range(0)));
    const int width = static_cast<int>(state.range(1));
    std::unique_ptr<SoftwareCanvas> canvas;
    if (width > 0) {
        canvas = std::make_unique<SoftwareCanvas>(width, width * 16 / 9);
        canvas->Render(screen.runner->frame(), {1080, 1920});
    }
    CountedFrames(state, [&] {
        screen.Frame();
        if (canvas) canvas->Render(screen.runner->frame(), {1080, 1920});
        benchmark::ClobberMemory();
    });
    state.counters["commands"] = static_cast<double>(screen.runner->frame().Commands().size());
}
BENCHMARK(BM_LevelScreenWinSequence)
    ->Args({30, 0})
    ->Args({240, 0})
    ->Args({30, 540})
    ->Args({240, 540})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
