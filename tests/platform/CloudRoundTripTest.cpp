/*
 * Runs the game's services against a real backend over HTTP, to check that saves travel between
 * devices, outlive sessions and restarts, and fail cleanly when nobody answers. A Device wires the
 * services to a backend and steps frames until a callback has reported, which turns the
 * asynchronous calls into plain true or false results. Sign-in has to come before the first upload
 * or download, except where a record from an earlier run is restored. Devices are created one
 * after another because each sets the same static data path.
 */
#include <gtest/gtest.h>

#include "BackendTestSupport.h"

#include <atomic>
#include "engine/app/Application.h"
#include "platform/backend/LocalBackendHost.h"
#include "tests/services/CloudTestSupport.h"

using namespace platform;
using namespace backendtest;
using namespace cloudtest;

namespace {

// One device: its own data folder and run of the game, with the ten cloud modules, an item-skin
// module that stays local, and the real HTTP client against a shared backend.
class Device {
public:
    // The order matters: the data path is set before anything may read it, and the backend is
    // wired into the services before Init starts them. An empty address makes the device start a
    // service of its own.
    Device(const std::filesystem::path& dataFolder, const std::string& address, const std::string& account) {
        engine::Application::SetPersistentDataPath(dataFolder);
        LocalBackendOptions options;
        options.dataFolder = dataFolder;
        options.address = address;
        options.prompt = std::make_shared<FixedAccountNamePrompt>(account);
        backend = LocalBackend::Start(options);
        services = CreateServicesObject();
        backend->WireInto(*services);
        services->Init();
        for (const std::string& key : CloudKeys()) {
            // Held by pointer, so the address given to the registry stays valid when the vector
            // grows.
            modules.push_back(std::make_unique<FakeModule>(key));
            PlayfabDataRegistry::Register(modules.back().get());
        }
    }

    // Steps frames, waiting for the answers on their way, until `done` holds (at most 600 frames).
    bool PumpUntil(const std::function<bool()>& done) {
        // Each round waits up to 200 ms for a pending answer, the game client's first and
        // otherwise the identity client's, and then steps one frame so the answer can be handled.
        // With nothing in flight it steps without waiting.
        for (int i = 0; i < 600 && !done(); ++i) {
            if (backend->Client()->InFlight() > 0) {
                backend->Client()->WaitForAnswer(std::chrono::milliseconds(200));
            } else if (backend->Identity()->InFlight() > 0) {
                backend->Identity()->WaitForAnswer(200);
            }
            app.Step(1.0f / 60.0f);
        }
        // Asked once more, so a callback that fires in the last frame still counts.
        return done();
    }
    bool SignIn() {
        // Three states: empty while no answer has come, then true or false. A plain bool could not
        // tell a refusal from a call still running.
        std::optional<bool> signedIn;
        services->StartCoroutine(services->LoginGoogle([&](bool ok) { signedIn = ok; }));
        // The value is read only after the pump has succeeded; the two logins run in sequence, and
        // the second is skipped if the first fails.
        if (!PumpUntil([&] { return signedIn.has_value(); }) || !*signedIn) return false;
        std::optional<bool> loggedIn;
        services->LoginPlayFab([&](bool ok) { loggedIn = ok; });
        return PumpUntil([&] { return loggedIn.has_value(); }) && *loggedIn;
    }
    bool Upload() {
        std::optional<bool> uploaded;
        // A null result is how this call reports failure.
        services->SetDataPlayFab(
            [&](const Velmora::Libs::UpdateUserDataResult* r) { uploaded = r != nullptr; });
        return PumpUntil([&] { return uploaded.has_value(); }) && *uploaded;
    }
    bool Download() {
        std::optional<bool> downloaded;
        services->GetDataPlayFab([&](bool ok) { downloaded = ok; });
        return PumpUntil([&] { return downloaded.has_value(); }) && *downloaded;
    }

    // Declared first, so the application exists before the constructor body runs and is destroyed
    // after the backend and the modules.
    engine::Application app;
    std::unique_ptr<LocalBackend> backend;
    GameServices* services = nullptr;
    std::vector<std::unique_ptr<FakeModule>> modules;
    FakeModule itemSkins{"ItemManager"};
};

// Device A uploads as alice, B downloads as alice into another folder, and C signs in as somebody
// else in B's folder. Each block ends its device before the next one begins.
TEST(CloudRoundTrip, TheServerCopyMovesAcrossDevicesByteForByte) {
    TempFolder serverFolder;
    TempFolder folderA;
    TempFolder folderB;
    auto server = OpenBackendServer(serverFolder.path(), {});
    ASSERT_TRUE(server);
    ASSERT_GT(server->Start(), 0);

    std::map<std::string, std::string> uploadedRecords;
    std::string playerA;
    {
        Device a(folderA.path(), server->Address(), "alice");
        ASSERT_TRUE(a.SignIn());
        // The coin value is 2^53 + 1, the first whole number a double cannot hold; a detour
        // through floating point would turn it into 9007199254740992.
        for (auto& module : a.modules) {
            // Text the JSON writer must keep exactly: non-ASCII, escapes, large numbers.
            module->SetRecord(R"({"key":")" + module->Key() +
                              R"(","name":"Åsa \"Ω\" \\ ✓","coin":9007199254740993})");
            // Taken back from the module, so the later comparison uses the form the module itself
            // reports.
            uploadedRecords[module->Key()] = module->Record();
        }
        a.itemSkins.SetRecord(R"({"skins":["device-a"]})");
        ASSERT_TRUE(a.Upload());
        EXPECT_GT(a.services->Record().lastSaveTime, 0);
        playerA = a.services->Record().playFabId;
        a.services->LogoutGoogle();
        // Lets the requests still in flight finish before the device and its client are destroyed.
        EXPECT_TRUE(a.PumpUntil([&] { return a.backend->Client()->InFlight() == 0; }));
    }
    {
        Device b(folderB.path(), server->Address(), "alice");
        ASSERT_TRUE(b.SignIn());
        EXPECT_EQ(b.services->Record().playFabId, playerA) << "the same account is the same player";
        ASSERT_TRUE(b.Download());
        // The download fills the server copy; this step hands it to the modules, so their records
        // are compared only afterwards.
        b.services->SaveDataToLocal();
        for (auto& module : b.modules)
            EXPECT_EQ(module->Record(), uploadedRecords.at(module->Key())) << module->Key();
        EXPECT_EQ(b.itemSkins.Record(), R"({"key":"ItemManager","n":0})")
            << "item skins stay on their device";
    }
    {
        // Reuses B's folder, so whatever alice's run left there must not make this account her
        // player.
        Device c(folderB.path(), server->Address(), "mallory");
        ASSERT_TRUE(c.SignIn());
        EXPECT_NE(c.services->Record().playFabId, playerA);
        ASSERT_TRUE(c.Download());
        // The download itself succeeds; a player without data gets an empty set, not an error.
        EXPECT_TRUE(c.services->ServerSaveData()->Data.empty())
            << "another account sees none of alice's data";
    }
    server->Stop();
}

TEST(CloudRoundTrip, WithNoAddressTheGameStartsItsOwnServiceInTheDataFolder) {
    TempFolder folder;
    {
        Device device(folder.path(), "", "solo");
        ASSERT_TRUE(device.backend->Server());
        // A search backwards from position 0 can match only at the start, so this tests the prefix
        // and leaves the port open.
        EXPECT_EQ(device.backend->Address().rfind("http://127.0.0.1:", 0), 0u);
        ASSERT_TRUE(device.SignIn());
        ASSERT_TRUE(device.Upload());
    }
    {
        // As the composition root installs it: on the facade's object, with the facade's title.
        engine::Application app;
        // Two different titles, so the check below can tell that the second set is the one in use.
        GameServices::SetDeploymentSettings({"DEV01", "", ""}, {"REL01", "", ""});
        GameServices* services = CreateServicesObject();
        LocalBackendOptions options;
        options.dataFolder = folder.path();
        options.prompt = std::make_shared<FixedAccountNamePrompt>("solo");
        LocalBackendHost* host = LocalBackendHost::Install(*services, options);
        ASSERT_NE(host, nullptr);
        services->Init();
        EXPECT_EQ(host->Backend()->Client()->Settings().TitleId, "REL01");
        RawClient raw(host->Backend()->Server()->Port());
        // Account creation is off in both probes, so they cannot create the player whose existence
        // is being checked.
        EXPECT_EQ(raw.Login(raw.Token("solo"), "google", false, "OTHER").status, 400)
            << "the service knows its title";
        // The default of true makes an answer without the field fail: only a login that found the
        // existing player gives false.
        EXPECT_EQ(raw.Login(raw.Token("solo"), "google", false, "REL01").body.value("newlyCreated", true),
                  false)
            << "the player of the earlier run is kept in the data folder";
        // The settings are static, so they are cleared for the tests that follow.
        GameServices::SetDeploymentSettings({}, {});
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "backend" / "backend.db"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "keys" / "credentials.key"));
}

// The provider's token lives minutes and a session hours: a device signed in once still saves and
// resets after its session expired (it signs in again, once) and after a restart days later (with
// the credential the backend gave it).
TEST(CloudRoundTrip, ASignedInDeviceStillSavesAfterItsSessionExpiredAndDaysLater) {
    TempFolder serverFolder;
    TempFolder folder;
    // Shared with the clock's lambda, which keeps its own reference for as long as the server uses
    // it.
    auto now = std::make_shared<std::atomic<int64_t>>(1'800'000'000);
    BackendServerOptions options;
    options.clock = [now] { return now->load(); };
    auto server = OpenBackendServer(serverFolder.path(), options);
    ASSERT_TRUE(server);
    ASSERT_GT(server->Start(), 0);
    std::string record;
    {
        Device device(folder.path(), server->Address(), "alice");
        ASSERT_TRUE(device.SignIn());
        ASSERT_TRUE(device.Upload());
        *now += 13 * 3600;  // the session has expired
        // The clock moved 13 hours against a session of 12, but the device learns of it only from
        // the server's next answer.
        EXPECT_TRUE(device.services->IsLoggedInPlayfab()) << "the device does not know it yet";
        EXPECT_TRUE(device.Upload());
        // The saved state as text, which stands in for what a restart would load.
        record = device.services->GetData().dump();
    }
    *now += 5 * 86400;
    // Both kinds of request start from a fresh device, so neither can lean on a session the other
    // opened.
    for (const char* step : {"upload", "reset"}) {
        SCOPED_TRACE(step);
        Device restarted(folder.path(), server->Address(), "alice");
        restarted.services->SetData(record);
        // Restoring the record brings back no live session, so the request below has to sign in by
        // itself.
        ASSERT_FALSE(restarted.services->IsLoggedInPlayfab());
        if (std::string(step) == "upload") {
            EXPECT_TRUE(restarted.Upload());
        } else {
            std::optional<bool> reset;
            restarted.services->DeletePlayfabData([&] { reset = true; }, [&] { reset = false; });
            ASSERT_TRUE(restarted.PumpUntil([&] { return reset.has_value(); }));
            EXPECT_TRUE(*reset);
        }
        // Carries on whatever the sign-in changed, so the second restart begins from the latest
        // state.
        record = restarted.services->GetData().dump();
    }
    server->Stop();
}

TEST(CloudRoundTrip, AnUnreachableBackendEndsInTheFailurePath) {
    TempFolder folder;
    // The test counts on nothing listening at this port.
    Device device(folder.path(), "http://127.0.0.1:9", "alice");
    std::optional<bool> signedIn;
    device.services->StartCoroutine(device.services->LoginGoogle([&](bool ok) { signedIn = ok; }));
    // The callback must come even without a server; otherwise the pump would run out of frames.
    ASSERT_TRUE(device.PumpUntil([&] { return signedIn.has_value(); }));
    EXPECT_FALSE(*signedIn) << "no token can be had";
    EXPECT_FALSE(device.services->HaveLoggedIn());
}

}  // namespace
