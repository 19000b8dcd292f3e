/*
 * Exercises three modules: an event observer, a coroutine manager and a pooling resource loader.
 * The observer is tested on its own with listeners that write to a shared log. The other two run
 * inside an Application, which supplies the scene and the frames that advance coroutines and
 * follow a destroy. The loader tests register a prefab first, under the loader's path plus the id
 * they will ask for.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/resources/Resources.h"
#include "foundation/tessaro/coroutine/CoroutineManager.h"
#include "foundation/tessaro/eventobserver/EventObserver.h"
#include "foundation/tessaro/resources/ResourcesLoader.h"

using namespace engine;

namespace {

// Logs each event as "name:id", then runs the optional callback, which lets a test change the
// registrations in the middle of a dispatch.
struct Listener : tessaro::IRegister {
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> also;
    Listener(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void OnEvent(const std::string& id, tessaro::EventBase*) override {
        log->push_back(name + ":" + id);
        if (also) also();
    }
};

// An id without listeners is ignored, and a listener registered twice is called twice. Removing b
// during the first dispatch only takes effect in the next one.
TEST(EventObserverTest, DispatchesInOrderOverACopyOfTheList) {
    tessaro::EventObserver obs;
    std::vector<std::string> log;
    Listener a(&log, "a"), b(&log, "b");
    obs.ExcuteEvent("none", nullptr);
    obs.AddRegister("win", &a);
    obs.AddRegister("win", &b);
    obs.AddRegister("win", &a);
    a.also = [&] { obs.RemoveRegister("win", &b); };
    obs.ExcuteEvent("win", nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:win", "b:win", "a:win"})) << "b still gets this dispatch";
    log.clear();
    a.also = nullptr;
    obs.ExcuteEvent("win", nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:win", "a:win"}));
}

// Never ends by itself, so only Stop can take it off the running count.
Routine Ticks(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame();
    }
}
// Counts only after being resumed, then ends, so a count of 1 shows that it ran to completion.
Routine Short(int* n) {
    co_await NextFrame();
    ++*n;
}

TEST(CoroutineManagerTest, NumbersNeverCollideAndEndedEntriesGo) {
    Application app;
    tessaro::CoroutineManager m;
    int a = 0, b = 0;
    int ida = m.Start(Ticks(&a));
    int idb = m.Start(Short(&b));
    EXPECT_NE(ida, idb);
    EXPECT_NE(app.scene().Find("[Tessaro] Coroutine Runner"), nullptr);
    // Two frames are enough for the short routine to finish, which leaves one entry running.
    app.StepFrames(2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(m.RunningCount(), 1);
    // Stopping a number that was never handed out must do nothing and leave the other routine
    // alone.
    m.Stop(12345);
    m.Stop(ida);
    int before = a;
    app.StepFrames(3);
    EXPECT_EQ(a, before);
    EXPECT_EQ(m.RunningCount(), 0);
}

// Counts the creation hook, so a test can tell a new instance from a reused one.
struct Pooled : tessaro::ResourcesPool {
    int created = 0;
    void OnCreated() override { ++created; }
};

// The id is appended to this path: "Spark" is looked up as "Test/Fx/Spark".
struct FxLoader : tessaro::ResourcesLoader<FxLoader, Pooled> {
    std::string ResourcesPath() const override { return "Test/Fx"; }
};

TEST(ResourcesLoaderTest, ReusesFreedInstancesAndRefusesUnknownIds) {
    Application app;
    Resources::RegisterPrefab("Test/Fx/Spark", [](Transform* parent) {
        GameObject* g = GameObject::Create("Spark", parent);
        g->AddComponent<Pooled>();
        return g;
    });
    FxLoader loader;
    Transform* root = GameObject::Create("root")->transform();
    Pooled* first = loader.LoadResources("Spark", root);
    // The first instance is still in use, so a second one has to be made. Once freed, the first is
    // switched off, and the next load returns it switched on again.
    Pooled* second = loader.LoadResources("Spark", root);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->gameObject()->name(), "Spark");
    EXPECT_EQ(first->created, 1);
    loader.FreeResources(first);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(loader.LoadResources("Spark", root), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_THROW(loader.LoadResources("Nope", root), std::invalid_argument);
}

TEST(ResourcesLoaderTest, AnInstanceDestroyedWithItsParentIsForgotten) {
    Application app;
    Resources::RegisterPrefab("Test/Fx/Smoke", [](Transform* parent) {
        GameObject* g = GameObject::Create("Smoke", parent);
        g->AddComponent<Pooled>();
        return g;
    });
    FxLoader loader;
    GameObject* panel = GameObject::Create("panel");
    Pooled* first = loader.LoadResources("Smoke", panel->transform());
    loader.FreeResources(first);
    Destroy(panel);  // takes the free instance with it
    // Gives the destruction a frame to take effect before the loader is asked again.
    app.StepFrames(1);
    Transform* root = GameObject::Create("root")->transform();
    Pooled* next = loader.LoadResources("Smoke", root);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->transform()->parent(), root);
    EXPECT_EQ(next->created, 1) << "a new instance, not the destroyed one";
    // The entry of the destroyed instance must be gone from the pool, not merely passed over.
    ASSERT_EQ(loader.dictResourcesPool["Smoke"].size(), 1u);
    EXPECT_EQ(loader.dictResourcesPool["Smoke"][0].get(), next);
}

TEST(ResourcesLoaderTest, ATemplateWithoutThePooledComponentLeavesNothingBehind) {
    Application app;
    Resources::RegisterPrefab("Test/Fx/Plain",
                              [](Transform* parent) { return GameObject::Create("Plain", parent); });
    FxLoader loader;
    Transform* root = GameObject::Create("root")->transform();
    // The missing component only shows once the prefab has been instantiated under root, so the
    // loader has to remove that object before throwing. No frame is stepped, so the child must be
    // gone at once.
    EXPECT_THROW(loader.LoadResources("Plain", root), std::invalid_argument);
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_TRUE(loader.dictResourcesPool["Plain"].empty());
}

}  // namespace
