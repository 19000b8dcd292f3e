#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer = 0, Android = 11, IPhonePlayer = 8 };

struct ApplicationOptions {
    std::filesystem::path dataRoot;            // authored data (empty: Resources' default)
    std::filesystem::path persistentDataPath;  // the player's files (empty: none set)
    bool development = false;
};

// The frame loop around the one scene. A backend (or a test) calls Step once per frame with the real
// time that frame took; everything else (game time, routines, tweens, destruction) follows from it.
class Application {
public:
    explicit Application(ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    Scene& scene() { return scene_; }

    // One frame that lasted `realDelta` seconds.
    void Step(float realDelta);
    void StepFrames(int frames, float realDelta = 1.0f / 60.0f);
    // Steps frames of `realDelta` until `seconds` of real time have passed.
    void RunFor(float seconds, float realDelta = 1.0f / 60.0f);

    // Lifecycle notices, as the platform reports them.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool IsPaused() const { return paused_; }
    // Sends the quit notice once and marks the loop to end.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    // Runs after the routines each frame (tweens, UI layout) and, last, the renderers.
    using FrameHook = std::function<void()>;
    int AddSystem(FrameHook hook);
    int AddRenderHook(FrameHook hook);
    void RemoveHook(int id);

    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    static bool isDevelopment();
    static void SetDevelopment(bool value);
    static RuntimePlatform platform() { return RuntimePlatform::Android; }
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // The application's version text ("0.1.0"), the build's project version.
    static std::string version();
    // Opens an address; the desktop backend hands http(s) addresses to the browser.
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

private:
    struct Hook {
        int id;
        FrameHook fn;
    };
    void RunHooks(std::vector<Hook>& hooks);

    Scene scene_;
    std::vector<Hook> systems_;
    std::vector<Hook> renderHooks_;
    int nextHookId_ = 1;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    Application* previous_ = nullptr;
};

}  // namespace engine
