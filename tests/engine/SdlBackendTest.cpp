/*
 * Checks the SDL backend from incoming events to what the game sees, and how it starts when no
 * display can be reached. Window tests open a backend on the offscreen driver, hand it built SDL
 * events through HandleEvent, then step one frame and look at Input or at the notices a component
 * received. They are skipped where that driver cannot open. Environment variables are changed
 * through scoped objects that put them back, since they belong to the whole process. The tests of
 * quiet output redirect file descriptor 2 and compare what arrived there with nothing.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/backend/GameMain.h"
#include "engine/backend/SdlBackend.h"
#include "engine/backend/SystemDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Sets an environment variable (or unsets it, for nullptr) for the life of the object.
class ScopedEnv {
public:
    // The old value is copied, because the pointer from getenv need not stay valid once the
    // variable changes. The name is kept as a plain pointer and must outlive the object; the
    // callers pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again and not left as an empty string,
        // which a program can tell apart.
        if (!old_)
            unsetenv(name_);
        else
            setenv(name_, old_->c_str(), 1);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// What the process writes to its standard error (file descriptor 2) while it lives: the lines of
// SDL and the system libraries, which no stream of the game sees.
class StderrCapture {
public:
    StderrCapture() {
        // Flushed before the switch, so text buffered earlier goes to the real standard error and
        // not into the capture.
        std::fflush(stderr);
        file_ = std::tmpfile();
        // Keeps a duplicate of the real descriptor, which Stop needs to put it back.
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~StderrCapture() { Stop(); }
    // Ends the capture and returns its text. The first call restores the descriptor, reads the
    // file and closes it; later calls, such as the one from the destructor, just return the stored
    // text.
    std::string Stop() {
        if (saved_ >= 0) {
            // Pushes buffered output into the file while the descriptor still points there.
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            // Marks the capture as ended, so the descriptor and the file are not closed twice.
            saved_ = -1;
            // The redirected descriptor shares the file's position, which stands at the end after
            // writing.
            std::rewind(file_);
            char buffer[4096];
            size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text_.append(buffer, n);
            std::fclose(file_);
        }
        return text_;
    }

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
    std::string text_;
};

// Notes the application's notices in the order they arrive.
struct Notices : Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

// SDL_Event is a union, so motion and button events fill different members, chosen by the type.
// Coordinates are window pixels from the top left.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// A non-zero repeat marks an event that the keyboard sends while the key is held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// A real window on SDL's offscreen video driver, which needs no display.
class SdlBackendTest : public testing::Test {
protected:
    void SetUp() override {
        // The canvas is twice the size of the 540 x 960 window, so window and canvas positions
        // differ by a factor of two.
        Screen::SetSize(1080, 1920);
        backend = std::make_unique<SdlBackend>(SdlBackendOptions{540, 960, "test", false, false, true});
        if (!backend->Open()) GTEST_SKIP() << "no offscreen video driver: " << backend->error();
        notices = GameObject::Create("Notices")->AddComponent<Notices>();
    }
    // One frame; what Input showed during it.
    struct Seen {
        bool down, held, up, backDown, backHeld;
        Vector3 position;
    };
    // Steps one frame and reads the input from inside it, through a temporary system. Presses and
    // releases belong to a single frame, so reading them after the step could miss them.
    Seen Frame() {
        Seen seen{};
        int hook = app.AddSystem([&seen] {
            seen = {Input::GetMouseButtonDown(0),   Input::GetMouseButton(0),
                    Input::GetMouseButtonUp(0),     Input::GetKeyDown(KeyCode::Escape),
                    Input::GetKey(KeyCode::Escape), Input::mousePosition()};
        });
        app.Step(1 / 60.0f);
        // The hook refers to a local variable, so it has to go before this function returns.
        app.RemoveHook(hook);
        return seen;
    }

    // Declared first, so the driver is chosen before the backend opens and the old value returns
    // after the backend is gone.
    ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    Application app;
    std::unique_ptr<SdlBackend> backend;
    Notices* notices = nullptr;
};

TEST_F(SdlBackendTest, MouseIsTheSingleTouchInCanvasPixels) {
    backend->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240), app);
    Seen pressed = Frame();
    EXPECT_TRUE(pressed.down);
    // Window (270, 240) of 540 x 960 is canvas (540, 1440) from the bottom left (pixel centres).
    EXPECT_NEAR(pressed.position.x, 541, 0.01);
    // The y axis turns over: the centre of row 240 is 240.5, times 2 is 481, and 1920 - 481 =
    // 1439. In the same way x is 270.5 x 2 = 541.
    EXPECT_NEAR(pressed.position.y, 1439, 0.01);
    backend->HandleEvent(Mouse(SDL_MOUSEMOTION, 0, 959), app);
    backend->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 0, 959), app);
    Seen released = Frame();
    EXPECT_TRUE(released.up);
    // Row 959 is the window's last: 959.5 x 2 = 1919, one pixel above the canvas's bottom edge.
    EXPECT_NEAR(released.position.y, 1, 0.01);
    // Other buttons are not the touch.
    backend->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), app);
    EXPECT_FALSE(Frame().held);
}

TEST_F(SdlBackendTest, EscapeIsTheBackKeyAndRepeatsAreIgnored) {
    backend->HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE), app);
    EXPECT_TRUE(Frame().backDown);
    backend->HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1), app);
    // A repeat does not count as a new press, but the key stays held until its release.
    Seen repeated = Frame();
    EXPECT_FALSE(repeated.backDown);
    EXPECT_TRUE(repeated.backHeld);
    backend->HandleEvent(Key(SDL_KEYUP, SDLK_ESCAPE), app);
    EXPECT_FALSE(Frame().backHeld);
}

TEST_F(SdlBackendTest, WindowEventsBecomeApplicationNotices) {
    // The window is minimized twice, yet one "pause" is expected. The close event comes after the
    // check that nothing so far has asked to quit.
    for (Uint8 e : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED,
                    SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED})
        backend->HandleEvent(Window(e), app);
    EXPECT_FALSE(app.QuitRequested());
    backend->HandleEvent(Window(SDL_WINDOWEVENT_CLOSE), app);
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(notices->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
}

TEST_F(SdlBackendTest, QuitEventQuits) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    backend->HandleEvent(e, app);
    EXPECT_TRUE(app.QuitRequested());
}

TEST_F(SdlBackendTest, PresentsFramesInTheWindow) {
    DrawList frame;
    DrawCommand box;
    box.rect = {0, 0, 540, 960};
    box.color = Color(1, 0, 0);
    frame.Add(box);
    backend->Present(frame);
    // The viewport must keep the canvas's shape of 1080 to 1920, or 0.5625, within the window.
    Letterbox fit = backend->letterbox();
    EXPECT_GT(fit.scale(), 0);
    EXPECT_NEAR(fit.viewport().width / fit.viewport().height, 1080.0f / 1920.0f, 1e-3);
}

TEST(SdlSoftwareRendererTest, SdlsOwnRenderDriverVariableKeepsOpenGLFromUnderTheWindow) {
    ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv render{"SDL_RENDER_DRIVER", "software"};
    ScopedEnv framebuffer{"SDL_FRAMEBUFFER_ACCELERATION", nullptr};
    // With the variable unset and the hint reset, a value of "0" afterwards must come from opening
    // the backend.
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    Screen::SetSize(1080, 1920);
    SdlBackend backend(SdlBackendOptions{540, 960, "test", true, false, false});
    if (!backend.Open()) GTEST_SKIP() << "no offscreen video driver: " << backend.error();
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    EXPECT_STREQ(hint ? hint : "(none)", "0");
    DrawList frame;
    DrawCommand box;
    box.rect = {0, 0, 1080, 1920};
    box.color = Color(0, 0, 1);
    frame.Add(box);
    backend.Present(frame);
}

TEST_F(SdlBackendTest, DialogsAreShownOverTheOpenWindow) {
    EXPECT_TRUE(SystemDialog::HasWindow());
    // The offscreen driver has no message boxes: the dialog falls back to the headless answer.
    SystemDialog::SetHeadlessButton(0);
    EXPECT_EQ(SystemDialog::Show("Title", "Text", {"Yes", "No"}), 0);
    SystemDialog::SetHeadlessButton(SystemDialog::kLastButton);
    // Closes the window. The headless choice is now the last button, so two buttons give index 1,
    // and an empty list gives no answer.
    backend.reset();
    EXPECT_FALSE(SystemDialog::HasWindow()) << "a closed window shows no more dialogs";
    EXPECT_EQ(SystemDialog::Show("Title", "Text", {"Yes", "No"}), 1);
    EXPECT_EQ(SystemDialog::Show("Title", "Text", {}), std::nullopt);
}

TEST(SdlBackendNoDisplayTest, TheReasonNamesTheDisplayThatWasNotThere) {
    struct Case {
        const char* x11;
        const char* wayland;
        std::string reason;
    };
    // An empty variable counts as unset, and with both set the reason names both displays.
    const Case cases[] = {
        {nullptr, nullptr, "DISPLAY and WAYLAND_DISPLAY are not set"},
        {"", "", "DISPLAY and WAYLAND_DISPLAY are not set"},
        {":987", nullptr, "cannot connect to the X display ':987'"},
        {nullptr, "wayland-9", "cannot connect to the Wayland display 'wayland-9'"},
        {":1", "wayland-0", "cannot connect to the X display ':1' or the Wayland display 'wayland-0'"},
    };
    for (const Case& c : cases) {
        // Stands in for getenv, so the cases do not depend on the machine's real environment.
        auto env = [&c](const char* name) -> const char* {
            if (std::string(name) == "DISPLAY") return c.x11;
            if (std::string(name) == "WAYLAND_DISPLAY") return c.wayland;
            return nullptr;
        };
        EXPECT_EQ(SdlBackend::NoDisplayReason(env), c.reason);
    }
}

// With no display the player reads one line from the game, and nothing of SDL's or its libraries'.
TEST(SdlBackendNoDisplayTest, OneTrueLineAndSuggestsHeadless) {
    struct Case {
        const char* driver;   // SDL_VIDEODRIVER
        const char* display;  // DISPLAY
        std::string reason;
    };
    // The first case names a driver that does not exist and gives no particular reason: searching
    // for an empty string always succeeds, so just the other checks apply to it.
    const Case cases[] = {
        {"no-such-driver", nullptr, ""},
        {nullptr, ":987", "cannot connect to the X display ':987'"},
        {nullptr, nullptr, "DISPLAY and WAYLAND_DISPLAY are not set"},
    };
    for (const Case& c : cases) {
        ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
        ScopedEnv display("DISPLAY", c.display);
        ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        // Wayland clients look for their socket in this directory, even by a default name, so
        // unsetting the display variable alone could still find a running one.
        ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
        std::ostringstream out, err;
        // The process id keeps test runs that share a temporary folder out of each other's data.
        std::string data =
            (std::filesystem::path(testing::TempDir()) / ("nodisplay-" + std::to_string(::getpid())))
                .string();
        // Created after the variables are set and before the game runs. The game's own message
        // goes to the string stream, so the capture should stay empty.
        StderrCapture others;
        EXPECT_EQ(GameMain::Run({"testgame", "Test game"}, {"--data-dir", data}, nullptr, out, err), 1);
        EXPECT_EQ(others.Stop(), "") << "lines of SDL or its libraries";
        std::string message = err.str();
        // A match at position 0 means that the message starts with this text.
        EXPECT_EQ(message.rfind("testgame: no display", 0), 0u) << message;
        EXPECT_NE(message.find("run with --headless"), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << "one line";
        std::filesystem::remove_all(data);
    }
}

// Opening sound where there may be no device: the game's one warning at most, no library's lines.
TEST(SdlAudioQuietTest, OpeningPrintsNothingOfItsOwn) {
    // Sound servers commonly keep their sockets in this directory; without it, opening is likely
    // to meet a missing device.
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    LogCapture log;
    StderrCapture others;
    {
        // The inner block ends the audio object before the capture stops, so lines printed by its
        // destructor count too.
        SdlAudio audio;
        audio.Open();
        audio.Close();
    }
    EXPECT_EQ(others.Stop(), "");
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
