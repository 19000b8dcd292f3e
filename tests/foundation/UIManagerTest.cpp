/*
 * Drives a UIManager without a window and checks how views are created, cached, opened, closed and
 * offered input. Registrars at namespace scope supply small templates under "UI/" paths, and Open
 * takes the same path without that prefix. Views write their hooks into one log, which tests empty
 * and compare to check order. Time moves when a test calls Frame, so destruction, key input and
 * async loads are observed after stepping. Throughout these tests CanInteract() returns true while
 * someone holds the input lock and false when nobody does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/backend/SystemDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/molvane/ui/UIManager.h"

using namespace engine;
using molvane::BaseUIView;
using molvane::EUILayer;
using molvane::UIManager;

namespace {

// Global because the views are built by template lambdas that cannot reach the fixture. While it
// is null, hooks are not recorded.
std::vector<std::string>* gLog = nullptr;

// A view that writes its hooks into the test's log as "<identifier>.<hook>".
class RecordingView : public BaseUIView {
public:
    void Awake() override {
        Note("Awake");
        // Taken inside the hook, because a later move to the right layer would hide that the view
        // was built somewhere else.
        parentInAwake = transform()->parent();
    }
    void OnEnable() override {
        Note("OnEnable");
        // Keeps the parent of the first enable; a first open enables the view twice, and the
        // second must not overwrite it.
        if (!parentInFirstEnable) parentInFirstEnable = transform()->parent();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnOpen() override {
        Note("OnOpen");
        // Asked from within the hook to catch what the manager reports before Open has finished.
        topDuringOpen = UIManager::I()->GetCurrentView(EUILayer::AlwaysOnTop);
    }
    void OnClose() override { Note("OnClose"); }
    // Counts and does nothing else, so the view stays open and can be offered the key again in a
    // later step.
    void HandleOnKeyBack() override { ++backKeys; }
    BaseUIView* topDuringOpen = nullptr;
    Transform* parentInAwake = nullptr;
    Transform* parentInFirstEnable = nullptr;
    int backKeys = 0;

private:
    void Note(const std::string& hook) {
        // Before the manager assigns an identifier the object's name is used. The prefix therefore
        // shows the stage: "RewardPopup.Awake" comes before the assignment,
        // "Popup/RewardPopup.OnDisable" after it.
        if (gLog) gLog->push_back((Identifier().empty() ? gameObject()->name() : Identifier()) + "." + hook);
    }
};

// Shares the base with RecordingView but is not related to it otherwise, so asking for it on a
// template that holds a RecordingView is a type mismatch.
class OtherView : public BaseUIView {};

// Anchors from 0 to 1 with a zero size delta make the view fill its parent, so its Image lies
// under any point inside the layer. The raycast test depends on that.
GameObject* BuildView(Transform* parent, const std::string& name, EUILayer layer) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    g->AddComponent<Image>();
    g->AddComponent<RecordingView>()->SetUILayer(layer);
    return g;
}

// The path is "UI/" plus the identifier: "UI/Menu/HomeMenu" is opened as "Menu/HomeMenu". The last
// path segment is also the object name that shows up in early log lines.
const PrefabRegistrar kMenu("UI/Menu/HomeMenu",
                            [](Transform* p) { return BuildView(p, "HomeMenu", EUILayer::Menu); });
const PrefabRegistrar kSecondMenu("UI/Menu/GameplayMenu",
                                  [](Transform* p) { return BuildView(p, "GameplayMenu", EUILayer::Menu); });
const PrefabRegistrar kReward("UI/Popup/RewardPopup",
                              [](Transform* p) { return BuildView(p, "RewardPopup", EUILayer::Popup); });
const PrefabRegistrar kNotice("UI/Popup/NoticePopup",
                              [](Transform* p) { return BuildView(p, "NoticePopup", EUILayer::Popup); });
const PrefabRegistrar kLoading("UI/LoadingUI",
                               [](Transform* p) { return BuildView(p, "LoadingUI", EUILayer::AlwaysOnTop); });
// Builds an object without a view component, for the case where a template loads but cannot be
// opened.
const PrefabRegistrar kNotAView("UI/Popup/NotAView",
                                [](Transform* p) { return GameObject::Create("Plain", p); });

// Sets up one manager and one event system per test. The members are ready before the constructor
// body runs, so the application already exists when the first object is created.
class UIManagerTest : public ::testing::Test {
protected:
    UIManagerTest() {
        gLog = &log;
        GameObject* root = GameObject::Create("UIManager");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        manager = root->AddComponent<UIManager>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    // Runs before the members are destroyed, so hooks fired while the application shuts down find
    // a null pointer and write nothing.
    ~UIManagerTest() override { gLog = nullptr; }

    RecordingView* Open(const std::string& id) { return manager->Open<RecordingView>(id); }
    // Returns the lines so far and leaves the log empty, so the next comparison sees just what
    // happened since. Calls that ignore the result use it to drop setup lines.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    // Destroyed objects, injected input and loads are handled in a step, so a test must call this
    // before it checks their effect.
    void Frame(float dt = 1.0f / 60.0f) { app.Step(dt); }

    std::vector<std::string> log;
    Application app;
    UIManager* manager = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(UIManagerTest, BuildsFourLayerContainersInOrder) {
    ASSERT_EQ(UIManager::I(), manager);
    Transform* root = manager->transform();
    ASSERT_EQ(root->childCount(), 4);
    // Child index and enum value must agree: Background is 0 and AlwaysOnTop is 3. The cast below
    // relies on that order.
    const char* names[] = {"Background", "Menu", "Popup", "AlwaysOnTop"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(root->GetChild(i)->gameObject()->name(), names[i]);
        EXPECT_NE(root->GetChild(i)->GetComponent<Canvas>(), nullptr);
        EXPECT_EQ(root->GetChild(i), manager->LayerContainer(static_cast<EUILayer>(i)));
    }
    EXPECT_FALSE(manager->CanInteract()) << "input starts free";
}

TEST_F(UIManagerTest, OpensEachViewIntoItsTemplatesLayer) {
    struct Case {
        const char* id;
        EUILayer layer;
    } cases[] = {{"Menu/HomeMenu", EUILayer::Menu},
                 {"Popup/RewardPopup", EUILayer::Popup},
                 {"LoadingUI", EUILayer::AlwaysOnTop}};
    // The cases run from the lowest layer up and leave their views open. A menu opened after the
    // popup would close it and break the checks after the loop.
    for (const auto& c : cases) {
        RecordingView* v = Open(c.id);
        ASSERT_NE(v, nullptr) << c.id;
        EXPECT_EQ(v->Identifier(), c.id);
        EXPECT_EQ(v->transform()->parent(), manager->LayerContainer(c.layer)) << c.id;
        EXPECT_EQ(manager->GetCurrentViewInLayer(c.layer), v) << c.id;
        EXPECT_TRUE(v->gameObject()->activeInHierarchy());
    }
    // Without an argument the highest layer that has a view wins, here the one with LoadingUI.
    EXPECT_EQ(manager->GetCurrentView(), manager->GetCurrentViewInLayer(EUILayer::AlwaysOnTop));
    EXPECT_EQ(manager->GetCurrentView(EUILayer::Menu)->Identifier(), "Menu/HomeMenu");
    EXPECT_TRUE(manager->IsPopupShown());
}

TEST_F(UIManagerTest, AViewIsBuiltInItsLayer) {
    const std::pair<const char*, EUILayer> cases[] = {{"Menu/HomeMenu", EUILayer::Menu},
                                                      {"Popup/RewardPopup", EUILayer::Popup},
                                                      {"LoadingUI", EUILayer::AlwaysOnTop}};
    for (const auto& [id, layer] : cases) {
        RecordingView* v = Open(id);
        ASSERT_NE(v, nullptr) << id;
        EXPECT_EQ(v->parentInAwake, manager->LayerContainer(layer)) << id << ": creation hook";
        EXPECT_EQ(v->parentInFirstEnable, manager->LayerContainer(layer)) << id << ": enable hook";
    }
    EXPECT_EQ(manager->transform()->childCount(), 4) << "nothing is left beside the layers";
    // The string is the name a temporary parent object would have in the scene.
    EXPECT_EQ(app.scene().Find("[UIManager] Building LoadingUI"), nullptr) << "no holder stays behind";
}

TEST_F(UIManagerTest, FirstOpenCreatesCachesAndThenOpensTheInstance) {
    RecordingView* v = Open("Popup/RewardPopup");
    ASSERT_NE(v, nullptr);
    // The first two lines carry the object name because the identifier is not set yet. OnDisable
    // is the fresh instance going into the cache; the second OnEnable and OnOpen are that same
    // instance being taken out and opened.
    EXPECT_EQ(Take(), (Lines{"RewardPopup.Awake", "RewardPopup.OnEnable", "Popup/RewardPopup.OnDisable",
                             "Popup/RewardPopup.OnEnable", "Popup/RewardPopup.OnOpen"}));
    EXPECT_EQ(v->topDuringOpen, nullptr) << "a view is not yet the current view during its own OnOpen";
}

TEST_F(UIManagerTest, ClosedViewsAreReusedLastInFirstOut) {
    RecordingView* a = Open("Popup/RewardPopup");
    RecordingView* b = Open("Popup/RewardPopup");
    ASSERT_NE(a, b) << "an identifier whose instance is open gets another one";
    // The list is in opening order, oldest first.
    EXPECT_EQ(manager->GetOpenedViewsInLayer(EUILayer::Popup), (std::vector<BaseUIView*>{a, b}));
    EXPECT_TRUE(manager->Close(a));
    EXPECT_TRUE(manager->Close(b));
    EXPECT_EQ(manager->CachedCount("Popup/RewardPopup"), 2);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // a was closed before b, so the stack holds a, then b on top. The two opens pop b and then a,
    // which empties it.
    EXPECT_EQ(Open("Popup/RewardPopup"), b) << "the one closed last comes back first";
    EXPECT_EQ(Open("Popup/RewardPopup"), a);
    EXPECT_EQ(manager->CachedCount("Popup/RewardPopup"), 0);
}

TEST_F(UIManagerTest, ClosingTwiceOrByIdentifierClosesOnce) {
    RecordingView* first = Open("Popup/NoticePopup");
    RecordingView* second = Open("Popup/NoticePopup");
    Take();
    // With two open instances of one identifier, closing by identifier takes the older one.
    EXPECT_TRUE(manager->Close("Popup/NoticePopup"));
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "the one opened first";
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_FALSE(manager->Close(first)) << "already closed";
    EXPECT_EQ(manager->CachedCount("Popup/NoticePopup"), 1) << "never cached twice";
    // One pair of lines for two close calls on the first view: the refused call runs no hooks.
    EXPECT_EQ(Take(), (Lines{"Popup/NoticePopup.OnClose", "Popup/NoticePopup.OnDisable"}));
    EXPECT_FALSE(manager->Close("Menu/HomeMenu")) << "nothing open with that identifier";
}

TEST_F(UIManagerTest, OpeningAMenuClosesEveryPopupFirst) {
    // Opened along with the popups to show that the sweep is limited to the popup layer.
    Open("LoadingUI");
    Open("Popup/RewardPopup");
    Open("Popup/NoticePopup");
    Take();
    RecordingView* menu = Open("Menu/HomeMenu");
    ASSERT_NE(menu, nullptr);
    Lines lines = Take();
    // Gives the position of a line, or the length of the log if it is missing. A missing OnClose
    // thus gets the largest value and cannot pass as earlier than another line.
    auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    EXPECT_LT(at("Popup/RewardPopup.OnClose"), at("Menu/HomeMenu.OnOpen"));
    EXPECT_LT(at("Popup/NoticePopup.OnClose"), at("Menu/HomeMenu.OnOpen"));
    EXPECT_LT(at("Popup/RewardPopup.OnClose"), at("Popup/NoticePopup.OnClose")) << "oldest first";
    EXPECT_FALSE(manager->IsPopupShown());
    EXPECT_EQ(manager->CachedCount("Popup/RewardPopup"), 1);
    EXPECT_TRUE(manager->IsSpecificViewShown("LoadingUI")) << "AlwaysOnTop stays";
}

TEST_F(UIManagerTest, CloseSelfClosesThroughTheManagerAndRaisesOnClosedView) {
    RecordingView* popup = Open("Popup/RewardPopup");
    std::vector<BaseUIView*> closed;
    // The event is static and outlives the test, while the callback refers to local variables. The
    // token has to be removed before the function returns.
    auto token = UIManager::OnClosedView.Add([&](BaseUIView* v) {
        closed.push_back(v);
        // A view closed with destruction is not returned to the cache, so its active state is
        // checked just for those that are not pending destruction.
        const bool cached = !v->gameObject()->IsPendingDestroy();
        EXPECT_FALSE(cached && v->gameObject()->activeSelf())
            << "raised after the view went back to the cache";
    });
    Take();
    popup->CloseSelf();
    EXPECT_EQ(closed, (std::vector<BaseUIView*>{popup}));
    EXPECT_EQ(Take(), (Lines{"Popup/RewardPopup.OnClose", "Popup/RewardPopup.OnDisable"}));
    EXPECT_EQ(manager->CachedCount("Popup/RewardPopup"), 1);
    popup->CloseSelf();
    EXPECT_EQ(closed.size(), 1u) << "a closed view closes once";

    // Reuses the cached popup, which is why the cached count is 0 again after the destruction. The
    // Ref turns empty once the object is gone, so it can be tested where a plain pointer could
    // not.
    Ref<RecordingView> gone(Open("Popup/RewardPopup"));
    gone->CloseSelf(true);
    Frame();
    EXPECT_FALSE(gone) << "closed with destruction";
    EXPECT_EQ(closed.size(), 2u);
    EXPECT_EQ(manager->CachedCount("Popup/RewardPopup"), 0);
    UIManager::OnClosedView.Remove(token);
}

TEST_F(UIManagerTest, CloseCurrentInLayerClosesTheLastOpened) {
    RecordingView* first = Open("Popup/RewardPopup");
    RecordingView* second = Open("Popup/NoticePopup");
    RecordingView* menu = Open("Menu/HomeMenu");  // closes the popups
    ASSERT_FALSE(manager->IsPopupShown());
    // Opened again because the menu closed the first pair. From here the popup layer holds first,
    // then second.
    first = Open("Popup/RewardPopup");
    second = Open("Popup/NoticePopup");
    manager->CloseCurrentInLayer(EUILayer::Popup);
    EXPECT_EQ(manager->GetOpenedViewsInLayer(EUILayer::Popup), (std::vector<BaseUIView*>{first}));
    EXPECT_FALSE(second->gameObject()->activeSelf());
    manager->CloseCurrentInLayer(EUILayer::AlwaysOnTop);  // an empty layer: nothing happens
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    manager->CloseCurrentInLayer(EUILayer::Popup);
    // The previous call closed the last popup, so this one meets an empty layer and must leave the
    // menu alone.
    manager->CloseCurrentInLayer(EUILayer::Popup);
    EXPECT_FALSE(manager->IsPopupShown());
    EXPECT_EQ(manager->GetCurrentView(), menu);
}

TEST_F(UIManagerTest, CloseAllClosesEveryViewOfOneIdentifier) {
    RecordingView* a = Open("Popup/NoticePopup");
    RecordingView* b = Open("Popup/NoticePopup");
    RecordingView* c = Open("Popup/NoticePopup");
    RecordingView* reward = Open("Popup/RewardPopup");
    // Spares b out of a, b and c. The reward popup is untouched because its identifier differs,
    // and the two survivors keep their opening order.
    std::vector<BaseUIView*> keep{b};
    manager->CloseAll("Popup/NoticePopup", false, &keep);
    EXPECT_EQ(manager->GetOpenedViewsInLayer(EUILayer::Popup), (std::vector<BaseUIView*>{b, reward}));
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(c->gameObject()->activeSelf());
    std::vector<BaseUIView*> none;
    manager->CloseAll("Popup/NoticePopup", false, &none);  // an empty ignore list spares nothing
    EXPECT_EQ(manager->GetOpenedViewsWithIdentifier("Popup/NoticePopup").size(), 0u);
    // a and c were cached by the first call and b by the second, which makes 3.
    EXPECT_EQ(manager->CachedCount("Popup/NoticePopup"), 3);
    Ref<RecordingView> r(reward);
    manager->CloseAll("Popup/RewardPopup", true);
    // Destruction takes effect during the step; the Ref is checked after it.
    Frame();
    EXPECT_FALSE(r);
    EXPECT_EQ(manager->GetAllOpenedViews().size(), 0u);
}

TEST_F(UIManagerTest, CloseAllInLayerSparesTheIgnoredViews) {
    RecordingView* home = Open("Menu/HomeMenu");
    RecordingView* game = Open("Menu/GameplayMenu");
    std::vector<BaseUIView*> keep{game};
    manager->CloseAllInLayer(EUILayer::Menu, false, &keep);
    EXPECT_EQ(manager->GetOpenedViewsInLayer(EUILayer::Menu), (std::vector<BaseUIView*>{game}));
    EXPECT_FALSE(home->gameObject()->activeSelf());
}

TEST_F(UIManagerTest, OpenWithTheWrongTypeKeepsTheInstanceCached) {
    LogCapture capture;
    // The instance is created before its type is checked, so a mismatch must put it back rather
    // than lose it.
    EXPECT_EQ(manager->Open<OtherView>("Popup/RewardPopup"), nullptr);
    EXPECT_TRUE(capture.Contains("[UIManager]"));
    EXPECT_EQ(manager->CachedCount("Popup/RewardPopup"), 1) << "the instance is back on its stack";
    // Drops the lines from the failed attempt. In the next comparison a missing Awake line proves
    // that the cached instance was used.
    Take();
    RecordingView* v = Open("Popup/RewardPopup");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(manager->CachedCount("Popup/RewardPopup"), 0);
    EXPECT_EQ(Take(), (Lines{"Popup/RewardPopup.OnEnable", "Popup/RewardPopup.OnOpen"}))
        << "no second instance";
}

TEST_F(UIManagerTest, MissingTemplateOrNonViewOpensNothing) {
    LogCapture capture;
    int opened = 0;
    auto token = UIManager::OnOpenedView.Add([&](BaseUIView*) { ++opened; });
    // Two different failures: the first identifier has no template, the second has one without a
    // view. Neither may raise the opened event or leave anything in the list.
    EXPECT_EQ(manager->Open("Popup/DoesNotExist"), nullptr);
    EXPECT_EQ(manager->Open("Popup/NotAView"), nullptr);
    EXPECT_TRUE(capture.Contains("is not a view"));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(manager->GetAllOpenedViews().size(), 0u);
    Open("Popup/RewardPopup");
    EXPECT_EQ(opened, 1);
    // The callback refers to the local counter, so it must not stay subscribed after this test.
    UIManager::OnOpenedView.Remove(token);
}

TEST_F(UIManagerTest, InputLockCountsItsHolders) {
    // The addresses serve as holder keys; the values are not read.
    int a = 0, b = 0;
    // Holds are counted per holder: a has 2 and b has 1. After one release by each, a has 1 left
    // and the lock stays. A further release by b is ignored and does not eat into a's count; the
    // next release by a frees the input.
    manager->DisableInteract(&a);
    manager->DisableInteract(&a);
    manager->DisableInteract(&b);
    EXPECT_TRUE(manager->CanInteract());
    manager->EnableInteract(&a);
    manager->EnableInteract(&b);
    EXPECT_TRUE(manager->CanInteract()) << "a still holds it once";
    manager->EnableInteract(&b);
    EXPECT_TRUE(manager->CanInteract()) << "a holder that does not hold it changes nothing";
    manager->EnableInteract(&a);
    EXPECT_FALSE(manager->CanInteract());
    manager->DisableInteract(&a);
    // Force needs no holder: it clears the hold a has just taken even though null is passed.
    manager->EnableInteract(nullptr, true);
    EXPECT_FALSE(manager->CanInteract()) << "force releases at once";
}

TEST_F(UIManagerTest, LockedViewsTakeTouchesButActOnNothing) {
    Open("Popup/RewardPopup");
    manager->DisableInteract(this);
    // The popup fills its layer, so this point lies on it.
    Input::InjectPointerMove({540, 960});
    Frame();
    EXPECT_TRUE(manager->IsPointerOverUIObject()) << "the board below stays covered";
    auto hit = EventSystem::RaycastUI({540, 960});
    // The ray must still hit while locked. If locked views let it through, the touch would reach
    // what lies beneath them.
    ASSERT_TRUE(hit.has_value());
    EXPECT_FALSE(hit->interactable);
    manager->EnableInteract(this);
    EXPECT_TRUE(EventSystem::RaycastUI({540, 960})->interactable);
}

// One frame of the back key test. The advances add up, so the time of a step is the sum of all
// advances up to it.
struct BackKeyStep {
    float advance;      // real seconds before this frame
    KeyCode key;        // pressed in this frame (None: no key)
    bool locked;        // input lock engaged during the frame
    int expectedBacks;  // total offers so far
};

TEST_F(UIManagerTest, BackKeyIsOfferedAtMostEveryWindowAndOnlyWhileInputIsFree) {
    RecordingView* popup = Open("Popup/RewardPopup");
    // The Space at 10.00 s starts a window that ends at 10.15 s. The Escape at 10.10 s falls
    // inside it and does not start a new one; if it did, the window would last until 10.25 s and
    // the Escape at 10.20 s would be refused too.
    const BackKeyStep steps[] = {
        {10.00f, KeyCode::Space, false, 0},  // any key opens the 0.15 s window
        {0.10f, KeyCode::Escape, false, 0},  // 10.10 s: inside the window
        {0.10f, KeyCode::Escape, false, 1},  // 10.20 s: offered
        {0.30f, KeyCode::Escape, true, 1},   // locked: not offered
        {0.30f, KeyCode::Escape, false, 2},  // free again
        {0.30f, KeyCode::None, false, 2},    // no key
    };
    for (const auto& s : steps) {
        // Taken before the step and released after it, so the lock covers exactly this frame.
        if (s.locked) manager->DisableInteract(this);
        if (s.key != KeyCode::None) Input::InjectKeyDown(s.key);
        Frame(s.advance);
        // Releases the key so that the next injection of the same key counts as a new press.
        if (s.key != KeyCode::None) Input::InjectKeyUp(s.key);
        if (s.locked) manager->EnableInteract(this);
        EXPECT_EQ(popup->backKeys, s.expectedBacks) << "at " << Time::realtimeSinceStartup();
    }
}

TEST_F(UIManagerTest, BackKeyGoesToTheTopViewOfTheHighestLayer) {
    RecordingView* menu = Open("Menu/HomeMenu");
    RecordingView* popup = Open("Popup/RewardPopup");
    Input::InjectKeyDown(KeyCode::Escape);
    // One second is well beyond the 0.15 s window.
    Frame(1);
    EXPECT_EQ(popup->backKeys, 1);
    EXPECT_EQ(menu->backKeys, 0);
}

TEST_F(UIManagerTest, BackKeyIsNotOfferedWhileTheWindowHasNoFocus) {
    RecordingView* popup = Open("Popup/RewardPopup");
    app.SetFocused(false);
    // The press is made and released while unfocused, so the offer further down can only come from
    // the second press.
    Input::InjectKeyDown(KeyCode::Escape);
    Frame(1);
    Input::InjectKeyUp(KeyCode::Escape);
    EXPECT_EQ(popup->backKeys, 0);
    app.SetFocused(true);
    Input::InjectKeyDown(KeyCode::Escape);
    Frame(1);
    Input::InjectKeyUp(KeyCode::Escape);
    EXPECT_EQ(popup->backKeys, 1) << "offered again once the focus is back";
}

// The identifier is taken by value because the routine is suspended after the caller's temporary
// string is gone. The out pointers must stay valid until it ends. done is set after the await, so
// it stays false if the routine is stopped while loading.
Routine OpenInBackground(UIManager* manager, std::string id, BaseUIView** out, bool* done) {
    *out = co_await manager->OpenAsync(id);
    *done = true;
}

TEST_F(UIManagerTest, OpenAsyncHoldsTheLockWhileLoading) {
    BaseUIView* view = nullptr;
    bool done = false;
    // The routine runs up to its first wait within this call, which is why the lock is already
    // held before any frame.
    manager->StartCoroutine(OpenInBackground(manager, "Popup/RewardPopup", &view, &done));
    EXPECT_TRUE(manager->CanInteract()) << "locked while the template loads";
    EXPECT_FALSE(done);
    Frame();
    Frame();
    EXPECT_TRUE(done);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Identifier(), "Popup/RewardPopup");
    EXPECT_FALSE(manager->CanInteract());

    LogCapture capture;
    done = false;
    // view still points at the popup from the first load, so the null expected below shows that
    // the failed load wrote its result.
    manager->StartCoroutine(OpenInBackground(manager, "Popup/DoesNotExist", &view, &done));
    Frame();
    Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(view, nullptr);
    EXPECT_FALSE(manager->CanInteract()) << "a failed load releases the lock too";
}

TEST_F(UIManagerTest, TwoOverlappingOpenAsyncOfOneIdentifierEachGetAnInstance) {
    BaseUIView* first = nullptr;
    BaseUIView* second = nullptr;
    bool firstDone = false, secondDone = false;
    manager->StartCoroutine(OpenInBackground(manager, "Popup/RewardPopup", &first, &firstDone));
    // Started before the first load has finished, so there is no cached instance it could take.
    manager->StartCoroutine(OpenInBackground(manager, "Popup/RewardPopup", &second, &secondDone));
    EXPECT_TRUE(manager->CanInteract());
    Frame();
    Frame();
    ASSERT_TRUE(firstDone && secondDone);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "each pending load adds one instance";
    // The opened list follows the order of the requests.
    EXPECT_EQ(manager->GetOpenedViewsWithIdentifier("Popup/RewardPopup"),
              (std::vector<BaseUIView*>{first, second}));
    EXPECT_EQ(manager->CachedCount("Popup/RewardPopup"), 0);
    EXPECT_FALSE(manager->CanInteract()) << "both holds on the lock are released";
}

TEST_F(UIManagerTest, OpenAsyncStoppedWithItsHostReleasesTheLock) {
    BaseUIView* view = nullptr;
    bool done = false;
    GameObject* host = GameObject::Create("Caller");
    // Serves as a component that can run routines; the manager did not open it. The routine
    // belongs to this object, while the lock it takes belongs to the manager.
    auto* caller = host->AddComponent<RecordingView>();
    caller->StartCoroutine(OpenInBackground(manager, "Popup/RewardPopup", &view, &done));
    ASSERT_TRUE(manager->CanInteract());
    host->SetActive(false);  // stops the caller's routines before the load ends
    Frame();
    Frame();
    EXPECT_FALSE(done);
    EXPECT_FALSE(manager->CanInteract()) << "the lock does not outlive the load";
}

TEST_F(UIManagerTest, DestroyAllViewCanDestroyTakesOnlyThoseThatMay) {
    RecordingView* reward = Open("Popup/RewardPopup");
    reward->SetCanDestroy(true);
    RecordingView* cachedNotice = Open("Popup/NoticePopup");
    cachedNotice->SetCanDestroy(true);
    manager->Close(cachedNotice);
    // Opening a menu closes the popups, so the reward popup is in the cache as well when the sweep
    // runs. The menu is open and was not marked as destroyable.
    RecordingView* menu = Open("Menu/HomeMenu");
    Ref<RecordingView> r(reward), n(cachedNotice), m(menu);
    manager->DestroyAllViewCanDestroy();
    Frame();
    EXPECT_FALSE(r);
    EXPECT_FALSE(n);
    EXPECT_TRUE(m);
    EXPECT_EQ(manager->CachedCount("Popup/NoticePopup"), 0);
    // With the cache empty for this identifier, the open has to build a new instance from the
    // template.
    EXPECT_NE(Open("Popup/NoticePopup"), nullptr) << "a destroyed identifier loads again";
}

TEST_F(UIManagerTest, SystemPopupsHeadlessLogAndAnswerAsTheSettingSays) {
    ASSERT_FALSE(SystemDialog::HasWindow());
    struct Case {
        int headlessButton;
        bool confirmed;
    } cases[] = {{SystemDialog::kLastButton, false}, {0, true}, {1, false}, {5, false}};
    // The setting is the index of the button that is pressed. 0 is "Yes" and 1 is "No";
    // kLastButton and the out-of-range 5 also count as not confirmed.
    for (const Case& c : cases) {
        SystemDialog::SetHeadlessButton(c.headlessButton);
        LogCapture capture;
        // Tells a callback that was not called from one called with false. It is read right after
        // the call, so the answer has to arrive before the call returns.
        std::optional<bool> answer;
        manager->OpenSystemPopupConfirm("Reset", "Start over?", "Yes", "No", [&](bool yes) { answer = yes; });
        ASSERT_TRUE(answer.has_value()) << c.headlessButton;
        EXPECT_EQ(*answer, c.confirmed) << c.headlessButton;
        EXPECT_TRUE(capture.Contains("Reset - Start over? [Yes | No]"));
        int oks = 0;
        // Has a single button, so the settings 1 and 5 are out of range here and still have to
        // press it once.
        manager->OpenSystemPopupInfo("Saved", "Your progress is safe", "OK", [&] { ++oks; });
        EXPECT_EQ(oks, 1) << "the only button is pressed";
    }
    // The setting is static; this puts back the last-button value for the tests that follow.
    SystemDialog::SetHeadlessButton(SystemDialog::kLastButton);
    manager->OpenSystemPopupConfirm("Reset", "Start over?", "Yes", "No",
                                    nullptr);  // an empty callback is skipped
}

TEST_F(UIManagerTest, AnInstalledSystemPopupHandlerShowsTheDialog) {
    std::vector<std::string> buttons;
    UIManager::SetSystemPopupHandler([&](molvane::SystemPopupRequest request) {
        buttons = request.buttons;
        // Answers with the index of the first button, "Buy", which the manager turns into true.
        request.answer(0);
    });
    bool yes = false;
    manager->OpenSystemPopupConfirm("Buy", "Spend 100?", "Buy", "Cancel", [&](bool answer) { yes = answer; });
    EXPECT_TRUE(yes);
    EXPECT_EQ(buttons, (std::vector<std::string>{"Buy", "Cancel"}));
    // The handler is static and refers to a local vector, so it must be removed before the test
    // returns.
    UIManager::SetSystemPopupHandler(nullptr);
}

}  // namespace
