/*
 * Tests how the singleton bases register, find, create and refuse their one instance, both for
 * scene components and for plain objects. The component tests share a fixture whose Application
 * provides the scene, and they step it after a Destroy so that the removal has happened before
 * they read the result. What the tessaro component base remembers belongs to the type and outlives
 * a test, so it is reset before each one. The plain-object tests need no scene, and one of them
 * races several threads for the first construction.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "foundation/molvane/singleton/LazySingletonMono.h"
#include "foundation/molvane/singleton/Singleton.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "foundation/tessaro/singleton/MonoSingleton.h"
#include "foundation/tessaro/singleton/Singleton.h"

using namespace engine;

namespace {

// Counts the Awake calls of Manager that went on past the base call. It is shared by the tests, so
// SetUp sets it back to 0.
int gAfterBaseCalls = 0;

struct Manager : molvane::SingletonMono<Manager> {
    void Awake() override {
        SingletonMono::Awake();
        ++gAfterBaseCalls;  // an override's own work runs even on a duplicate
    }
};

struct Lazy : molvane::LazyPersistentSingletonMono<Lazy> {};

namespace deep {
struct ConfigLike : tessaro::MonoSingleton<ConfigLike> {
    // This text, not the C++ type name, ends up in the created object's name and in the log lines
    // the tests compare.
    static constexpr const char* kFullTypeName = "Tessaro.Config.ConfigManager";
};
}  // namespace deep
using deep::ConfigLike;

// A registry whose own hooks reach for the single instance, as managers that fill themselves do.
struct SelfReading : tessaro::MonoSingleton<SelfReading> {
    // Runs while the read that creates the object is still in progress, so it must get this very
    // object, neither null nor a second one.
    void Awake() override { seenInAwake = Instance(); }
    void OnEnable() override { seenInOnEnable = Instance(); }
    SelfReading* seenInAwake = nullptr;
    SelfReading* seenInOnEnable = nullptr;
};

struct Counted {
    Counted() {
        ++constructed;
        // Gives up the processor in the middle of construction, so that an unguarded second thread
        // would have a chance to construct another instance and push the count above 1.
        std::this_thread::yield();
    }
    // Atomic because several threads may construct at the same time if the guard fails, and the
    // count must still be right then.
    static inline std::atomic<int> constructed{0};
};

struct Plain {
    int value = 41;
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        gAfterBaseCalls = 0;
        // Destroying any instance makes later reads return null for good, so without the reset one
        // test would decide what the next one gets.
        ConfigLike::ResetForTests();
        SelfReading::ResetForTests();
    }
    // A member of the fixture, so it exists before SetUp runs and each test gets a scene owner of
    // its own.
    Application app;
};

TEST_F(SingletonTest, FirstComponentRegistersDuplicateGoesWithItsWholeObject) {
    GameObject* first = GameObject::Create("first");
    Manager* a = first->AddComponent<Manager>();
    GameObject* second = GameObject::Create("second");
    struct Other : Component {};
    Ref<Other> sibling(second->AddComponent<Other>());
    second->AddComponent<Manager>();
    EXPECT_EQ(Manager::I(), a);
    // One call comes from the registered component and one from the duplicate: the base call marks
    // the duplicate's object for destruction but does not stop the override.
    EXPECT_EQ(gAfterBaseCalls, 2);
    app.Step(0.016f);
    EXPECT_FALSE(sibling) << "the duplicate's object is destroyed with every component on it";
    EXPECT_EQ(Manager::I(), a);
    EXPECT_TRUE(Manager::IsSingletonAlive());
    Destroy(first);
    app.Step(0.016f);
    EXPECT_EQ(Manager::I(), nullptr);
    EXPECT_FALSE(Manager::IsSingletonAlive());
    Manager* again = GameObject::Create("again")->AddComponent<Manager>();
    EXPECT_EQ(Manager::I(), again) << "a later component can register again";
}

TEST_F(SingletonTest, DestroyingADuplicateLeavesTheRegisteredOne) {
    Manager* a = GameObject::Create("a")->AddComponent<Manager>();
    GameObject* dup = GameObject::Create("dup");
    dup->AddComponent<Manager>();
    // The duplicate never held the registration, so its teardown must leave the slot alone;
    // clearing it unconditionally would make I() null here.
    Destroy(dup);
    app.Step(0.016f);
    EXPECT_EQ(Manager::I(), a);
}

TEST_F(SingletonTest, LazyPersistentIsCreatedOnceByNameAndSurvivesReload) {
    EXPECT_FALSE(Lazy::IsSingletonAlive());
    Lazy* first = Lazy::I();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "[Lazy]");
    EXPECT_EQ(Lazy::I(), first);
    EXPECT_EQ(app.scene().CountObjectsOfType<Lazy>(), 1);
    app.scene().Reload();
    EXPECT_EQ(Lazy::I(), first);
    EXPECT_TRUE(first->gameObject()->dontDestroyOnLoad());
}

TEST_F(SingletonTest, LazyFindsOneAlreadyInTheScene) {
    // Removes whatever Lazy instance exists, even one this read has just created, so that the
    // placed component is the only candidate afterwards.
    Destroy(Lazy::I() ? Lazy::I()->gameObject() : nullptr);
    app.Step(0.016f);
    GameObject* g = GameObject::Create("placed");
    g->SetActive(false);
    Lazy* placed = g->AddComponent<Lazy>();
    g->SetActive(true);
    EXPECT_EQ(Lazy::I(), placed);
}

TEST_F(SingletonTest, MonoSingletonCreatesWithTheFullNameAndLogsOnce) {
    LogCapture log;
    ConfigLike* c = ConfigLike::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject()->name(), "(Singleton) Tessaro.Config.ConfigManager");
    EXPECT_TRUE(c->gameObject()->dontDestroyOnLoad());
    EXPECT_EQ(log.Count("[Singleton] An instance of Tessaro.Config.ConfigManager is needed in the scene, so "
                        "'(Singleton) Tessaro.Config.ConfigManager' was created with DontDestroyOnLoad."),
              1);
    // Emptied so that the second read is judged alone: it must return the same object without
    // logging.
    log.Clear();
    EXPECT_EQ(ConfigLike::Instance(), c);
    EXPECT_TRUE(log.Lines().empty());
}

// Once a deadlock: the hooks ran under the creating read's lock.
TEST_F(SingletonTest, MonoSingletonHooksThatReadInstanceGetTheNewOne) {
    LogCapture log;
    SelfReading* created = SelfReading::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->seenInAwake, created);
    EXPECT_EQ(created->seenInOnEnable, created);
    EXPECT_TRUE(created->gameObject()->activeSelf());
    EXPECT_EQ(Scene::Active().CountObjectsOfType<SelfReading>(), 1);
    EXPECT_EQ(log.Count("is needed in the scene"), 1);
    // This line is logged when a search finds an instance in the scene. Zero shows that the hooks'
    // reads were not answered that way.
    EXPECT_EQ(log.Count("Using instance already created"), 0);
}

TEST_F(SingletonTest, MonoSingletonReturnsNothingForeverAfterAnyDestruction) {
    ConfigLike* c = ConfigLike::Instance();
    GameObject* other = GameObject::Create("other");
    other->AddComponent<ConfigLike>();
    // Only the second component is destroyed, yet the mark it leaves is kept per type, so reads
    // return null although c is alive.
    Destroy(other);
    app.Step(0.016f);
    LogCapture log;
    EXPECT_EQ(ConfigLike::Instance(), nullptr) << "even though " << c->name() << " still exists";
    EXPECT_EQ(ConfigLike::Instance(), nullptr);
    // Each refused read logs its own line, so two reads give 2.
    EXPECT_EQ(log.Count("already destroyed on application quit. Won't create again - returning null."), 2);
}

TEST_F(SingletonTest, MonoSingletonWarnsAboutTwoInTheScene) {
    GameObject::Create("x")->AddComponent<ConfigLike>();
    GameObject::Create("y")->AddComponent<ConfigLike>();
    LogCapture log;
    ASSERT_NE(ConfigLike::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("there should never be more than 1 singleton!"));
    ConfigLike::ResetForTests();
    GameObject::Create("z");
    LogCapture log2;
    ConfigLike::Instance();
    // That line belongs to finding a single placed instance, as the next test shows, and must not
    // appear when two were placed.
    EXPECT_FALSE(log2.Contains("Using instance already created"));
}

TEST_F(SingletonTest, MonoSingletonUsesAPlacedInstanceWithALogLine) {
    GameObject::Create("Placed")->AddComponent<ConfigLike>();
    LogCapture log;
    ConfigLike::Instance();
    EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: Placed"));
}

TEST(PlainSingletonTest, TwoThreadsConstructOneInstance) {
    tessaro::Singleton<Counted>::ResetForTests();
    Counted::constructed = 0;
    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes its own element and no reallocation or lock
    // is involved.
    std::vector<Counted*> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { seen[i] = tessaro::Singleton<Counted>::Instance(); });
    // Joining first makes all the writes to seen complete and visible before they are compared.
    for (auto& t : threads) t.join();
    EXPECT_EQ(Counted::constructed.load(), 1);
    for (Counted* p : seen) EXPECT_EQ(p, seen[0]);
}

TEST(PlainSingletonTest, MolvaneSingletonIsMadeOnFirstUse) {
    EXPECT_EQ(molvane::Singleton<Plain>::I()->value, 41);
    // Written through one read and seen through the next, which shows that both reach the same
    // object.
    molvane::Singleton<Plain>::I()->value = 5;
    EXPECT_EQ(molvane::Singleton<Plain>::I()->value, 5);
}

}  // namespace
