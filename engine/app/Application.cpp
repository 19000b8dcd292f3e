/*
 * Runs the frame loop around one scene and keeps the process-wide application settings. Step
 * drives a frame in a fixed order: time and input, the scene's starts, updates and routines,
 * tweens, system hooks, late updates, render hooks, then destruction. Applications can nest: each
 * remembers the one before it and makes that one current again when destroyed. The settings and
 * the tween manager are shared by all instances, not owned by one.
 */
#include "engine/app/Application.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
Application*& CurrentApp() {
    static Application* app = nullptr;
    return app;
}
// These values outlive any single Application, and the static accessors work even when none
// exists.
struct Settings {
    std::filesystem::path persistentDataPath;
    bool development = false;
    int targetFrameRate = -1;
    std::function<void(const std::string&)> urlOpener;
};
Settings& settings() {
    static Settings s;
    return s;
}
}  // namespace

Application::Application(ApplicationOptions options) : scene_("Main") {
    previous_ = CurrentApp();
    CurrentApp() = this;
    Time::Reset();
    Input::Reset();
    // An empty path keeps the value set earlier, while the development flag is overwritten each
    // time.
    if (!options.dataRoot.empty()) Resources::SetDataRoot(options.dataRoot);
    if (!options.persistentDataPath.empty()) settings().persistentDataPath = options.persistentDataPath;
    settings().development = options.development;
    // The tween manager is shared, so this also drops tweens left by an application that is still
    // alive underneath.
    TweenManager::Main().Clear();
    scene_.MakeCurrent();
}

Application::~Application() {
    // Quit may have sent the notice already; the flag keeps it to one per application.
    if (!quitSent_) {
        quitSent_ = true;
        scene_.SendApplicationQuit();
    }
    scene_.Clear();
    TweenManager::Main().Clear();
    CurrentApp() = previous_;
    if (previous_) previous_->scene_.MakeCurrent();
}

Application* Application::Current() {
    return CurrentApp();
}

void Application::RunHooks(std::vector<Hook>& hooks) {
    // A hook may add or remove hooks while it runs. Indexing survives a reallocation of the
    // vector, and the copied function stays valid even if its own entry is erased.
    for (size_t i = 0; i < hooks.size(); ++i) {
        FrameHook fn = hooks[i].fn;
        if (fn) fn();
    }
}

void Application::Step(float realDelta) {
    scene_.MakeCurrent();
    Time::BeginFrame(realDelta);
    Input::BeginFrame();
    scene_.RunStarts();
    scene_.RunUpdates();
    scene_.RunRoutines();
    TweenManager::Main().Update(Time::deltaTime(), Time::unscaledDeltaTime());
    RunHooks(systems_);
    scene_.RunLateUpdates();
    RunHooks(renderHooks_);
    // Destruction waits until after the render hooks, so objects queued during the frame still
    // exist while it is drawn.
    scene_.ProcessDestroyQueue();
    Input::EndFrame();
}

void Application::StepFrames(int frames, float realDelta) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(realDelta);
}

void Application::RunFor(float seconds, float realDelta) {
    // The small tolerance absorbs rounding: sixty steps of 1/60 may add up to slightly under one
    // second, and would otherwise cost an extra frame.
    double end = Time::unscaledTimeAsDouble() + seconds - 1e-6;
    while (Time::unscaledTimeAsDouble() < end && !quitRequested_) Step(realDelta);
}

void Application::SetPaused(bool paused) {
    // Only a change of state is reported, so a repeated pause sends nothing.
    if (paused_ == paused) return;
    paused_ = paused;
    scene_.SendApplicationPause(paused);
}

void Application::SetFocused(bool focused) {
    scene_.SendApplicationFocus(focused);
}

void Application::Quit() {
    quitRequested_ = true;
    if (!quitSent_) {
        quitSent_ = true;
        scene_.SendApplicationQuit();
    }
}

int Application::AddSystem(FrameHook hook) {
    // Both hook lists draw from one id counter, which lets RemoveHook search both with a single
    // id.
    systems_.push_back({nextHookId_, std::move(hook)});
    return nextHookId_++;
}

int Application::AddRenderHook(FrameHook hook) {
    renderHooks_.push_back({nextHookId_, std::move(hook)});
    return nextHookId_++;
}

void Application::RemoveHook(int id) {
    for (auto* list : {&systems_, &renderHooks_})
        list->erase(std::remove_if(list->begin(), list->end(), [id](const Hook& h) { return h.id == id; }),
                    list->end());
}

const std::filesystem::path& Application::persistentDataPath() {
    return settings().persistentDataPath;
}
void Application::SetPersistentDataPath(std::filesystem::path path) {
    settings().persistentDataPath = std::move(path);
}
bool Application::isDevelopment() {
    return settings().development;
}
void Application::SetDevelopment(bool value) {
    settings().development = value;
}
int Application::targetFrameRate() {
    return settings().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    settings().targetFrameRate = fps;
}

std::string Application::version() {
    return SHELFWISE_VERSION;
}

void Application::OpenURL(const std::string& url) {
    if (settings().urlOpener) {
        settings().urlOpener(url);
        return;
    }
    Log::Info("[Application] OpenURL " + url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    settings().urlOpener = std::move(opener);
}

}  // namespace engine
