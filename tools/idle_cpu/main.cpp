// Measures the CPU that the game's window uses while nothing happens: opens the window with a still
// screen, runs the frame loop for some seconds (10 by default; the first argument sets another
// number) and prints the process's CPU time (user + system, from /proc/self/stat) as a share of one
// core. Without a display run it under a virtual one: xvfb-run -a build/bin/idle_cpu

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/backend/GameRunner.h"
#include "engine/backend/SdlBackend.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Resources.h"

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
    double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (!(seconds > 0)) seconds = 10;
    const char* data = std::getenv("SHELFWISE_DATA");
    engine::Resources::SetDataRoot(data && *data ? data : "data");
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
    engine::DrawRegistry::Add(&screen);
    engine::GameRunner runner(app, backend);
    double cpuStart = CpuSeconds();
    auto wallStart = std::chrono::steady_clock::now();
    engine::RunSettings settings;
    settings.seconds = seconds;
    runner.Run(settings);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    double cpu = CpuSeconds() - cpuStart;
    engine::DrawRegistry::Remove(&screen);
    std::printf("idle window: %lld frames in %.2f s (%.1f fps), vsync %s, CPU %.2f s = %.1f%% of one core\n",
                static_cast<long long>(runner.framesRun()), wall, runner.framesRun() / wall,
                backend.vsync() ? "on" : "off", cpu, 100.0 * cpu / wall);
    return 0;
}
