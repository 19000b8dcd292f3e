/*
 * Checks the life of scene objects: the order of component hooks, activation, delayed destruction,
 * lookup, scene reloads and cloning. Recorder components write each hook as "tag.hook" into a list
 * owned by the fixture, reached through a global pointer that is set for the length of a test.
 * Tests call Take to read and empty that list, so each expectation covers just the calls since the
 * last one. Hooks such as Awake and OnDisable run inside the call that causes them, while Start,
 * the updates and destruction wait for a step of the application.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// Points at the running test's list, and is null outside a test, when Note drops what it is given.
std::vector<std::string>* gCalls = nullptr;

class Recorder : public Component {
public:
    // The tag tells recorders apart when a test has several; the default gives entries such as
    // "R.Awake".
    explicit Recorder(std::string tag = "R") : tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* what) {
        if (gCalls) gCalls->push_back(tag_ + "." + what);
    }
    std::string tag_;
};

// Fails in each update, to show what one faulty component does to the rest of the frame.
class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    // Runs before the fixture's members are destroyed, so hooks called while the application is
    // torn down are not recorded.
    void TearDown() override { gCalls = nullptr; }
    // Returns the recorded calls and leaves an empty list behind.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
    Application app;
};

using Calls = std::vector<std::string>;

TEST_F(SceneTest, HooksRunInTheEngineOrder) {
    GameObject* g = GameObject::Create("A");
    g->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Calls{"R.Awake", "R.OnEnable"}));
    app.Step(0.016f);
    EXPECT_EQ(Take(), (Calls{"R.Start", "R.Update", "R.LateUpdate"}));
    app.Step(0.016f);
    EXPECT_EQ(Take(), (Calls{"R.Update", "R.LateUpdate"}));
    // The object still gets its updates in the frame that destroys it; OnDisable and OnDestroy
    // come after LateUpdate.
    Destroy(g);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    app.Step(0.016f);
    EXPECT_EQ(Take(), (Calls{"R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* parent = GameObject::Create("P");
    // An inactive parent makes the child inactive in the hierarchy although the child's own flag
    // is on, so adding the component calls no hook and the step finds nothing to run.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>();
    app.Step(0.016f);
    EXPECT_TRUE(Take().empty());
    // Awake and OnEnable run inside SetActive, without waiting for a frame.
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"R.Awake", "R.OnEnable"}));
    child->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"R.OnDisable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(Take().empty()) << "a child with its own flag off stays inactive";
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(SceneTest, DisablingAComponentCallsOnlyItsHooks) {
    GameObject* g = GameObject::Create("A");
    auto* r = g->AddComponent<Recorder>();
    Take();
    r->SetEnabled(false);
    // Setting the same state twice calls the hook once.
    r->SetEnabled(false);
    EXPECT_EQ(Take(), (Calls{"R.OnDisable"}));
    app.Step(0.016f);
    EXPECT_TRUE(Take().empty()) << "a disabled component neither starts nor updates";
    // Start was put off while the component was disabled, so it comes in the first frame after
    // enabling. Awake is not repeated.
    r->SetEnabled(true);
    app.Step(0.016f);
    EXPECT_EQ(Take(), (Calls{"R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(SceneTest, RefReadsEmptyOnceDestructionIsCarriedOut) {
    GameObject* g = GameObject::Create("A");
    auto* r = g->AddComponent<Recorder>();
    Ref<GameObject> go(g);
    // The component's reference must empty as well, although Destroy is given just the object that
    // owns it.
    Ref<Recorder> comp(r);
    Destroy(g);
    EXPECT_TRUE(go) << "still there until the end of the frame";
    EXPECT_TRUE(g->IsPendingDestroy());
    app.Step(0.016f);
    EXPECT_FALSE(go);
    EXPECT_FALSE(comp);
    EXPECT_EQ(go.get(), nullptr);
}

TEST_F(SceneTest, DestroyingAComponentLeavesTheObject) {
    GameObject* g = GameObject::Create("A");
    auto* r = g->AddComponent<Recorder>();
    Destroy(r);
    app.Step(0.016f);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(g->IsAlive());
}

TEST_F(SceneTest, DestroyTakesTheWholeSubtree) {
    GameObject* root = GameObject::Create("root");
    GameObject* kid = GameObject::Create("kid", root->transform());
    kid->AddComponent<Recorder>("K");
    Ref<GameObject> kidRef(kid);
    // Drops the hooks of the setup, so that the list holds what the destruction causes.
    Take();
    Destroy(root);
    app.Step(0.016f);
    EXPECT_FALSE(kidRef);
    Calls c = Take();
    // The child still updates in this frame, so the last entry is the one that matters here.
    EXPECT_EQ(c.back(), "K.OnDestroy");
    EXPECT_TRUE(app.scene().Roots().empty());
}

TEST_F(SceneTest, FindAndCountComponents) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>("A");
    GameObject* b = GameObject::Create("b");
    auto* rb = b->AddComponent<Recorder>("B");
    // Leaves one active and one inactive recorder. The lookups skip the inactive one, and passing
    // true to the count includes it.
    a->SetActive(false);
    EXPECT_EQ(app.scene().FindObjectOfType<Recorder>(), rb);
    EXPECT_EQ(app.scene().CountObjectsOfType<Recorder>(), 1);
    EXPECT_EQ(app.scene().CountObjectsOfType<Recorder>(true), 2);
    EXPECT_EQ(app.scene().Find("b"), b);
    EXPECT_EQ(app.scene().Find("a"), nullptr);
}

TEST_F(SceneTest, ReloadKeepsOnlyObjectsThatSurviveSceneLoads) {
    int builds = 0;
    // The builder fills the scene and is kept for reloads, so the counter shows how often the
    // scene was built.
    app.scene().SetBuilder([&](Scene&) {
        ++builds;
        GameObject::Create("Built");
    });
    app.scene().Build();
    GameObject* keep = GameObject::Create("Keep");
    app.scene().DontDestroyOnLoad(keep);
    Ref<GameObject> keepRef(keep);
    Ref<GameObject> built(app.scene().Find("Built"));
    // Destroys "Built" and runs the builder again, while "Keep" stays. The old reference is empty
    // although an object of that name exists, because the new one is a different object.
    app.scene().Reload();
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(built);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(app.scene().Find("Built"), nullptr);
}

TEST_F(SceneTest, ApplicationNoticesReachActiveComponents) {
    GameObject::Create("A")->AddComponent<Recorder>();
    Take();
    // The repeated calls to SetPaused and Quit change nothing, so each notice is sent once: three
    // entries from five calls.
    app.SetPaused(true);
    app.SetPaused(true);
    app.SetPaused(false);
    app.Quit();
    app.Quit();
    EXPECT_EQ(Take(), (Calls{"R.Pause", "R.Resume", "R.Quit"}));
}

TEST_F(SceneTest, AFailingUpdateIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>();
    LogCapture log;
    app.Step(0.016f);
    // The line names the hook, the object and the exception's own text.
    EXPECT_TRUE(log.Contains("Update of 'bad' failed: boom"));
    Calls c = Take();
    // The other object still got its update in the same frame.
    EXPECT_NE(std::find(c.begin(), c.end(), "R.Update"), c.end());
}

TEST_F(SceneTest, InstantiateClonesCloneableComponentsAndHierarchy) {
    // Deriving from Cloneable is what lets Instantiate copy the component with its field values.
    struct Value : Cloneable<Value> {
        int v = 0;
    };
    GameObject* src = GameObject::Create("src");
    src->AddComponent<Value>()->v = 7;
    src->transform()->SetLocalPosition({1, 2, 3});
    GameObject* child = GameObject::Create("child", src->transform());
    // The child is switched off so that the test can see the copy keep the child's own flag.
    child->SetActive(false);
    GameObject* copy = Instantiate(src);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, src);
    ASSERT_NE(copy->GetComponent<Value>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Value>()->v, 7);
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(SceneTest, TemplatesAreBuiltByPathAndUnknownPathsLog) {
    // Registers a function that builds the object under the given parent. The path it is
    // registered under is what Instantiate looks up.
    Resources::RegisterPrefab("Test/Thing", [](Transform* parent) {
        GameObject* g = GameObject::Create("Thing", parent);
        g->AddComponent<Recorder>("T");
        return g;
    });
    GameObject* a = Resources::Instantiate("Test/Thing");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->PrefabPath(), "Test/Thing");
    // Recorder does not derive from Cloneable, so its presence on the copy shows that the
    // registered function ran again.
    GameObject* b = Instantiate(a);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->GetComponent<Recorder>(), nullptr) << "a template object is cloned by building it again";
    LogCapture log;
    EXPECT_EQ(Resources::Instantiate("Test/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Test/Missing"));
    EXPECT_EQ(Resources::LoadText("no/such/file"), std::nullopt);
    // A path that climbs out with ".." gives no text, the same answer as a missing file.
    EXPECT_EQ(Resources::LoadText("../etc/passwd"), std::nullopt);
}

}  // namespace

namespace {

// The second template argument names the base to derive from, here Transform instead of the plain
// component.
struct TaggedTransform : engine::Cloneable<TaggedTransform, engine::Transform> {
    int tag = 0;
};

TEST(SceneCloneTest, AClonedTransformSubclassKeepsItsValues) {
    Application app;
    GameObject* src = GameObject::Create("src");
    src->transform()->SetLocalPosition({4, 5, 6});
    // Adding a Transform subclass replaces the transform the object already had, so the position
    // set above must carry over.
    auto* t = src->AddComponent<TaggedTransform>();
    EXPECT_EQ(t->localPosition(), Vector3(4, 5, 6)) << "a fresh transform takes the old one's values";
    t->tag = 3;
    t->SetLocalScale({2, 2, 2});
    GameObject* copy = Instantiate(src);
    // The cast gives null if the copy was left with a plain Transform, so it is checked before the
    // values are read.
    auto* ct = dynamic_cast<TaggedTransform*>(copy->transform());
    ASSERT_NE(ct, nullptr);
    EXPECT_EQ(ct->tag, 3);
    EXPECT_EQ(ct->localPosition(), Vector3(4, 5, 6));
    EXPECT_EQ(ct->localScale(), Vector3(2, 2, 2));
}

}  // namespace
