#include "engine/backend/SdlBackend.h"

#include <SDL.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/backend/QuietStderr.h"
#include "engine/backend/SdlFonts.h"
#include "engine/backend/SystemDialog.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

SdlBackend::SdlBackend(SdlBackendOptions options) : options_(std::move(options)) {}

SdlBackend::~SdlBackend() {
    if (window_) SystemDialog::SetWindow(nullptr);
    audio_.Close();
    if (FontMetrics* installed = &SdlFonts::Shared(); &FontMetrics::Current() == installed)
        FontMetrics::Install(nullptr);
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlBackend::NoDisplayReason(const Environment& env) {
    auto value = [&env](const char* name) -> std::string {
        const char* v = env ? env(name) : SDL_getenv(name);
        return v ? v : "";
    };
    const std::string x11 = value("DISPLAY"), wayland = value("WAYLAND_DISPLAY");
    if (x11.empty() && wayland.empty()) return "DISPLAY and WAYLAND_DISPLAY are not set";
    std::string reason = "cannot connect to ";
    if (!x11.empty()) reason += "the X display '" + x11 + "'";
    if (!x11.empty() && !wayland.empty()) reason += " or ";
    if (!wayland.empty()) reason += "the Wayland display '" + wayland + "'";
    return reason;
}

namespace {
// Whether the system shows a GPU's device (Linux: a node in /dev/dri). Without one, OpenGL would be
// Mesa's software rasteriser, whose libraries cost tens of megabytes and a tenth of a second to load.
bool HasGpuDevice() {
#if defined(__linux__)
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec) && !std::filesystem::is_empty("/dev/dri", ec);
#else
    return true;
#endif
}

// Whether an OpenGL renderer is one of Mesa's software rasterisers.
bool RasterisesOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || SDL_strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char*(SDLCALL*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (SDL_strstr(text, cpu)) return true;
    return false;
}
}  // namespace

bool SdlBackend::Open() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    int started = 0;
    {
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (started != 0) {
        error_ = asked ? std::string(SDL_GetError()) : NoDisplayReason(nullptr);
        return false;
    }
    videoStarted_ = true;
    // SDL falls back to its offscreen driver when there is no display; a window there is seen by no
    // one, so it counts only when it was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        error_ = NoDisplayReason(nullptr);
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // On X11 SDL drops the click that gives the window its focus; the player's first click on the
    // board then does nothing. Let it through.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The software renderer (asked by the options, or by SDL's own SDL_RENDER_DRIVER) then writes the
    // window's own pixels: without this SDL puts an OpenGL texture under the window, and loading the
    // GL driver (a software one on a virtual display) costs more than the rest of the start-up.
    const char* renderDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = options_.softwareRenderer ||
                          (renderDriver && SDL_strcasecmp(renderDriver, "software") == 0) ||
                          (!renderDriver && !HasGpuDevice());
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options_.width, options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 135, 240);
    SystemDialog::SetWindow(window_);
    if (options_.vsync && !software) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_) {
            SDL_RendererInfo info;
            vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        }
    }
    if (!renderer_ && !software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ && RasterisesOnTheCpu(renderer_)) {
        // An OpenGL that draws on the CPU (Mesa's, on a virtual display or with no GPU driver) costs
        // more per frame than SDL's own software renderer, which also keeps the window's pixels from
        // one frame to the next, so that a frame draws only what changed.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        vsync_ = false;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = SDL_GetError();
        return false;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_);
    drawer_->SetKeepsOnlyTextures(true);
    Screen::SetSize(1080, 1920);
    if (SdlFonts::Shared().Available()) FontMetrics::Install(&SdlFonts::Shared());
    // The audio device (and the sound server's libraries that SDL loads for it) opens after the
    // first frame is on the screen, so the window shows sooner; sources that started playing by then
    // are heard from the next frame.
    audioPending_ = options_.audio;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        Log::Info(std::string("[Backend] Window on ") + SDL_GetCurrentVideoDriver() + " with the " +
                  info.name + " renderer" + (vsync_ ? ", vsync" : ", paced by sleeping"));
    frameStart_ = SDL_GetPerformanceCounter();
    lastDeltaAt_ = 0;
    return true;
}

Letterbox SdlBackend::letterbox() const {
    int w = options_.width, h = options_.height;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                     {static_cast<float>(w), static_cast<float>(h)});
}

Vector2 SdlBackend::WindowToScreen(int x, int y) const {
    // Window points to drawable pixels (they differ on high-density displays), then into the canvas.
    float px = static_cast<float>(x), py = static_cast<float>(y);
    if (window_ && renderer_) {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        if (ww > 0 && wh > 0) {
            px = px * static_cast<float>(ow) / static_cast<float>(ww);
            py = py * static_cast<float>(oh) / static_cast<float>(wh);
        }
    }
    // The centre of the pixel under the pointer.
    return letterbox().ToCanvas({px + 0.5f, py + 0.5f});
}

namespace {
KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_k:
            return KeyCode::K;
        default:
            return KeyCode::None;
    }
}
}  // namespace

void SdlBackend::HandleEvent(const SDL_Event& e, Application& app) {
    switch (e.type) {
        case SDL_QUIT:
            app.Quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::InjectPointerDown(WindowToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::InjectPointerUp(WindowToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            Input::InjectPointerMove(WindowToScreen(e.motion.x, e.motion.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key = KeyOf(e.key.keysym.sym);
            if (key == KeyCode::None || e.key.repeat) break;
            e.type == SDL_KEYDOWN ? Input::InjectKeyDown(key) : Input::InjectKeyUp(key);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    app.SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    app.SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    app.SetFocused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    app.SetFocused(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    app.Quit();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    redraw_ = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void SdlBackend::PumpEvents(Application& app) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, app);
}

float SdlBackend::FrameDelta() {
    uint64_t now = SDL_GetPerformanceCounter();
    float delta = lastDeltaAt_ == 0 ? 1.0f / 60.0f
                                    : static_cast<float>(static_cast<double>(now - lastDeltaAt_) /
                                                         static_cast<double>(SDL_GetPerformanceFrequency()));
    lastDeltaAt_ = now;
    return delta;
}

void SdlBackend::Present(const DrawList& frame) {
    audio_.Sync();
    bool hidden = !window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
    // Only what changed since the frame on the screen is drawn again, and a frame like that one is
    // not shown again, so a still screen, or one where a small part moves, costs little.
    if (!hidden && drawer_) {
        if (drawer_->DrawChanges(frame, letterbox(), redraw_)) SDL_RenderPresent(renderer_);
        redraw_ = false;
    }
    if (hidden) redraw_ = true;
    if (audioPending_) {
        audioPending_ = false;
        audio_.Open();
    }
    // Frames are always paced by sleeping too: a hidden window has no vsync to wait on, and some
    // drivers claim vsync and return at once. With vsync the pace is a little faster than the
    // display's, so it never makes a frame miss its refresh.
    PaceFrame(vsync_ && !hidden);
}

void SdlBackend::PaceFrame(bool behindVsync) {
    int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t period = frequency / static_cast<uint64_t>(fps);
    if (behindVsync) period = period * 9 / 10;
    uint64_t now = SDL_GetPerformanceCounter();
    // Each frame ends one period after the one before; a frame that ran late starts the count again.
    frameStart_ += period;
    if (now > frameStart_ + period || frameStart_ > now + 2 * period) frameStart_ = now;
    if (frameStart_ > now) {
        // Sleeps whole milliseconds; the rest of a millisecond is carried by the next deadline, so
        // nothing spins.
        SDL_Delay(static_cast<Uint32>((frameStart_ - now) * 1000 / frequency));
    }
}

}  // namespace engine
