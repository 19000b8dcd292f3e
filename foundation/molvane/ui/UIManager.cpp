/*
 * Builds views from resources, keeps closed ones in a stack per identifier and open ones in a list
 * per layer. A view is instantiated into the cache, popped from it, shown and listed, and on
 * closing goes back to its stack or is destroyed. View hooks run in the middle of these steps and
 * may open, close or destroy views, so the code holds engine::Ref handles and tests them after
 * such calls. The same class blocks interaction through a canvas group, sends the back key to the
 * topmost view and shows system popups.
 */
#include "foundation/molvane/ui/UIManager.h"

#include <algorithm>

#include "engine/backend/SystemDialog.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/molvane/GameObjectExtension.h"
#include "foundation/molvane/RectTransformExtension.h"

namespace molvane {

namespace {
// A function-local static shared by the setter and ShowSystemPopup; it is empty until a handler is
// installed.
std::function<void(SystemPopupRequest)>& PopupHandler() {
    static std::function<void(SystemPopupRequest)> handler;
    return handler;
}
// Seconds that must pass after one handled key press before Update looks at the next.
constexpr float kBackKeyWindow = 0.15f;
}  // namespace

void UIManager::Awake() {
    SingletonMono<UIManager>::Awake();
    // An instance that is not the singleton stops here and builds no layer containers.
    if (I() != this) return;
    engine::GameObject* root = gameObject();
    if (!dynamic_cast<engine::RectTransform*>(transform())) root->AddComponent<engine::RectTransform>();
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (!canvas) canvas = root->AddComponent<engine::Canvas>();
    _rootCanvas = engine::Ref<engine::Canvas>(canvas);
    // Containers are created in enum order, which makes Background the first child and AlwaysOnTop
    // the last, in line with the drawing order.
    for (const auto& [layer, name] : EnumMembers<EUILayer>()) {
        engine::GameObject* container = engine::GameObject::Create(std::string(name), transform());
        auto* rt = container->AddComponent<engine::RectTransform>();
        container->AddComponent<engine::Canvas>();
        RectTransformExtension::StretchFullParent(rt);
        _layerRectTfDict[static_cast<size_t>(layer)] = engine::Ref<engine::RectTransform>(rt);
        _openedView[static_cast<size_t>(layer)].clear();
    }
    _canvasGroup = engine::Ref<engine::CanvasGroup>(root->AddComponent<engine::CanvasGroup>());
    // Runs after the loop, so that the new containers already stand under the root.
    GameObjectExtension::SetLayerRecursively(root, root->layer());
}

void UIManager::SetRootCanvas(engine::Canvas* canvas) {
    _rootCanvas = engine::Ref<engine::Canvas>(canvas);
}

engine::RectTransform* UIManager::LayerContainer(EUILayer layer) const {
    size_t i = static_cast<size_t>(layer);
    // A negative value becomes a huge size_t and fails the same check; InstantiateIntoCache then
    // uses the manager's own transform as parent.
    return i < _layerRectTfDict.size() ? _layerRectTfDict[i].get() : nullptr;
}

std::vector<engine::Ref<BaseUIView>>& UIManager::OpenList(EUILayer layer) {
    size_t i = static_cast<size_t>(layer);
    // A value outside the range falls back to the first list, so callers get a usable reference in
    // every case.
    return _openedView[i < _openedView.size() ? i : 0];
}

const std::vector<engine::Ref<BaseUIView>>& UIManager::OpenList(EUILayer layer) const {
    size_t i = static_cast<size_t>(layer);
    return _openedView[i < _openedView.size() ? i : 0];
}

UIManager::Stack* UIManager::FindStack(const std::string& identifier) {
    for (auto& [id, stack] : _cachedView)
        if (id == identifier) return &stack;
    return nullptr;
}

const UIManager::Stack* UIManager::FindStack(const std::string& identifier) const {
    for (const auto& [id, stack] : _cachedView)
        if (id == identifier) return &stack;
    return nullptr;
}

// Adds an empty stack for an unknown identifier, whereas FindStack leaves the cache as it is and
// returns null.
UIManager::Stack& UIManager::StackFor(const std::string& identifier) {
    if (Stack* s = FindStack(identifier)) return *s;
    _cachedView.emplace_back(identifier, Stack{});
    return _cachedView.back().second;
}

int UIManager::CachedCount(const std::string& identifier) const {
    const Stack* s = FindStack(identifier);
    if (!s) return 0;
    // Views destroyed while cached leave dead references behind until PrepareCache or PopCached
    // removes them, so the size alone would count too many.
    return static_cast<int>(
        std::count_if(s->begin(), s->end(), [](const auto& r) { return static_cast<bool>(r); }));
}

bool UIManager::PrepareCache(const std::string& identifier, bool forceCacheMultiple) {
    Stack& stack = StackFor(identifier);
    // Instances destroyed from outside are no longer in the cache.
    stack.erase(std::remove_if(stack.begin(), stack.end(), [](const auto& r) { return !r; }), stack.end());
    // One waiting instance is enough unless the caller asks for more: with one cached, the answer
    // is true only when forceCacheMultiple is set.
    return stack.empty() || forceCacheMultiple;
}

bool UIManager::InstantiateIntoCache(const std::string& identifier) {
    std::string path = _uiRootPath + "/" + identifier;
    // The template is built under an inactive holder, so none of its hooks run before it stands in
    // its layer: moving it into the layer's container runs its creation and enable hooks there.
    engine::GameObject* holder = engine::GameObject::Create("[UIManager] Building " + identifier);
    holder->SetActive(false);
    // The reference lets dropHolder run without destroying a holder that is already gone.
    engine::Ref<engine::GameObject> holderRef(holder);
    auto dropHolder = [&holderRef] {
        if (holderRef) engine::DestroyImmediate(holderRef.get());
    };
    engine::GameObject* instance = nullptr;
    try {
        instance = engine::Resources::Instantiate(path, holder->transform());
    } catch (const std::exception& e) {
        engine::Log::Error("[UIManager] Building the view \"" + path + "\" failed: " + e.what());
        // On each failure path a built instance is still under the holder and goes away with it.
        dropHolder();
        return false;
    }
    if (!instance) {
        dropHolder();
        return false;
    }
    auto* view = instance->GetComponent<BaseUIView>();
    if (!view) {
        engine::Log::Error("[UIManager] The resource \"" + path + "\" is not a view");
        dropHolder();
        return false;
    }
    // From here on hooks of the view can run and may destroy it; the tests of this reference guard
    // each later use.
    engine::Ref<BaseUIView> keep(view);
    engine::RectTransform* container = LayerContainer(view->UILayer());
    instance->transform()->SetParent(container ? static_cast<engine::Transform*>(container) : transform(),
                                     false);
    // Must follow the change of parent, or the instance would be destroyed together with the
    // holder.
    dropHolder();
    if (!keep) return false;
    view->SetIdentifier(identifier);
    // Cached views are kept inactive; ShowInstance activates them.
    instance->SetActive(false);
    if (!keep) return false;
    StackFor(identifier).push_back(keep);
    return true;
}

bool UIManager::TryCacheView(const std::string& identifier, bool forceCacheMultiple) {
    // False covers two cases, an instance already waiting in the cache and a failed build; true
    // means that a new instance was added.
    if (!PrepareCache(identifier, forceCacheMultiple)) return false;
    return InstantiateIntoCache(identifier);
}

// The identifier is taken by value because the coroutine still needs it after the wait, when a
// caller's string may be gone.
engine::Task<bool> UIManager::TryCacheViewAsync(std::string identifier, bool forceCacheMultiple) {
    engine::Ref<UIManager> self(this);
    if (!PrepareCache(identifier, forceCacheMultiple)) co_return false;
    co_await engine::NextFrame();
    // The manager may have been destroyed during the wait, and the next call uses its members.
    if (!self) co_return false;
    co_return InstantiateIntoCache(identifier);
}

engine::Task<BaseUIView*> UIManager::OpenAsync(std::string identifier,
                                               std::function<void(BaseUIView*)> onOpened,
                                               bool controlInteract) {
    BaseUIView* view =
        co_await OpenAsync<BaseUIView>(std::move(identifier), std::move(onOpened), controlInteract);
    co_return view;
}

BaseUIView* UIManager::PopCached(const std::string& identifier) {
    Stack* stack = FindStack(identifier);
    while (stack && !stack->empty()) {
        // The view cached last comes out first, and references to destroyed views are discarded on
        // the way. The returned view is in neither the cache nor an open list until ShowInstance
        // lists it.
        engine::Ref<BaseUIView> top = stack->back();
        stack->pop_back();
        if (top) return top.get();
    }
    return nullptr;
}

void UIManager::ShowInstance(BaseUIView* view) {
    engine::Ref<BaseUIView> keep(view);
    // Opening a menu view first closes the open popups into the cache. Their OnClose hooks are the
    // reason for the test that follows.
    if (view->UILayer() == EUILayer::Menu && IsPopupShown()) CloseAllInLayer(EUILayer::Popup, false, nullptr);
    if (!keep) return;
    view->gameObject()->SetActive(true);
    if (!keep) return;
    // The last sibling is drawn over the others, so the newest view covers the older ones in its
    // container.
    view->transform()->SetAsLastSibling();
    // A view whose OnOpen throws is logged and still listed as open. Until OnOpen returns the view
    // is not listed, so closing it from inside the hook finds no entry and returns false.
    try {
        view->OnOpen();
    } catch (const std::exception& e) {
        engine::Log::Error("[UIManager] OnOpen of \"" + view->Identifier() + "\" failed: " + e.what());
    }
    if (!keep) return;
    OpenList(view->UILayer()).emplace_back(view);
}

bool UIManager::Close(BaseUIView* view, bool destroy) {
    if (!view) return false;
    auto& list = OpenList(view->UILayer());
    if (list.empty()) return false;
    auto it = std::find_if(list.begin(), list.end(), [view](const auto& r) { return r.get() == view; });
    // Only listed views can be closed: a second call for a view that is already closed returns
    // false and runs no hook.
    if (it == list.end()) return false;
    engine::Ref<BaseUIView> keep(view);
    try {
        // The view is still listed while its hook runs, so an OnClose that closes its own view
        // would enter this method again.
        view->OnClose();
    } catch (const std::exception& e) {
        engine::Log::Error("[UIManager] OnClose of \"" + view->Identifier() + "\" failed: " + e.what());
    }
    // OnClose may have opened or closed other views: find the entry again.
    auto& after = OpenList(view->UILayer());
    // Takes out references to destroyed views of this layer in the same pass.
    after.erase(
        std::remove_if(after.begin(), after.end(), [view](const auto& r) { return !r || r.get() == view; }),
        after.end());
    // OnClose may have destroyed the view itself; it still counts as closed, but there is nothing
    // left to cache and listeners are not told.
    if (!keep) return true;
    if (destroy) {
        engine::Destroy(view->gameObject());
    } else {
        view->gameObject()->SetActive(false);
        // Deactivating runs hooks too, so the reference is tested again before the view goes on
        // top of its stack, where PopCached takes it next.
        if (keep) StackFor(view->Identifier()).push_back(keep);
    }
    if (OnClosedView.HasListeners()) OnClosedView.Invoke(view);
    return true;
}

// With several open views of this identifier only the first found is closed, searching from
// Background upwards and the oldest in each layer first.
bool UIManager::Close(const std::string& identifier, bool destroy) {
    BaseUIView* view = nullptr;
    if (!IsSpecificViewShown(identifier, view)) return false;
    Close(view, destroy);
    return true;
}

void UIManager::CloseCurrentInLayer(EUILayer layer, bool destroy) {
    if (BaseUIView* v = GetCurrentViewInLayer(layer)) Close(v, destroy);
}

void UIManager::CloseAllInLayer(EUILayer layer, bool destroy, const std::vector<BaseUIView*>* ignoreList) {
    // The loop runs over a copy of the list because Close erases from the live one.
    for (BaseUIView* v : GetOpenedViewsInLayer(layer)) {
        // A null or an empty ignore list spares no view.
        if (ignoreList && !ignoreList->empty() &&
            std::find(ignoreList->begin(), ignoreList->end(), v) != ignoreList->end())
            continue;
        Close(v, destroy);
    }
}

void UIManager::CloseAll(const std::string& identifier, bool destroy,
                         const std::vector<BaseUIView*>* ignoreList) {
    for (BaseUIView* v : GetOpenedViewsWithIdentifier(identifier)) {
        if (ignoreList && !ignoreList->empty() &&
            std::find(ignoreList->begin(), ignoreList->end(), v) != ignoreList->end())
            continue;
        Close(v, destroy);
    }
}

void UIManager::DestroyAllViewCanDestroy(bool includeOpened, bool includeCached) {
    if (includeOpened) {
        // Collected first and held by reference, since the OnClose of one view may destroy another
        // that is still waiting here.
        std::vector<engine::Ref<BaseUIView>> doomed;
        for (BaseUIView* v : GetAllOpenedViews())
            if (v->CanDestroy()) doomed.emplace_back(v);
        // Closing with destroy keeps these views out of the cache handled below.
        for (auto& r : doomed)
            if (r) Close(r.get(), true);
    }
    if (includeCached) {
        std::vector<engine::Ref<BaseUIView>> taken;
        for (auto& [id, stack] : _cachedView) {
            // The top instance decides for its whole stack: with three cached and the top one
            // destroyable, all three are taken.
            if (stack.empty() || !stack.back() || !stack.back()->CanDestroy()) continue;
            taken.insert(taken.end(), stack.begin(), stack.end());
            stack.clear();
        }
        // Destroying waits until the loop over the cache has ended, so hooks that touch the cache
        // cannot disturb it.
        for (auto& r : taken)
            if (r) engine::Destroy(r->gameObject());
    }
}

bool UIManager::IsSpecificViewShown(const std::string& identifier, BaseUIView*& view) const {
    for (const auto& layer : EnumMembers<EUILayer>())
        for (const auto& r : OpenList(layer.value))
            if (r && r->Identifier() == identifier) {
                view = r.get();
                return true;
            }
    view = nullptr;
    return false;
}

bool UIManager::IsPopupShown() const {
    for (const auto& r : OpenList(EUILayer::Popup))
        if (r) return true;
    return false;
}

BaseUIView* UIManager::GetCurrentViewInLayer(EUILayer layer) const {
    const auto& list = OpenList(layer);
    // Views are appended when opened, so the search from the back finds the newest live one.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

BaseUIView* UIManager::GetCurrentView(EUILayer topLayer) const {
    // Starting at Popup, the search tries Popup, Menu and Background in turn and leaves
    // AlwaysOnTop out.
    for (int l = static_cast<int>(topLayer); l >= 0; --l)
        if (BaseUIView* v = GetCurrentViewInLayer(static_cast<EUILayer>(l))) return v;
    return nullptr;
}

std::vector<BaseUIView*> UIManager::GetOpenedViewsInLayer(EUILayer layer) const {
    std::vector<BaseUIView*> out;
    for (const auto& r : OpenList(layer))
        if (r) out.push_back(r.get());
    return out;
}

std::vector<BaseUIView*> UIManager::GetAllOpenedViews() const {
    std::vector<BaseUIView*> out;
    for (const auto& layer : EnumMembers<EUILayer>()) {
        auto part = GetOpenedViewsInLayer(layer.value);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

std::vector<BaseUIView*> UIManager::GetOpenedViewsWithIdentifier(const std::string& identifier) const {
    std::vector<BaseUIView*> out;
    for (BaseUIView* v : GetAllOpenedViews())
        if (v->Identifier() == identifier) out.push_back(v);
    return out;
}

void UIManager::DisableInteract(const void* holder) {
    // Each call adds an entry, even for a holder already registered, so disabling twice needs
    // enabling twice. A null holder disables without an entry, and the next EnableInteract that
    // finds no entries lifts it.
    if (holder) _disableInteractRegisters.push_back(holder);
    if (engine::CanvasGroup* g = _canvasGroup.get()) g->SetInteractable(false);
}

void UIManager::EnableInteract(const void* holder, bool force) {
    if (force) {
        _disableInteractRegisters.clear();
    } else if (holder) {
        auto it = std::find(_disableInteractRegisters.begin(), _disableInteractRegisters.end(), holder);
        // Removes one entry of this holder; after two DisableInteract calls one remains and the
        // group stays disabled.
        if (it != _disableInteractRegisters.end()) _disableInteractRegisters.erase(it);
    }
    if (_disableInteractRegisters.empty())
        if (engine::CanvasGroup* g = _canvasGroup.get()) g->SetInteractable(true);
}

bool UIManager::CanInteract() const {
    const engine::CanvasGroup* g = _canvasGroup.get();
    return g && !g->interactable();
}

bool UIManager::IsPointerOverUIObject() const {
    if (engine::EventSystem* es = engine::EventSystem::current())
        if (es->IsPointerOverGameObject()) return true;
    // Second test, used when the event system is absent or reports nothing: a raycast over all UI
    // at the mouse position.
    return !engine::EventSystem::RaycastAllUI(engine::Vector2(engine::Input::mousePosition())).empty();
}

void UIManager::Update() {
    if (CanInteract() || !_hasFocus || !engine::Input::anyKeyDown()) return;
    float now = engine::Time::realtimeSinceStartup();
    if (!(_nextCheckTime < now)) return;
    // Any key starts the window, not just Escape: after a press at 10.0 the next one is considered
    // once the clock has passed 10.15.
    _nextCheckTime = now + kBackKeyWindow;
    // Only the topmost open view gets the back key; views beneath it are not asked.
    BaseUIView* view = GetCurrentView(EUILayer::AlwaysOnTop);
    if (view && engine::Input::GetKeyDown(engine::KeyCode::Escape)) view->HandleOnKeyBack();
}

void UIManager::SetSystemPopupHandler(std::function<void(SystemPopupRequest)> handler) {
    // An empty function brings back the system dialog.
    PopupHandler() = std::move(handler);
}

namespace {
// The installed handler when there is one (a platform's own dialog, a test); otherwise the system
// dialog: a message box in the window, the headless setting's answer without one.
void ShowSystemPopup(SystemPopupRequest request) {
    if (PopupHandler()) {
        // The handler takes over the whole request, including the duty to call its answer.
        PopupHandler()(std::move(request));
        return;
    }
    const std::optional<int> pressed =
        engine::SystemDialog::Show(request.title, request.message, request.buttons);
    // Without a pressed button the answer is not called, so callers must not count on their
    // callback running.
    if (pressed && request.answer) request.answer(*pressed);
}
}  // namespace

void UIManager::OpenSystemPopupInfo(const std::string& title, const std::string& message,
                                    const std::string& ok, std::function<void()> callback) {
    // With a single button the index carries no information and is ignored.
    ShowSystemPopup({title, message, {ok}, [callback](int) {
                         if (callback) callback();
                     }});
}

void UIManager::OpenSystemPopupConfirm(const std::string& title, const std::string& message,
                                       const std::string& yes, const std::string& no,
                                       std::function<void(bool)> callback) {
    // The buttons are passed as yes, no, so index 0 means yes; changing their order would swap the
    // answers.
    ShowSystemPopup({title, message, {yes, no}, [callback](int button) {
                         if (callback) callback(button == 0);
                     }});
}

}  // namespace molvane
