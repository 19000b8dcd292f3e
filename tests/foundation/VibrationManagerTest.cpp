/*
 * Checks that the vibration switch gates presets and that loading a record and toggling raise
 * events differently, then that the connectivity checker reports its first result and later
 * changes. Listeners sit on class-level events that outlive each test, so every test that adds one
 * removes it by token before the locals it captured by reference go away.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/app/Haptics.h"
#include "foundation/molvane/device/InternetChecker.h"
#include "foundation/molvane/haptics/VibrationManager.h"

using namespace engine;
using molvane::VibrationManager;
using Type = VibrationManager::EHapticType;

namespace {

class VibrationManagerTest : public ::testing::Test {
protected:
    // The played list is static, so entries from an earlier test would otherwise show up in the
    // next comparison.
    void SetUp() override { Haptics::Played().clear(); }
    Application app;
    // Initialised after app, because members are built in declaration order.
    VibrationManager* v = GameObject::Create("Main")->AddComponent<VibrationManager>();
};

TEST_F(VibrationManagerTest, PlaysThePresetOnlyWhileOn) {
    v->Haptic(Type::MediumImpact);
    v->SetStatus(false);
    v->Haptic(Type::SoftImpact);
    EXPECT_EQ(Haptics::Played(), (std::vector<int>{5}));
}

TEST_F(VibrationManagerTest, SettingTheSameStatusChangesNothing) {
    int raised = 0;
    auto token = VibrationManager::OnStatusChanged.Add([&](bool) { ++raised; });
    // A new manager is already on, so this raises nothing and leaves the record unchanged.
    v->SetStatus(true);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(v->DataChanged());
    v->SetStatus(false);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(v->DataChanged());
    EXPECT_EQ(v->GetData().dump(), R"({"status":false})");
    VibrationManager::OnStatusChanged.Remove(token);
}

TEST_F(VibrationManagerTest, LoadingReplacesTheRecordAndReportsIt) {
    std::vector<bool> seen;
    auto token = VibrationManager::OnStatusChanged.Add([&](bool s) { seen.push_back(s); });
    v->SetData("");
    v->SetData(R"({"status":false})");
    v->SetData("{}");
    v->SetData("not json");
    // Every load raises the event, even when the status stays the same: empty text, {} and
    // unparsable text each report true.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, true}));
    EXPECT_FALSE(v->DataChanged());
    VibrationManager::OnStatusChanged.Remove(token);
}

TEST(InternetCheckerTest, ReportsAtTheFirstCheckThenOnlyChanges) {
    Application app;
    Device::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    std::vector<bool> seen;
    auto token = molvane::InternetChecker::OnStatusChanged.Add([&](bool s) { seen.push_back(s); });
    GameObject::Create("Main")->AddComponent<molvane::InternetChecker>();
    app.RunFor(3);
    Device::SetInternetReachability(NetworkReachability::NotReachable);
    app.RunFor(1.1f);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    molvane::InternetChecker::OnStatusChanged.Remove(token);
    // Reachability is static too, so the connected value is put back for later tests.
    Device::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
