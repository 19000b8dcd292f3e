#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "foundation/tessaro/backkey/IKeyBack.h"
#include "foundation/tessaro/scene/ISceneLoader.h"
#include "foundation/tessaro/singleton/MonoSingleton.h"

namespace tessaro {

class Controller;

// A navigation stack of its own, beside the view manager: a stack of full-screen scenes and a stack of
// popups above them. Each entry is a Controller found by its scene name and loaded on demand through
// the scene loader (by default a SceneLoader: a scene is a template named by its scene name). Opening
// is asynchronous: each open returns a task, and a failure inside it (no controller after the load,
// the manager or the controller destroyed on the way) is delivered through that task as an exception
// to whoever awaits it. A controller stands at most once on the stacks: opening one that is already
// there moves it to the top.
//
// A task does nothing until it is awaited or started (`std::move(task).Forget()`, or StartCoroutine
// on a host). Drawing orders: the n-th scene gets n + 1, the n-th popup n x 10 + 11 (first popup 21).
class SceneManager : public MonoSingleton<SceneManager>, public IKeyBack {
public:
    static constexpr const char* kFullTypeName = "Tessaro.Scene.SceneManager";

    // Installs a SceneLoader and listens to the back key.
    void Awake() override;
    bool WantsUpdate() const override { return false; }

    // Closes every popup (without telling the scene), opens the scene on top and hides the one that
    // was on top; that one stays on the stack and comes back when the new one closes.
    engine::Task<void> OpenScene(std::string sceneName);
    // As OpenScene, with `sceneNameLoad` opened first and kept hidden under `sceneNameOpen`.
    engine::Task<void> OpenSceneAfterLoadScene(std::string sceneNameLoad, std::string sceneNameOpen);
    // Opens a popup in front; nothing below it changes.
    engine::Task<void> OpenPopup(std::string popupName);
    // Closes every popup, opens the scene and then closes the scene that was on top.
    engine::Task<void> CloseAndOpen(std::string openSceneName);

    // No name while a popup is open: closes the front popup. Otherwise closes the topmost scene of
    // that name (no name: the top scene), never the last scene ("Can't Close Scene").
    void Close(const std::string& sceneName = "");
    // Closes the topmost popup of that name (no name: the front popup); "No Popup to Close" when none
    // is open.
    void ClosePopup(const std::string& popupName = "");
    void CloseAllPopup();
    // A null loader is refused (the current one stays).
    void SetSceneLoader(std::shared_ptr<ISceneLoader> sceneLoader);
    ISceneLoader* Loader() const { return _loader.get(); }

    // The front popup when one is open, else the top scene when there are at least two; a locked
    // target consumes the key. False when there is no target.
    bool OnKeyBack() override;

    // Registration by a controller's creation; a later controller of the same name replaces the entry.
    void OnLoaded(Controller* controller);
    // The controller registered under a name (none when it was never loaded or has been destroyed).
    Controller* FindController(const std::string& sceneName) const;

    int CurrentPopupCount() const;
    int SceneCount() const;
    Controller* TopScene() const;
    Controller* TopPopup() const;
    // Bottom first.
    std::vector<Controller*> Scenes() const;
    std::vector<Controller*> Popups() const;

    // Internal steps.
    engine::Task<Controller*> LoadNewController(std::string sceneName);
    engine::Task<Controller*> OpenNewController(std::string sceneName);
    engine::Task<Controller*> OpenNewSceneTask(std::string sceneName);
    engine::Task<Controller*> OpenNewPopupTask(std::string sceneName);
    void CloseAllPopupPrivate(bool callOnPopupTopView);

protected:
    void OnDestroy() override;

private:
    using Stack = std::vector<engine::Ref<Controller>>;

    // Drops entries whose controller has been destroyed.
    void Prune();
    // Takes `controller` off both stacks and pushes it on `stack`.
    void Push(Stack& stack, Controller* controller);
    bool OnStack(const Stack& stack, const Controller* controller) const;
    // Takes the scene at `index` out of the stack, hides and closes it; the new top comes into view
    // when it was the top.
    void RemoveScene(size_t index);
    bool IsLoading(const std::string& sceneName) const;
    void EndLoading(const std::string& sceneName);

    // Clears a name from the loading list when its load ends, also when the load fails or is stopped.
    struct LoadingMark {
        engine::Ref<SceneManager> manager;
        std::string name;
        ~LoadingMark() {
            if (manager) manager->EndLoading(name);
        }
    };

    Stack _stack;
    Stack _popupStack;
    std::map<std::string, engine::Ref<Controller>> _controllersByName;
    std::shared_ptr<ISceneLoader> _loader;
    std::vector<std::string> _loading;
};

}  // namespace tessaro
