#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/time/Time.h"
#include "foundation/molvane/save/SaveManager.h"

using namespace engine;
using molvane::SaveManager;

namespace {

// The save manager on a scene object, driven by the frame loop with chosen frame times.
class SaveManagerScene : public ::testing::Test {
protected:
    void SetUp() override {
        Device::SetUniqueIdentifier("test-device-1234");
        Application::SetPersistentDataPath(folder.path());
        manager = GameObject::Create("Main")->AddComponent<SaveManager>();
        manager->RegisterSaveData(&user);
        manager->Load();
    }
    std::filesystem::path File() const { return folder.path() / "Save" / SaveManager::SAVE_NAME; }
    bool Written() const {
        manager->WaitForWrites();
        return std::filesystem::exists(File());
    }

    savetest::TempFolder folder;
    savetest::FakeSaveable user{"UserData"};  // outlives the application, whose quit saves it
    Application app;
    SaveManager* manager = nullptr;
};

// Spends during its Update, as a button or a booster does, on the frame it is told to.
class Spender : public Component {
public:
    savetest::FakeSaveable* user = nullptr;
    bool spendNow = false;
    void Update() override {
        if (!spendNow) return;
        spendNow = false;
        user->Change("coin", 5);
    }
};

TEST_F(SaveManagerScene, AChangeIsOnDiskByTheEndOfItsFrame) {
    Time::SetTimeScale(0);  // the game stands still; saving does not wait for game time
    auto* spender = GameObject::Create("Spender")->AddComponent<Spender>();
    spender->user = &user;
    app.RunFor(6);
    EXPECT_FALSE(Written()) << "nothing changed";

    spender->spendNow = true;  // during the next frame's Update
    app.Step(0.016f);
    EXPECT_TRUE(Written());
    EXPECT_FALSE(user.DataChanged());

    std::filesystem::remove(File());
    app.RunFor(1);
    EXPECT_FALSE(Written()) << "nothing changed since";
    user.Change("coin", 6);  // between frames
    app.Step(0.016f);
    EXPECT_TRUE(Written());
}

TEST_F(SaveManagerScene, OneSavePerInterruptionAndOneAtQuit) {
    app.Step(0.016f);
    user.Change("coin", 1);
    app.SetPaused(true);
    EXPECT_TRUE(Written());
    std::filesystem::remove(File());
    user.Change("coin", 2);
    app.SetFocused(false);
    EXPECT_FALSE(Written()) << "pause and focus loss of one interruption save once";
    app.SetPaused(false);
    app.SetFocused(true);
    app.SetFocused(false);
    EXPECT_TRUE(Written());
    std::filesystem::remove(File());
    user.Change("coin", 3);
    app.Quit();
    EXPECT_TRUE(Written());
}

TEST_F(SaveManagerScene, TheNextRunReadsWhatThisRunWrote) {
    user.Change("coin", 77);
    manager->Save();
    savetest::FakeSaveable again{"UserData"};
    molvane::SaveManagerCore next(folder.path(), "test-device-1234");
    next.RegisterSaveData(&again);
    next.Load();
    EXPECT_EQ(again.record()["coin"], 77);
}

}  // namespace
