/*
 * Keeps one stack of scenes and one of popups. An open looks the name up among the registered
 * controllers, runs the loader if it is missing, activates the controller, waits until it is
 * ready, and only then pushes, shows and orders it. Opening is a coroutine, so objects can vanish
 * between its frames, and weak handles are tested again after the waits. Closing runs at once: the
 * entry leaves its stack, its hooks run, and then the screen that has come to the front is told. A
 * failed open ends in an exception.
 */
#include "foundation/tessaro/scene/SceneManager.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "foundation/tessaro/backkey/BackKeyManager.h"
#include "foundation/tessaro/scene/Controller.h"
#include "foundation/tessaro/scene/SceneLoader.h"

namespace tessaro {

namespace {

std::runtime_error Failure(const std::string& what, const std::string& sceneName) {
    return std::runtime_error("[Scene] " + what + ": \"" + sceneName + "\"");
}

// True once the controller, its object or an object above it is to be destroyed at the end of the
// frame: such a controller is not opened again.
bool Going(const Controller* c) {
    if (c->IsPendingDestroy()) return true;
    for (const engine::GameObject* g = c->gameObject(); g; g = g->parent())
        if (g->IsPendingDestroy()) return true;
    return false;
}

}  // namespace

void SceneManager::Awake() {
    _loader = std::make_shared<SceneLoader>();
    // The back key reaches OnKeyBack through this listener; OnDestroy takes it off again.
    if (BackKeyManager* keys = BackKeyManager::Instance()) keys->AddListener(this);
}

void SceneManager::OnDestroy() {
    MonoSingleton<SceneManager>::OnDestroy();
    // Only a back-key manager that still exists: none is made while the scene goes down.
    engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    if (!scene) return;
    for (BackKeyManager* keys : scene->FindObjectsOfType<BackKeyManager>(true)) keys->RemoveListener(this);
}

void SceneManager::SetSceneLoader(std::shared_ptr<ISceneLoader> sceneLoader) {
    if (!sceneLoader) {
        engine::Log::Error("[Scene] SetSceneLoader was given no loader; the current one stays");
        return;
    }
    _loader = std::move(sceneLoader);
}

void SceneManager::OnLoaded(Controller* controller) {
    if (!controller) return;
    // The newest registration of a name wins. An earlier controller of that name can no longer be
    // found by it, though it keeps its place on a stack.
    _controllersByName[controller->SceneName()] = engine::Ref<Controller>(controller);
}

Controller* SceneManager::FindController(const std::string& sceneName) const {
    auto it = _controllersByName.find(sceneName);
    if (it == _controllersByName.end()) return nullptr;
    Controller* c = it->second.get();
    // A controller on its way out counts as missing, so an open builds a fresh one, whose Awake
    // then replaces this entry.
    return c && !Going(c) ? c : nullptr;
}

// Drops the handles of destroyed controllers. Close, ClosePopup and OnKeyBack call it first
// because they use stack entries without testing them.
void SceneManager::Prune() {
    auto dead = [](const engine::Ref<Controller>& c) { return !c; };
    _stack.erase(std::remove_if(_stack.begin(), _stack.end(), dead), _stack.end());
    _popupStack.erase(std::remove_if(_popupStack.begin(), _popupStack.end(), dead), _popupStack.end());
}

int SceneManager::CurrentPopupCount() const {
    return static_cast<int>(Popups().size());
}

int SceneManager::SceneCount() const {
    return static_cast<int>(Scenes().size());
}

std::vector<Controller*> SceneManager::Scenes() const {
    std::vector<Controller*> out;
    for (const auto& c : _stack)
        if (c) out.push_back(c.get());
    return out;
}

std::vector<Controller*> SceneManager::Popups() const {
    std::vector<Controller*> out;
    for (const auto& c : _popupStack)
        if (c) out.push_back(c.get());
    return out;
}

Controller* SceneManager::TopScene() const {
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

Controller* SceneManager::TopPopup() const {
    for (auto it = _popupStack.rbegin(); it != _popupStack.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

bool SceneManager::OnStack(const Stack& stack, const Controller* controller) const {
    return controller &&
           std::any_of(stack.begin(), stack.end(),
                       [controller](const engine::Ref<Controller>& c) { return c == controller; });
}

// Takes the controller off both stacks before adding it on top, so it holds one place at most:
// with scenes A, B, C, pushing A again gives B, C, A.
void SceneManager::Push(Stack& stack, Controller* controller) {
    auto same = [controller](const engine::Ref<Controller>& c) { return c == controller; };
    _stack.erase(std::remove_if(_stack.begin(), _stack.end(), same), _stack.end());
    _popupStack.erase(std::remove_if(_popupStack.begin(), _popupStack.end(), same), _popupStack.end());
    Prune();
    stack.emplace_back(controller);
}

bool SceneManager::IsLoading(const std::string& sceneName) const {
    return std::find(_loading.begin(), _loading.end(), sceneName) != _loading.end();
}

void SceneManager::EndLoading(const std::string& sceneName) {
    auto it = std::find(_loading.begin(), _loading.end(), sceneName);
    if (it != _loading.end()) _loading.erase(it);
}

engine::Task<Controller*> SceneManager::LoadNewController(std::string sceneName) {
    // The manager may be destroyed during an await, so after one its members are touched only once
    // `self` has been tested.
    engine::Ref<SceneManager> self(this);
    if (Controller* found = FindController(sceneName)) co_return found;
    if (IsLoading(sceneName)) {
        // Another open is loading this name already: wait for its controller instead of building a
        // second copy.
        // Named before the await: a capturing lambda made inside the await expression is freed twice
        // by g++ 12.
        std::function<bool()> stillLoading = [self, sceneName] { return self && self->IsLoading(sceneName); };
        // The wait also ends when the other load failed; the lookup below then throws for this
        // caller too.
        co_await engine::WaitWhile(std::move(stillLoading));
    } else {
        // The local copy keeps the loader alive through the await, even if SetSceneLoader replaces
        // it meanwhile.
        std::shared_ptr<ISceneLoader> loader = _loader;
        if (!loader) throw Failure("No scene loader to load", sceneName);
        // Listed before the await, so an open of the same name that arrives meanwhile takes the
        // waiting branch.
        _loading.push_back(sceneName);
        LoadingMark mark{self, sceneName};
        engine::Task<void> load = loader->LoadScene(sceneName);
        co_await load;
    }
    if (!self) throw Failure("The scene manager was destroyed while loading", sceneName);
    Controller* loaded = FindController(sceneName);
    if (!loaded) throw Failure("No controller was registered under", sceneName);
    co_return loaded;
}

engine::Task<Controller*> SceneManager::OpenNewController(std::string sceneName) {
    engine::Ref<SceneManager> self(this);
    engine::Task<Controller*> load = LoadNewController(sceneName);
    Controller* loaded = co_await load;
    // OnActive may destroy the controller, so a handle is taken before Active and tested after it.
    engine::Ref<Controller> controller(loaded);
    controller->Active();
    if (controller && !controller->IsAsyncComplete) {
        // A destroyed controller ends the wait as well, which would otherwise go on for ever; the
        // check below then throws.
        std::function<bool()> ready = [controller] { return !controller || controller->IsAsyncComplete; };
        co_await engine::WaitUntil(std::move(ready));
    }
    if (!self) throw Failure("The scene manager was destroyed while opening", sceneName);
    if (!controller) throw Failure("The controller was destroyed while opening", sceneName);
    co_return controller.get();
}

engine::Task<Controller*> SceneManager::OpenNewSceneTask(std::string sceneName) {
    engine::Task<Controller*> open = OpenNewController(sceneName);
    Controller* controller = co_await open;
    Push(_stack, controller);
    controller->Show();
    // The count includes the scene just pushed: a first scene gets order 2, a second 3.
    controller->SetOrder(SceneCount() + 1);
    co_return controller;
}

engine::Task<Controller*> SceneManager::OpenNewPopupTask(std::string sceneName) {
    engine::Task<Controller*> open = OpenNewController(sceneName);
    Controller* controller = co_await open;
    Push(_popupStack, controller);
    controller->Show();
    // The first popup gets 21 and the second 31. The gap of ten holds a shield and nine canvases
    // before the next popup's shield.
    controller->SetOrder(CurrentPopupCount() * 10 + 11);
    co_return controller;
}

// The previous scene is hidden only after the new one is shown, so it stays visible during the
// load and also when the open throws. The popups are already closed by then.
engine::Task<void> SceneManager::OpenScene(std::string sceneName) {
    CloseAllPopupPrivate(false);
    engine::Ref<Controller> previous(TopScene());
    engine::Task<Controller*> open = OpenNewSceneTask(sceneName);
    Controller* opened = co_await open;
    // Hiding the scene that was just opened again (the same controller) would leave nothing shown.
    if (previous && previous != opened && OnStack(_stack, previous.get())) previous->Hide();
}

// Puts two scenes on the stack and shows the second. With A alone on it, loading B and opening C
// gives A, B, C, with only C visible.
engine::Task<void> SceneManager::OpenSceneAfterLoadScene(std::string sceneNameLoad,
                                                         std::string sceneNameOpen) {
    CloseAllPopupPrivate(false);
    engine::Ref<Controller> previous(TopScene());
    engine::Task<Controller*> openLoad = OpenNewController(sceneNameLoad);
    Controller* loaded = co_await openLoad;
    Push(_stack, loaded);
    loaded->SetOrder(SceneCount() + 1);
    // Active has switched the object on, so it is hidden again here; closing the scene above it
    // later brings it back through TopView.
    loaded->Hide();
    engine::Task<Controller*> open = OpenNewSceneTask(sceneNameOpen);
    Controller* opened = co_await open;
    if (previous && previous != opened && previous != loaded && OnStack(_stack, previous.get()))
        previous->Hide();
}

engine::Task<void> SceneManager::OpenPopup(std::string popupName) {
    engine::Task<Controller*> open = OpenNewPopupTask(popupName);
    co_await open;
}

// Unlike OpenScene, this takes the previous scene off the stack: with A, B on it, opening C gives
// A, C.
engine::Task<void> SceneManager::CloseAndOpen(std::string openSceneName) {
    CloseAllPopupPrivate(false);
    engine::Ref<Controller> previous(TopScene());
    engine::Task<Controller*> open = OpenNewSceneTask(openSceneName);
    Controller* opened = co_await open;
    // The scene that was on top goes; reopening that same scene keeps it.
    if (!previous || previous == opened) co_return;
    // The index is searched for only now, since other opens and closes during the await may have
    // moved the scene.
    Prune();
    // Both are on the stack now, so this never closes the last scene.
    for (size_t i = 0; i < _stack.size(); ++i) {
        if (_stack[i] == previous.get()) {
            RemoveScene(i);
            co_return;
        }
    }
}

// An empty name means whatever is in front: the top popup, or else the top scene. A given name is
// looked for among the scenes alone.
void SceneManager::Close(const std::string& sceneName) {
    Prune();
    if (sceneName.empty() && !_popupStack.empty()) {
        ClosePopup();
        return;
    }
    if (_stack.size() < 2) {
        engine::Log::Warning("Can't Close Scene");
        return;
    }
    std::string name = sceneName.empty() ? _stack.back()->SceneName() : sceneName;
    // Runs from the top, so the uppermost match goes. The test comes before the decrement, which
    // lets the unsigned index reach 0 and stop there.
    for (size_t i = _stack.size(); i-- > 0;) {
        if (_stack[i]->SceneName() == name) {
            RemoveScene(i);
            return;
        }
    }
}

// Needs an index in range and a live entry, hence the callers' Prune. The entry is erased before
// its hooks run, so a hook that opens or closes screens meets a stack without it.
void SceneManager::RemoveScene(size_t index) {
    bool wasTop = index + 1 == _stack.size();
    engine::Ref<Controller> closing = _stack[index];
    _stack.erase(_stack.begin() + static_cast<std::ptrdiff_t>(index));
    closing->Hide();
    // OnHidden may have destroyed the controller, so the handle is tested again.
    if (closing) closing->Close();
    if (wasTop)
        if (Controller* top = TopScene()) top->TopView();
}

void SceneManager::ClosePopup(const std::string& popupName) {
    Prune();
    if (_popupStack.empty()) {
        engine::Log::Warning("No Popup to Close");
        return;
    }
    std::string name = popupName.empty() ? _popupStack.back()->SceneName() : popupName;
    for (size_t i = _popupStack.size(); i-- > 0;) {
        if (_popupStack[i]->SceneName() != name) continue;
        bool wasTop = i + 1 == _popupStack.size();
        engine::Ref<Controller> closing = _popupStack[i];
        _popupStack.erase(_popupStack.begin() + static_cast<std::ptrdiff_t>(i));
        closing->Hide();
        if (closing) closing->Close();
        // With popups A and B, closing B calls TopView on A, while closing A calls nothing because
        // B stays in front. When no popup is left, the top scene is told instead.
        if (Controller* top = TopPopup()) {
            if (wasTop) top->TopView();
        } else if (Controller* scene = TopScene()) {
            scene->PopupTopView();
        }
        return;
    }
}

// Passing false suits the scene opens, where another scene is about to take the front. With no
// popup open the scene is not told in either case.
void SceneManager::CloseAllPopupPrivate(bool callOnPopupTopView) {
    Prune();
    if (_popupStack.empty()) {
        engine::Log::Warning("No Popup to Close");
        return;
    }
    while (!_popupStack.empty()) {
        engine::Ref<Controller> closing = _popupStack.back();
        _popupStack.pop_back();
        // A hook of a popup closed earlier in this loop may have destroyed this one since the
        // Prune.
        if (!closing) continue;
        closing->Hide();
        if (closing) closing->Close();
    }
    if (callOnPopupTopView)
        if (Controller* scene = TopScene()) scene->PopupTopView();
}

void SceneManager::CloseAllPopup() {
    CloseAllPopupPrivate(true);
}

// A popup gets the key even above a single scene. A single scene without popups does not get it,
// and false reports the key as unused.
bool SceneManager::OnKeyBack() {
    Prune();
    Controller* target = nullptr;
    if (!_popupStack.empty())
        target = _popupStack.back().get();
    else if (_stack.size() >= 2)
        target = _stack.back().get();
    if (!target) return false;
    return target->KeyBack();
}

}  // namespace tessaro
