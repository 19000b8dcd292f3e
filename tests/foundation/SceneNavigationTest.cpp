/*
 * Drives the scene manager, its controllers and the back key through a running Application,
 * without real screens. Templates registered at start-up build controllers that write each hook
 * call into a list owned by the current test. A test starts an open as a coroutine, steps frames
 * until it ends, and then compares the scene stack, the popup stack, the visibility and the order
 * of the hooks. The manager, the back key manager and the input are global, so the fixture resets
 * them before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/tessaro/backkey/BackKeyManager.h"
#include "foundation/tessaro/scene/Controller.h"
#include "foundation/tessaro/scene/PopupController.h"
#include "foundation/tessaro/scene/PrefabLoader.h"
#include "foundation/tessaro/scene/SceneManager.h"

using namespace engine;
using tessaro::BackKeyManager;
using tessaro::Controller;
using tessaro::PopupController;
using tessaro::SceneManager;

namespace {

// Points at the running test's list, and is null outside a test so that late hooks are dropped.
std::vector<std::string>* gHooks = nullptr;

void Record(const std::string& line) {
    if (gHooks) gHooks->push_back(line);
}

// Writes its hooks into the test's log as "<name>.<hook>".
template <class Base>
class Recording : public Base {
public:
    explicit Recording(std::string name) : name_(std::move(name)) {}
    std::string SceneName() const override { return name_; }
    bool handlesBack = true;
    bool readyAfterActive = true;  // false: the controller prepares itself until told otherwise

protected:
    void OnAwake() override { Record(name_ + ".Awake"); }
    void OnActive() override {
        Record(name_ + ".Active");
        // The flag is cleared on each activation, not just the first, so opening a cached
        // controller again makes its opener wait too.
        if (!readyAfterActive) this->IsAsyncComplete = false;
    }
    void OnShown() override { Record(name_ + ".Shown"); }
    void OnTopView() override { Record(name_ + ".TopView"); }
    void OnPopupTopView() override { Record(name_ + ".PopupTopView"); }
    void OnHidden() override { Record(name_ + ".Hidden"); }
    void OnClose() override { Record(name_ + ".Close"); }
    bool OnKeyBack() override {
        Record(name_ + ".KeyBack");
        // Returning false skips the base class, so the controller does not close itself and the
        // key counts as not handled.
        return handlesBack ? Base::OnKeyBack() : false;
    }

private:
    std::string name_;
};

using SceneCtl = Recording<Controller>;
using PopupCtl = Recording<PopupController>;

// Scenes and popups of these tests are templates named by their scene name; building one counts.
int gBuilt = 0;
// The name is captured by value because the builder runs much later, when an open loads the
// template. It serves both as the template's path and as the SceneName the manager looks for.
template <class T>
void RegisterNav(const std::string& name) {
    Resources::RegisterPrefab(name, [name](Transform* parent) {
        ++gBuilt;
        GameObject* g = GameObject::Create(name, parent);
        g->AddComponent<T>(name);
        return g;
    });
}

struct NavTemplates {
    NavTemplates() {
        for (const char* n : {"Nav/A", "Nav/B", "Nav/C", "Nav/Loading"}) RegisterNav<SceneCtl>(n);
        for (const char* n : {"Nav/P1", "Nav/P2", "Nav/P3"}) RegisterNav<PopupCtl>(n);
        // A template whose object carries no controller.
        Resources::RegisterPrefab("Nav/Empty",
                                  [](Transform* parent) { return GameObject::Create("x", parent); });
        // A popup that pops in: built inactive so that its fields are set before it wakes.
        Resources::RegisterPrefab("Nav/Pop", [](Transform* parent) {
            ++gBuilt;
            GameObject* g = GameObject::Create("Nav/Pop", parent);
            g->SetActive(false);
            GameObject* panel = GameObject::Create("panel", g->transform());
            auto* popup = g->AddComponent<PopupCtl>("Nav/Pop");
            popup->_rootAnimation = panel->transform();
            popup->allCanvas = {panel->AddComponent<CanvasGroup>()};
            g->SetActive(true);
            return g;
        });
    }
};
// Built with the program's static objects, so the templates are registered before the first test
// runs and are shared by all the tests here.
const NavTemplates gTemplates;

// How an open ended: done is set on success and on failure alike, and error stays empty unless an
// exception was caught.
struct Outcome {
    bool done = false;
    std::string error;
};

// The task is taken by value so that it lives in the coroutine's own frame while it is awaited.
// The Outcome is only pointed to, so it has to stay alive until the routine has ended. Catching
// here turns a failed open into text that a test can compare.
Routine RunOpen(Task<void> task, Outcome* out) {
    try {
        co_await task;
    } catch (const std::exception& e) {
        out->error = e.what();
    }
    out->done = true;
}

class SceneNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old singletons have to go before Instance() is called, or the test would get a
        // manager with stacks left over from an earlier one.
        SceneManager::ResetForTests();
        BackKeyManager::ResetForTests();
        Input::Reset();
        gHooks = &hooks;
        gBuilt = 0;
        manager = SceneManager::Instance();
    }
    // The fixture's members are destroyed in reverse order, so hooks goes before app. Clearing the
    // pointer here keeps hooks that run while app shuts down from writing into a destroyed list.
    void TearDown() override { gHooks = nullptr; }

    // Starts again from a new manager with no controllers.
    void Restart() {
        // Closed controllers are kept for reuse, so clearing the stacks alone would not do: the
        // search has to find the hidden ones as well. The frame stepped below lets the destruction
        // happen before a new manager is asked for.
        for (Controller* c : Scene::Active().FindObjectsOfType<Controller>(true)) Destroy(c->gameObject());
        Destroy(manager->gameObject());
        app.Step(1.0f / 60);
        SceneManager::ResetForTests();
        manager = SceneManager::Instance();
    }

    // Runs an open to its end (a few frames for the load).
    Outcome Finish(Task<void> task) {
        // Steps at most ten frames and stops at the first one after which the open is over, so a
        // test sees the state right at its end.
        Outcome out;
        RunOpen(std::move(task), &out).Forget();
        for (int i = 0; i < 10 && !out.done; ++i) app.Step(1.0f / 60);
        return out;
    }
    // A failed ASSERT in a helper leaves only the helper, so the test that called it goes on with
    // its next line.
    void Open(const std::string& name) { ASSERT_EQ(Finish(manager->OpenScene(name)).error, ""); }
    void Popup(const std::string& name) { ASSERT_EQ(Finish(manager->OpenPopup(name)).error, ""); }

    // Keeps the order of the stack from bottom to top: opening A and then B gives {A, B}.
    std::vector<std::string> Names(const std::vector<Controller*>& list) const {
        std::vector<std::string> out;
        for (Controller* c : list) out.push_back(c->SceneName());
        return out;
    }
    std::vector<std::string> Scenes() const { return Names(manager->Scenes()); }
    std::vector<std::string> Popups() const { return Names(manager->Popups()); }
    // False both for a hidden controller and for a name the manager does not know. It reads the
    // object's own active flag, not that of its parents.
    bool Shown(const std::string& name) const {
        Controller* c = manager->FindController(name);
        return c && c->gameObject()->activeSelf();
    }
    // Gives null when the name is unknown or the controller has another type, so popups need
    // Get<PopupCtl>.
    template <class T = SceneCtl>
    T* Get(const std::string& name) const {
        return dynamic_cast<T*>(manager->FindController(name));
    }

    Application app;
    std::vector<std::string> hooks;
    SceneManager* manager = nullptr;
};

using Names_ = std::vector<std::string>;

TEST_F(SceneNavigationTest, OpenSceneHidesThePreviousAndClosingBringsItBack) {
    Open("Nav/A");
    Open("Nav/B");
    EXPECT_EQ(Scenes(), (Names_{"Nav/A", "Nav/B"}));
    EXPECT_FALSE(Shown("Nav/A"));
    EXPECT_TRUE(Shown("Nav/B"));
    // The new scene is shown before the old one is hidden, so there is no moment without a visible
    // scene.
    EXPECT_EQ(hooks, (Names_{"Nav/A.Awake", "Nav/A.Active", "Nav/A.Shown", "Nav/B.Awake", "Nav/B.Active",
                             "Nav/B.Shown", "Nav/A.Hidden"}));
    hooks.clear();
    manager->Close();
    EXPECT_EQ(Scenes(), (Names_{"Nav/A"}));
    // The scene that comes back gets TopView alone; its Awake, Active and Shown do not run again.
    EXPECT_EQ(hooks, (Names_{"Nav/B.Hidden", "Nav/B.Close", "Nav/A.TopView"}));
    EXPECT_TRUE(Shown("Nav/A"));
    EXPECT_FALSE(Shown("Nav/B"));
}

TEST_F(SceneNavigationTest, AClosedControllerIsReusedAndNeverBuiltTwice) {
    Open("Nav/A");
    Open("Nav/B");
    Controller* b = manager->FindController("Nav/B");
    manager->Close();
    Open("Nav/B");
    EXPECT_EQ(manager->FindController("Nav/B"), b);
    // One build each for A and B: the second open of B took the closed copy, which is also why the
    // pointer is the same.
    EXPECT_EQ(gBuilt, 2);

    // Two opens of a name that is still loading wait for one copy.
    Outcome first, second;
    // Both opens start before any frame is stepped, so the second one meets a load that is still
    // under way.
    RunOpen(manager->OpenPopup("Nav/P1"), &first).Forget();
    RunOpen(manager->OpenPopup("Nav/P1"), &second).Forget();
    app.StepFrames(4);
    EXPECT_TRUE(first.done && second.done);
    EXPECT_EQ(gBuilt, 3);
    EXPECT_EQ(Popups(), (Names_{"Nav/P1"})) << "one popup, standing once on its stack";
}

TEST_F(SceneNavigationTest, ReopeningTheSceneOnTopKeepsItShown) {
    Open("Nav/A");
    Open("Nav/B");
    Open("Nav/B");
    EXPECT_EQ(Scenes(), (Names_{"Nav/A", "Nav/B"}));
    EXPECT_TRUE(Shown("Nav/B"));
    // Here the scene to close and the scene to open are the same one. It must end up shown and
    // stand on the stack once, not be closed after its own opening.
    ASSERT_EQ(Finish(manager->CloseAndOpen("Nav/B")).error, "");
    EXPECT_EQ(Scenes(), (Names_{"Nav/A", "Nav/B"}));
    EXPECT_TRUE(Shown("Nav/B"));
    // Opening a scene lower on the stack moves it to the top.
    Open("Nav/A");
    EXPECT_EQ(Scenes(), (Names_{"Nav/B", "Nav/A"}));
    EXPECT_TRUE(Shown("Nav/A"));
    EXPECT_FALSE(Shown("Nav/B"));
}

TEST_F(SceneNavigationTest, CloseAndOpenReplacesTheTopScene) {
    Open("Nav/A");
    Open("Nav/B");
    Popup("Nav/P1");
    hooks.clear();
    ASSERT_EQ(Finish(manager->CloseAndOpen("Nav/C")).error, "");
    EXPECT_EQ(Scenes(), (Names_{"Nav/A", "Nav/C"}));
    EXPECT_EQ(Popups(), Names_{});
    // The popup goes first, then C is shown, and only then is B hidden and closed.
    EXPECT_EQ(hooks, (Names_{"Nav/P1.Hidden", "Nav/P1.Close", "Nav/C.Awake", "Nav/C.Active", "Nav/C.Shown",
                             "Nav/B.Hidden", "Nav/B.Close"}))
        << "closing the old top calls no TopView on the new top";
    EXPECT_FALSE(Shown("Nav/B"));
}

TEST_F(SceneNavigationTest, OpenSceneAfterLoadSceneKeepsTheLoadedSceneHiddenBelow) {
    Open("Nav/A");
    ASSERT_EQ(Finish(manager->OpenSceneAfterLoadScene("Nav/Loading", "Nav/B")).error, "");
    // The loading scene keeps its place between the two, so closing B leads back to Nav/Loading
    // and not to A.
    EXPECT_EQ(Scenes(), (Names_{"Nav/A", "Nav/Loading", "Nav/B"}));
    EXPECT_FALSE(Shown("Nav/A"));
    EXPECT_FALSE(Shown("Nav/Loading"));
    EXPECT_TRUE(Shown("Nav/B"));
    hooks.clear();
    manager->Close();
    EXPECT_EQ(hooks, (Names_{"Nav/B.Hidden", "Nav/B.Close", "Nav/Loading.TopView"}));
}

TEST_F(SceneNavigationTest, ScenesAndPopupsGetTheirDrawingOrders) {
    GameObject* host = GameObject::Create("orders");
    auto* c = host->AddComponent<SceneCtl>("Nav/Orders");
    auto* shield = GameObject::Create("shield", host->transform())->AddComponent<Canvas>();
    auto* first = GameObject::Create("c0", host->transform())->AddComponent<Canvas>();
    auto* second = GameObject::Create("c1", host->transform())->AddComponent<Canvas>();
    c->canvasShield = shield;
    c->canvas = {first, second};
    // The shield takes the order itself and the canvases follow from one above it: 21 gives 22 for
    // the first and 23 for the second.
    c->SetOrder(21);
    EXPECT_EQ(shield->sortingOrder(), 21);
    EXPECT_EQ(first->sortingOrder(), 22);
    EXPECT_EQ(second->sortingOrder(), 23);

    // The n-th scene gets n + 1, the n-th popup n x 10 + 11; seen through the first canvas.
    struct Case {
        const char* name;
        bool popup;
        int order;
    };
    // Counting from one: A is scene 1 and gets 2, B is scene 2 and gets 3, P1 gets 1 x 10 + 11 =
    // 21 and P2 gets 2 x 10 + 11 = 31. Popups therefore draw above the scenes here.
    const Case cases[] = {
        {"Nav/A", false, 2}, {"Nav/B", false, 3}, {"Nav/P1", true, 21}, {"Nav/P2", true, 31}};
    for (const Case& k : cases) {
        if (k.popup)
            Popup(k.name);
        else
            Open(k.name);
        Controller* opened = manager->FindController(k.name);
        // The templates have no canvas, so one is added after the first open. Setting the order to
        // -100 makes sure that the value read below comes from the second open.
        auto* probe = opened->gameObject()->AddComponent<Canvas>();
        opened->canvas = {probe};
        opened->SetOrder(-100);
        // Reopening at the same place gives the same order again.
        if (k.popup)
            Popup(k.name);
        else
            Open(k.name);
        // The first canvas stands one above its controller's order, hence the + 1: for P1 it is
        // 22.
        EXPECT_EQ(probe->sortingOrder(), k.order + 1) << k.name;
    }
}

TEST_F(SceneNavigationTest, CloseAndClosePopupCases) {
    struct Case {
        const char* what;
        Names_ scenes;
        Names_ popups;
        bool popupCall;  // ClosePopup instead of Close
        std::string name;
        Names_ scenesAfter;
        Names_ popupsAfter;
        const char* logLine;  // expected log line, or null for none of the two
    };
    const Case cases[] = {
        {"no name with a popup closes the popup",
         {"Nav/A", "Nav/B"},
         {"Nav/P1"},
         false,
         "",
         {"Nav/A", "Nav/B"},
         {},
         nullptr},
        {"one scene is never closed", {"Nav/A"}, {}, false, "", {"Nav/A"}, {}, "Can't Close Scene"},
        {"a named scene below the top",
         {"Nav/A", "Nav/B", "Nav/C"},
         {},
         false,
         "Nav/B",
         {"Nav/A", "Nav/C"},
         {},
         nullptr},
        {"an unknown scene name", {"Nav/A", "Nav/B"}, {}, false, "Nav/C", {"Nav/A", "Nav/B"}, {}, nullptr},
        {"no popup, no name", {"Nav/A"}, {}, true, "", {"Nav/A"}, {}, "No Popup to Close"},
        {"no popup, a name", {"Nav/A"}, {}, true, "Nav/P1", {"Nav/A"}, {}, "No Popup to Close"},
        {"a name no open popup has", {"Nav/A"}, {"Nav/P1"}, true, "Nav/P2", {"Nav/A"}, {"Nav/P1"}, nullptr},
        {"a popup below the top",
         {"Nav/A"},
         {"Nav/P1", "Nav/P2"},
         true,
         "Nav/P1",
         {"Nav/A"},
         {"Nav/P2"},
         nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each row needs empty stacks, because scenes left from the row before would change what
        // is on top.
        Restart();
        for (const auto& s : k.scenes) Open(s);
        for (const auto& p : k.popups) Popup(p);
        // Captured only after the set-up, so the lines seen belong to the one close call under
        // test.
        LogCapture log;
        if (k.popupCall)
            manager->ClosePopup(k.name);
        else
            manager->Close(k.name);
        EXPECT_EQ(Scenes(), k.scenesAfter);
        EXPECT_EQ(Popups(), k.popupsAfter);
        if (k.logLine) {
            EXPECT_TRUE(log.Contains(k.logLine));
        } else {
            EXPECT_FALSE(log.Contains("Can't Close Scene"));
            EXPECT_FALSE(log.Contains("No Popup to Close"));
        }
    }
}

TEST_F(SceneNavigationTest, ClosingPopupsTellsTheRightViews) {
    Open("Nav/A");
    Popup("Nav/P1");
    Popup("Nav/P2");
    Popup("Nav/P3");
    hooks.clear();
    // P2 lies between P1 and P3. P3 stays in front, so no view has become the top one and none is
    // told.
    manager->ClosePopup("Nav/P2");
    EXPECT_EQ(hooks, (Names_{"Nav/P2.Hidden", "Nav/P2.Close"})) << "no TopView below the front popup";
    hooks.clear();
    manager->ClosePopup();
    // With P2 already gone, P1 is the next popup down and gets TopView.
    EXPECT_EQ(hooks, (Names_{"Nav/P3.Hidden", "Nav/P3.Close", "Nav/P1.TopView"}));
    hooks.clear();
    manager->ClosePopup();
    // When the last popup closes, the scene below gets PopupTopView instead of TopView, so a scene
    // can tell a closed popup from a closed scene.
    EXPECT_EQ(hooks, (Names_{"Nav/P1.Hidden", "Nav/P1.Close", "Nav/A.PopupTopView"}));
    Popup("Nav/P1");
    Popup("Nav/P2");
    hooks.clear();
    manager->CloseAllPopup();
    // The popups close from the front backwards. P1 gets no TopView on the way although it is in
    // front for a moment, and the scene is told once, at the end.
    EXPECT_EQ(hooks, (Names_{"Nav/P2.Hidden", "Nav/P2.Close", "Nav/P1.Hidden", "Nav/P1.Close",
                             "Nav/A.PopupTopView"}));
    // Opening a scene closes the popups without telling the scene below.
    Popup("Nav/P1");
    hooks.clear();
    Open("Nav/B");
    EXPECT_EQ(hooks, (Names_{"Nav/P1.Hidden", "Nav/P1.Close", "Nav/B.Awake", "Nav/B.Active", "Nav/B.Shown",
                             "Nav/A.Hidden"}));
}

TEST_F(SceneNavigationTest, FailuresReachTheAwaiter) {
    Open("Nav/A");
    struct Case {
        const char* name;
        const char* fragment;
    };
    // The first name has no template at all; the second has one that builds an object without a
    // controller. Both errors must name what was asked for.
    const Case cases[] = {{"Nav/Missing", "Nav/Missing"}, {"Nav/Empty", "Nav/Empty"}};
    for (const Case& k : cases) {
        Outcome scene = Finish(manager->OpenScene(k.name));
        Outcome popup = Finish(manager->OpenPopup(k.name));
        EXPECT_TRUE(scene.done && popup.done) << k.name;
        EXPECT_NE(scene.error.find(k.fragment), std::string::npos) << scene.error;
        EXPECT_NE(popup.error.find(k.fragment), std::string::npos) << popup.error;
        EXPECT_EQ(Scenes(), (Names_{"Nav/A"}));
        EXPECT_TRUE(Shown("Nav/A")) << "a failed open hides nothing";
    }
    manager->SetSceneLoader(nullptr);
    ASSERT_NE(manager->Loader(), nullptr) << "a null loader is refused";
}

TEST_F(SceneNavigationTest, TheOpenerWaitsUntilTheControllerIsReady) {
    Open("Nav/A");
    // A is already open and idle. Opening it again activates it once more, and this time it
    // reports itself as not ready.
    Get("Nav/A")->readyAfterActive = false;
    Outcome out;
    RunOpen(manager->OpenScene("Nav/A"), &out).Forget();
    app.StepFrames(5);
    EXPECT_FALSE(out.done);
    Get("Nav/A")->IsAsyncComplete = true;
    // One frame after the flag is set is enough for the waiting open to end.
    app.Step(1.0f / 60);
    EXPECT_TRUE(out.done);
    EXPECT_EQ(out.error, "");

    // A controller destroyed while it prepares ends the open with an error instead of a wait for ever.
    Open("Nav/B");
    Get("Nav/A")->readyAfterActive = false;
    Outcome lost;
    // A is in the cache as a scene controller and is opened as a popup here, so its destruction
    // must clear it from both stacks.
    RunOpen(manager->OpenPopup("Nav/A"), &lost).Forget();
    Destroy(Get("Nav/A")->gameObject());
    app.StepFrames(3);
    EXPECT_TRUE(lost.done);
    EXPECT_NE(lost.error.find("destroyed"), std::string::npos) << lost.error;
    EXPECT_EQ(Scenes(), (Names_{"Nav/B"})) << "a destroyed scene leaves the stack";
    EXPECT_EQ(Popups(), Names_{});
}

TEST_F(SceneNavigationTest, OpeningSurvivesTheManagerGoingAway) {
    Open("Nav/A");
    Outcome out;
    RunOpen(manager->OpenScene("Nav/B"), &out).Forget();
    // The manager goes while B is still loading, so the open has to end with an error by itself.
    // The fixture's manager pointer is dangling from here on and must not be used again in this
    // test.
    DestroyImmediate(manager->gameObject());
    app.StepFrames(3);
    EXPECT_TRUE(out.done);
    EXPECT_NE(out.error.find("destroyed"), std::string::npos) << out.error;
}

TEST_F(SceneNavigationTest, BackKeyGoesToTheFrontPopupOrTheTopScene) {
    struct Case {
        const char* what;
        Names_ scenes;
        Names_ popups;
        // Locks the front popup, or the top scene when no popup is open, before the key is sent.
        bool lockFront;
        bool handled;
        Names_ scenesAfter;
        Names_ popupsAfter;
    };
    const Case cases[] = {
        {"nothing open", {}, {}, false, false, {}, {}},
        {"one scene is no target", {"Nav/A"}, {}, false, false, {"Nav/A"}, {}},
        {"two scenes: the top closes", {"Nav/A", "Nav/B"}, {}, false, true, {"Nav/A"}, {}},
        {"the front popup closes first",
         {"Nav/A", "Nav/B"},
         {"Nav/P1", "Nav/P2"},
         false,
         true,
         {"Nav/A", "Nav/B"},
         {"Nav/P1"}},
        {"a popup over a single scene", {"Nav/A"}, {"Nav/P1"}, false, true, {"Nav/A"}, {}},
        {"a locked front popup consumes the key", {"Nav/A"}, {"Nav/P1"}, true, true, {"Nav/A"}, {"Nav/P1"}},
        {"a locked top scene consumes the key", {"Nav/A", "Nav/B"}, {}, true, true, {"Nav/A", "Nav/B"}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Restart();
        for (const auto& s : k.scenes) Open(s);
        for (const auto& p : k.popups) Popup(p);
        if (k.lockFront)
            (manager->TopPopup() ? manager->TopPopup() : manager->TopScene())->LockUserInterface();
        hooks.clear();
        // The return value says whether the key was used up. A lone scene gives false, so the
        // press can go on to other listeners, while a locked target gives true although nothing
        // closes.
        EXPECT_EQ(manager->OnKeyBack(), k.handled);
        EXPECT_EQ(Scenes(), k.scenesAfter);
        EXPECT_EQ(Popups(), k.popupsAfter);
        if (k.lockFront) {
            EXPECT_EQ(hooks, Names_{}) << "a locked target is not asked";
        }
    }
}

TEST_F(SceneNavigationTest, TheBackKeyPressReachesTheManagerOncePerPress) {
    Open("Nav/A");
    Open("Nav/B");
    Open("Nav/C");
    Input::InjectKeyDown(KeyCode::Escape);
    app.Step(1.0f / 60);
    EXPECT_EQ(Scenes(), (Names_{"Nav/A", "Nav/B"}));
    // With A and B left, another close would still be possible, so an unchanged stack shows that
    // holding the key sends nothing more.
    app.StepFrames(2);  // the key is held, not pressed again
    EXPECT_EQ(Scenes(), (Names_{"Nav/A", "Nav/B"}));
    Input::InjectKeyUp(KeyCode::Escape);
    // The release needs a frame of its own, so that the next key down counts as a new press.
    app.Step(1.0f / 60);

    // A scene that does not handle the key lets it go on to earlier listeners.
    Get("Nav/B")->handlesBack = false;
    struct Earlier : tessaro::IKeyBack {
        int calls = 0;
        // Counts the call and reports the key as handled in one step, since the count is above
        // zero after the increment.
        bool OnKeyBack() override { return ++calls > 0; }
    } earlier;
    BackKeyManager* keys = BackKeyManager::Instance();
    // Presses are offered from the back of the list to the front, so a listener put at the
    // beginning is asked only after the scene manager has declined.
    keys->keys.insert(keys->keys.begin(), &earlier);
    Input::InjectKeyDown(KeyCode::Escape);
    app.Step(1.0f / 60);
    EXPECT_EQ(earlier.calls, 1);
    EXPECT_EQ(Scenes(), (Names_{"Nav/A", "Nav/B"}));
    // The listener is a local object, so it must leave the list before it goes out of scope.
    // Taking it out also leaves only the manager's own entry for the check below.
    keys->RemoveListener(&earlier);

    // The manager leaves the listeners when it goes.
    DestroyImmediate(manager->gameObject());
    EXPECT_TRUE(keys->keys.empty());
}

TEST_F(SceneNavigationTest, APopupPopsInLockedAndUnlocksWhenTheAnimationEnds) {
    Open("Nav/A");
    Popup("Nav/Pop");
    auto* pop = Get<PopupCtl>("Nav/Pop");
    Transform* panel = pop->_rootAnimation.get();
    CanvasGroup* group = pop->allCanvas[0].get();
    // The second round starts from the close and reopen at the end of the first. It shows that a
    // cached popup is shrunk and locked again instead of keeping its finished state.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first open" : "opened again from the cache");
        EXPECT_TRUE(pop->lockValueTemp);
        EXPECT_FALSE(group->interactable());
        EXPECT_LT(panel->localScale().x, 0.5f);
        EXPECT_TRUE(manager->OnKeyBack()) << "the key is consumed while the popup pops in";
        EXPECT_EQ(Popups(), (Names_{"Nav/Pop"}));
        // The extra 0.05 seconds carry the run past the end of the animation, so the checks do not
        // hang on the length of a single frame.
        app.RunFor(PopupController::kOpenDuration + 0.05f);
        EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
        EXPECT_FALSE(pop->lockValueTemp);
        EXPECT_TRUE(group->interactable());
        manager->ClosePopup();
        Popup("Nav/Pop");
    }
    // One build for the scene and one for the popup, so both rounds used the same object.
    EXPECT_EQ(gBuilt, 2);
}

TEST_F(SceneNavigationTest, PrefabLoaderBuildsUnderItsRoot) {
    GameObject* root = GameObject::Create("root");
    struct Case {
        std::string folder;
        std::string path;
    };
    // The loader puts a slash between folder and name only where one is needed: "Nav/" does not
    // get a second one, and no folder gives plain "B" without a leading slash.
    const Case cases[] = {{"Nav", "Nav/B"}, {"Nav/", "Nav/B"}, {"", "B"}};
    for (const Case& k : cases) {
        tessaro::PrefabLoader loader(k.folder, root->transform());
        EXPECT_EQ(loader.PathOf("B"), k.path) << "'" << k.folder << "'";
    }
    Resources::RegisterPrefab("NavScreens/Shop", [](Transform* parent) {
        ++gBuilt;
        GameObject* g = GameObject::Create("Shop", parent);
        g->AddComponent<SceneCtl>("Shop");
        return g;
    });
    manager->SetSceneLoader(std::make_shared<tessaro::PrefabLoader>("NavScreens", root->transform()));
    ASSERT_EQ(Finish(manager->OpenScene("Shop")).error, "");
    EXPECT_EQ(Scenes(), (Names_{"Shop"}));
    ASSERT_EQ(root->transform()->childCount(), 1);
    EXPECT_EQ(manager->FindController("Shop")->transform()->parent(), root->transform());

    GameObject* gone = GameObject::Create("gone");
    manager->SetSceneLoader(std::make_shared<tessaro::PrefabLoader>("NavScreens", gone->transform()));
    // The cached copy has to go too, or the next open would find it and not ask the new loader at
    // all.
    Destroy(manager->FindController("Shop")->gameObject());
    Destroy(gone);
    LogCapture log;
    Outcome out = Finish(manager->OpenScene("Shop"));
    EXPECT_TRUE(log.Contains("was destroyed before it loaded"));
    EXPECT_NE(out.error, "");
    // The count is still the 1 from the first Shop, so the builder did not run again.
    EXPECT_EQ(gBuilt, 1) << "nothing is built for a parent that went away";
}

TEST(BackKeyManagerTest, OffersThePressToTheLatestListenerFirstUntilOneHandlesIt) {
    struct Listener : tessaro::IKeyBack {
        int id = 0;
        bool handles = false;
        std::vector<int>* calls = nullptr;
        bool OnKeyBack() override {
            calls->push_back(id);
            return handles;
        }
    };
    struct Case {
        std::vector<bool> handles;  // by listener, in the order added
        std::vector<int> added;     // listener indices in the order they are added
        std::vector<int> calls;
        bool handled;
    };
    // In the first row listener 1 was added last, is asked first and handles the press, so 0 is
    // not asked. In the third row 1 declines and the press goes on to 0, which handles it.
    const Case cases[] = {
        {{false, true}, {0, 1}, {1}, true},
        {{false, false}, {0, 1}, {1, 0}, false},
        {{true, false}, {0, 1}, {1, 0}, true},
        {{false, false}, {0, 1, 0}, {0, 1, 0}, false},  // added twice, offered twice
        {{}, {}, {}, false},
    };
    for (const Case& k : cases) {
        BackKeyManager keys;
        std::vector<int> calls;
        // The vector gets its full size at once and does not grow, so the pointers given to
        // AddListener below stay valid.
        std::vector<Listener> listeners(k.handles.size());
        for (size_t i = 0; i < listeners.size(); ++i) {
            listeners[i].id = static_cast<int>(i);
            listeners[i].handles = k.handles[i];
            listeners[i].calls = &calls;
        }
        for (int i : k.added) keys.AddListener(&listeners[static_cast<size_t>(i)]);
        EXPECT_EQ(keys.DispatchKeyBack(), k.handled);
        EXPECT_EQ(calls, k.calls);
    }

    // Removing takes out the first occurrence only.
    BackKeyManager keys;
    // No press is sent to these two, so their calls pointer can stay null.
    Listener a, b;
    keys.AddListener(&a);
    keys.AddListener(&b);
    keys.AddListener(&a);
    keys.RemoveListener(&a);
    // The list was a, b, a. Without its first a it is b, a, so the later registration keeps its
    // place as the first to be asked.
    EXPECT_EQ(keys.keys, (std::vector<tessaro::IKeyBack*>{&b, &a}));
}

}  // namespace
