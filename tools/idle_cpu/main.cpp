// Measures the CPU that the game's window uses while the player does nothing: opens the window, runs
// the frame loop for some seconds (10 by default; the first argument sets another number) and prints
// the process's CPU time (user + system, from /proc/self/stat) as a share of one core, and its
// resident memory. With `--level N` the window shows the game on level N as a new player finds it
// (level 1 with its lesson's hand, level 2 with its board) after a second to settle; without it a
// still screen of two commands. Without a display run it under a virtual one:
// xvfb-run -a build/bin/idle_cpu 10 --level 1

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/backend/GameRunner.h"
#include "engine/backend/SdlBackend.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Resources.h"
#include "gameplay/startup/GameComposition.h"

namespace {

// User plus system CPU seconds of this process.
double CpuSeconds() {
    std::ifstream in("/proc/self/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = all.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(all.substr(close + 2));
    std::string f;
    long utime = 0, stime = 0;
    // Fields after the name start at 3 (state); utime is field 14 and stime field 15.
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::stol(f);
        if (i == 15) stime = std::stol(f);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A field of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double StatusMegabytes(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::atof(line.c_str() + n + 1) / 1024.0;
    return 0;
}

struct StillScreen : engine::DrawSource {
    int SortOrder() const override { return 0; }
    void Emit(engine::DrawList& out) const override {
        engine::DrawCommand back;
        back.rect = {0, 0, 1080, 1920};
        back.color = engine::Color(0.15f, 0.18f, 0.25f);
        out.Add(back);
        engine::DrawCommand title;
        title.kind = engine::DrawCommand::Kind::Text;
        title.rect = {0, 1500, 1080, 200};
        title.runs = {engine::TextRun{"Shelfwise", engine::Color::White(), 96}};
        out.Add(title);
    }
};

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    int level = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc)
            level = std::atoi(argv[++i]);
        else
            seconds = std::atof(argv[i]);
    }
    if (!(seconds > 0)) seconds = 10;
    engine::Resources::SetDataRoot(GameComposition::AuthoredDataRoot("data"));
    engine::SdlBackendOptions options;
    options.title = "idle_cpu";
    engine::SdlBackend backend(options);
    if (!backend.Open()) {
        std::fprintf(stderr, "idle_cpu: no display (%s); run it under xvfb-run -a\n",
                     backend.error().c_str());
        return 1;
    }
    engine::Application app;
    StillScreen screen;
    if (level > 0) {
        engine::Screen::SetSize(1080, 1920);
        GameComposition::Settings settings;
        settings.backend = &backend;
        settings.seed = 7;
        settings.firstLevel = level;
        GameComposition::Compose(settings);
    } else {
        engine::DrawRegistry::Add(&screen);
    }
    engine::GameRunner runner(app, backend);
    if (level > 0) {
        engine::RunSettings settle;  // the level's opening animations
        settle.seconds = 1.0;
        runner.Run(settle);
    }
    const int64_t framesBefore = runner.framesRun();
    double cpuStart = CpuSeconds();
    auto wallStart = std::chrono::steady_clock::now();
    engine::RunSettings settings;
    settings.seconds = seconds;
    runner.Run(settings);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    double cpu = CpuSeconds() - cpuStart;
    const auto frames = static_cast<long long>(runner.framesRun() - framesBefore);
    if (level == 0) engine::DrawRegistry::Remove(&screen);
    std::printf(
        "idle window%s%s: %lld frames in %.2f s (%.1f fps), vsync %s, CPU %.2f s = %.1f%% of one core, "
        "resident %.1f MB (peak %.1f MB)\n",
        level > 0 ? " on level " : "", level > 0 ? std::to_string(level).c_str() : "", frames, wall,
        static_cast<double>(frames) / wall, backend.vsync() ? "on" : "off", cpu, 100.0 * cpu / wall,
        StatusMegabytes("VmRSS"), StatusMegabytes("VmHWM"));
    return 0;
}
