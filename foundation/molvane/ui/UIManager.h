#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "foundation/molvane/ui/BaseUIView.h"
#include "foundation/molvane/ui/EUILayer.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace molvane {

// What the operating system's alert dialog is asked to show; `answer` takes the index of the button
// pressed (0 for the first).
struct SystemPopupRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    std::function<void(int)> answer;
};

// Opens and closes views by identifier. A view's template is the resource "UI/" + identifier; an
// instance lives under the container of its layer; a closed view is deactivated and pushed on its
// identifier's cache stack, and the next open reuses the one closed last. Opening a Menu view closes
// every open Popup view. A counted input lock switches off every view's input (touches on views then
// land but act on nothing). The back key is offered to the top view at most every 0.15 s of real time
// and only while input is free.
class UIManager : public SingletonMono<UIManager> {
public:
    static inline engine::Event<BaseUIView*> OnOpenedView;
    static inline engine::Event<BaseUIView*> OnClosedView;

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override { _hasFocus = focused; }

    // Opening.
    template <class T>
    T* Open(const std::string& identifier, std::function<void(T*)> onOpened = {});
    BaseUIView* Open(const std::string& identifier, std::function<void(BaseUIView*)> onOpened = {}) {
        return Open<BaseUIView>(identifier, std::move(onOpened));
    }
    template <class T>
    engine::Task<T*> OpenAsync(std::string identifier, std::function<void(T*)> onOpened = {},
                               bool controlInteract = true);
    engine::Task<BaseUIView*> OpenAsync(std::string identifier,
                                        std::function<void(BaseUIView*)> onOpened = {},
                                        bool controlInteract = true);

    // Closing.
    bool Close(BaseUIView* view, bool destroy = false);
    bool Close(const std::string& identifier, bool destroy = false);
    void CloseCurrentInLayer(EUILayer layer, bool destroy = false);
    void CloseAllInLayer(EUILayer layer, bool destroy = false,
                         const std::vector<BaseUIView*>* ignoreList = nullptr);
    void CloseAll(const std::string& identifier, bool destroy = false,
                  const std::vector<BaseUIView*>* ignoreList = nullptr);
    void DestroyAllViewCanDestroy(bool includeOpened = true, bool includeCached = true);

    // Queries.
    bool IsSpecificViewShown(const std::string& identifier, BaseUIView*& view) const;
    bool IsSpecificViewShown(const std::string& identifier) const {
        BaseUIView* v = nullptr;
        return IsSpecificViewShown(identifier, v);
    }
    bool IsPopupShown() const;
    BaseUIView* GetCurrentView(EUILayer topLayer = EUILayer::AlwaysOnTop) const;
    BaseUIView* GetCurrentViewInLayer(EUILayer layer) const;
    std::vector<BaseUIView*> GetOpenedViewsInLayer(EUILayer layer) const;
    std::vector<BaseUIView*> GetAllOpenedViews() const;
    std::vector<BaseUIView*> GetOpenedViewsWithIdentifier(const std::string& identifier) const;
    // Instances idle in the cache for an identifier (0 when it was never cached).
    int CachedCount(const std::string& identifier) const;

    // Input lock.
    void DisableInteract(const void* holder = nullptr);
    void EnableInteract(const void* holder = nullptr, bool force = false);
    // True while the input lock is engaged (true means locked).
    bool CanInteract() const;
    bool IsPointerOverUIObject() const;

    // System dialogs: through the installed handler when there is one; otherwise SDL's message box
    // in the window, and headless a log line and the answer of engine::SystemDialog's setting. The
    // callback runs with the answer.
    void OpenSystemPopupInfo(const std::string& title, const std::string& message, const std::string& ok,
                             std::function<void()> callback);
    void OpenSystemPopupConfirm(const std::string& title, const std::string& message, const std::string& yes,
                                const std::string& no, std::function<void(bool)> callback);
    static void SetSystemPopupHandler(std::function<void(SystemPopupRequest)> handler);

    engine::Canvas* RootCanvas() const { return _rootCanvas.get(); }
    void SetRootCanvas(engine::Canvas* canvas);
    engine::RectTransform* LayerContainer(EUILayer layer) const;
    const std::string& UIRootPath() const { return _uiRootPath; }
    void SetUIRootPath(std::string path) { _uiRootPath = std::move(path); }

    // Internal steps, public as the framework has them.
    bool TryCacheView(const std::string& identifier, bool forceCacheMultiple = false);
    engine::Task<bool> TryCacheViewAsync(std::string identifier, bool forceCacheMultiple = false);
    template <class T>
    T* OpenViewFromCached(const std::string& identifier, std::function<void(T*)> onOpened);

private:
    // The manager's own hold on the input lock for the time of a load.
    class InteractLock {
    public:
        InteractLock(engine::Ref<UIManager> manager, bool active)
            : manager_(std::move(manager)), active_(active) {
            if (active_ && manager_) manager_->DisableInteract(manager_.get());
        }
        InteractLock(const InteractLock&) = delete;
        InteractLock& operator=(const InteractLock&) = delete;
        ~InteractLock() { Release(); }
        void Release() {
            if (active_ && manager_) manager_->EnableInteract(manager_.get(), false);
            active_ = false;
        }

    private:
        engine::Ref<UIManager> manager_;
        bool active_;
    };

    using Stack = std::vector<engine::Ref<BaseUIView>>;
    Stack* FindStack(const std::string& identifier);
    const Stack* FindStack(const std::string& identifier) const;
    Stack& StackFor(const std::string& identifier);
    // Step 1 of caching: false when nothing should be loaded.
    bool PrepareCache(const std::string& identifier, bool forceCacheMultiple);
    // Steps 2 to 5 of caching.
    bool InstantiateIntoCache(const std::string& identifier);
    BaseUIView* PopCached(const std::string& identifier);
    // Steps 3 to 6 of an open from the cache.
    void ShowInstance(BaseUIView* view);
    std::vector<engine::Ref<BaseUIView>>& OpenList(EUILayer layer);
    const std::vector<engine::Ref<BaseUIView>>& OpenList(EUILayer layer) const;

    std::string _uiRootPath = "UI";
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Canvas> _rootCanvas;
    std::vector<std::pair<std::string, Stack>> _cachedView;  // in the order identifiers were first cached
    std::array<std::vector<engine::Ref<BaseUIView>>, 4> _openedView;
    std::array<engine::Ref<engine::RectTransform>, 4> _layerRectTfDict;
    float _nextCheckTime = 0;
    std::vector<const void*> _disableInteractRegisters;
    bool _hasFocus = true;
};

template <class T>
T* UIManager::Open(const std::string& identifier, std::function<void(T*)> onOpened) {
    TryCacheView(identifier, false);
    return OpenViewFromCached<T>(identifier, std::move(onOpened));
}

template <class T>
T* UIManager::OpenViewFromCached(const std::string& identifier, std::function<void(T*)> onOpened) {
    BaseUIView* view = PopCached(identifier);
    if (!view) return nullptr;
    T* typed = dynamic_cast<T*>(view);
    if (!typed) {
        // The instance goes back on its stack, so a later open with the right type still finds it.
        StackFor(identifier).emplace_back(view);
        engine::Log::Error("[UIManager] View \"" + identifier + "\" is not of the requested type");
        return nullptr;
    }
    engine::Ref<BaseUIView> keep(view);
    ShowInstance(view);
    if (onOpened && keep) onOpened(typed);
    if (keep && OnOpenedView.HasListeners()) OnOpenedView.Invoke(view);
    return keep ? typed : nullptr;
}

template <class T>
engine::Task<T*> UIManager::OpenAsync(std::string identifier, std::function<void(T*)> onOpened,
                                      bool controlInteract) {
    engine::Ref<UIManager> self(this);
    // Released after the load, and also when the routine is stopped before it ends (its host went
    // away), so the input never stays locked.
    InteractLock lock(self, controlInteract);
    bool loaded = co_await TryCacheViewAsync(identifier, false);
    (void)loaded;
    if (!self) co_return nullptr;
    lock.Release();
    co_return OpenViewFromCached<T>(identifier, std::move(onOpened));
}

}  // namespace molvane
