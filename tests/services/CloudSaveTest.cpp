/*
 * Runs the account facade through sign-in, upload, download, reset and sign-out against fake
 * backend and Google clients. A call on the facade queues a request in the fake backend, the test
 * answers it with success or failure, and the next frame brings the outcome to the callback. Tests
 * then look at the queued data, the modules' imports, the account record and the event counts.
 * Time moves only when a test steps a frame or sets the device clock, so the daily upload rule and
 * the request time limit are checked without waiting.
 */
#include <gtest/gtest.h>

#include "CloudTestSupport.h"
#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"

using namespace engine;
using namespace cloudtest;
using Velmora::Libs::GetUserDataResult;
using Velmora::Libs::PlayFabManager;
using Velmora::Libs::UpdateUserDataResult;

namespace {

// The account facade on its object with a fake backend client, a fake Google library, the ten cloud
// modules registered and an item-skin module that is not, and a device clock the test sets.
class CloudSave : public ::testing::Test {
protected:
    // The clock, both clients and the key store are put in place before Init(), so the facade
    // starts on the fakes. The modules are registered before any test body runs, since uploads and
    // downloads go through the registry.
    void SetUp() override {
        DeviceClock::Set(clock);
        services = CreateServicesObject();
        services->GetComponent<PlayFabManager>()->SetClient(client);
        services->GetComponent<Velmora::Libs::GoogleSignInManager>()->SetClient(google);
        services->SetKeyStore(keys);
        services->Init();
        for (const std::string& key : CloudKeys()) {
            // Builds a different record for each key, for example {"progress":"UserData"}, so data
            // stored under the wrong key would show up in a comparison.
            modules.push_back(std::make_unique<FakeModule>(key, R"({"progress":")" + key + R"("})"));
            // The registry is handed a raw pointer while `modules` keeps ownership. Holding the
            // modules by unique_ptr keeps their addresses stable when the vector grows.
            PlayfabDataRegistry::Register(modules.back().get());
        }
        saved = GameServices::OnSaveDataPlayFab.Add([this] { ++savedEvents; });
        deleted = GameServices::OnDeleteDataPlayFab.Add([this] { ++deletedEvents; });
    }
    // The events and the device clock are static and outlive the fixture. The handlers capture
    // `this`, so leaving them attached would let a later test call into a destroyed object.
    void TearDown() override {
        GameServices::OnSaveDataPlayFab.Remove(saved);
        GameServices::OnDeleteDataPlayFab.Remove(deleted);
        DeviceClock::Reset();
    }

    void Frame(float seconds = 1.0f / 60.0f) { app.Step(seconds); }
    // The fake backend answers its oldest request; the answer arrives with the next frame.
    void Succeed() {
        // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
        // as failed but its body goes on.
        ASSERT_TRUE(client->HasRequest());
        client->Succeed();
        Frame();
    }
    void Fail() {
        ASSERT_TRUE(client->HasRequest());
        client->Fail();
        Frame();
    }
    // Google sign-in with `authCode`, then the backend login.
    void SignIn(const std::string& authCode = "auth-code-alice") {
        google->next = GoogleSuccess(authCode);
        // An optional separates "no answer yet" from "refused", so comparing it with true fails in
        // both cases.
        std::optional<bool> signedIn;
        services->StartCoroutine(services->LoginGoogle([&](bool ok) { signedIn = ok; }));
        // The Google sign-in is a coroutine and may need several frames. The limit of ten keeps a
        // sign-in that never answers from hanging the test.
        for (int i = 0; i < 10 && !signedIn; ++i) Frame();
        ASSERT_EQ(signedIn, std::optional<bool>(true));
        std::optional<bool> loggedIn;
        services->LoginPlayFab([&](bool ok) { loggedIn = ok; });
        Succeed();
        ASSERT_EQ(loggedIn, std::optional<bool>(true));
    }
    // Starts an upload; its outcome lands in `uploaded`.
    void Upload() {
        // Cleared first so that a result from an earlier upload can't pass for this one: empty
        // means still waiting, and a null result counts as failure.
        uploaded.reset();
        services->SetDataPlayFab(
            [this](const UpdateUserDataResult* result) { uploaded = result != nullptr; });
    }
    void SetUtc(int64_t unixSeconds) { clock->SetUtcNow(DateTime::FromUnixSeconds(unixSeconds)); }

    std::shared_ptr<FakeDeviceClock> clock = std::make_shared<FakeDeviceClock>();
    std::shared_ptr<FakeBackendClient> client = std::make_shared<FakeBackendClient>();
    std::shared_ptr<FakeGoogleClient> google = std::make_shared<FakeGoogleClient>();
    std::shared_ptr<MemoryKeyStore> keys = std::make_shared<MemoryKeyStore>();
    Application app;
    GameServices* services = nullptr;
    std::vector<std::unique_ptr<FakeModule>> modules;
    // Never registered, so its key must not turn up in an upload, and neither a download nor a
    // reset may touch its record.
    FakeModule itemSkins{"ItemManager", R"({"skins":[3]})"};
    std::optional<bool> uploaded;
    int savedEvents = 0;
    int deletedEvents = 0;
    Event<>::Token saved = 0;
    Event<>::Token deleted = 0;
};

TEST_F(CloudSave, UploadSendsEveryRegisteredModuleAndStampsTheTimeOnSuccess) {
    SignIn();
    SetUtc(1'800'000'000);
    std::optional<bool> done;
    services->SetDataPlayFab([&](const UpdateUserDataResult* result) { done = result != nullptr; });
    ASSERT_TRUE(client->HasRequest());
    // A reference into the queued request, so it is read before Succeed() answers that request.
    const auto& sent = client->Front().data;
    // Equal sizes together with the lookup of each module's key prove that nothing else is sent.
    ASSERT_EQ(sent.size(), CloudKeys().size());
    for (const auto& module : modules)
        EXPECT_EQ(sent.at(module->Key()), module->ExportData()) << module->Key();
    EXPECT_FALSE(sent.contains("ItemManager")) << "item skins stay on the device";
    EXPECT_FALSE(sent.contains("GameServices")) << "the account record is not cloud data";
    // Cleared here so that the last check can only pass if the successful upload marks the account
    // record as changed; the new upload time has to be saved on the device too.
    services->SetDataChanged(false);
    Succeed();
    EXPECT_EQ(done, std::optional<bool>(true));
    EXPECT_EQ(services->Record().lastSaveTime, 1'800'000'000);
    EXPECT_EQ(savedEvents, 1);
    EXPECT_TRUE(services->DataChanged());
}

TEST_F(CloudSave, FailedUploadKeepsTheTimeAndRaisesNothing) {
    SignIn();
    SetUtc(1'800'000'000);
    std::optional<bool> done;
    services->SetDataPlayFab([&](const UpdateUserDataResult* result) { done = result != nullptr; });
    Fail();
    EXPECT_EQ(done, std::optional<bool>(false));
    // No upload has succeeded yet, so the time is still 0 and the save button isn't blocked for a
    // day by a failed attempt.
    EXPECT_EQ(services->Record().lastSaveTime, 0);
    EXPECT_EQ(savedEvents, 0);
}

TEST_F(CloudSave, SaveButtonUploadsOncePerDayByTheUtcClock) {
    SignIn();
    const int64_t start = 1'800'000'000;
    SetUtc(start);
    EXPECT_TRUE(services->IsAllowSave()) << "a fresh install may upload at once";
    // Accepts a null callback. The second press is refused even though no upload time has been
    // stamped yet, so the request under way must block it by itself.
    ASSERT_TRUE(services->SaveFromButton(nullptr));
    EXPECT_FALSE(services->SaveFromButton(nullptr)) << "a second press while the first upload is under way";
    Succeed();
    struct Case {
        int64_t elapsed;
        bool allowed;
    };
    // The limit is inclusive: 86399 seconds after the upload is still refused, 86400 is allowed.
    // The remaining time isn't clamped, so at 90000 seconds it is 86400 - 90000 = -3600, and code
    // that displays it must expect negative values.
    for (Case c :
         {Case{0, false}, Case{1, false}, Case{86399, false}, Case{86400, true}, Case{90000, true}}) {
        SetUtc(start + c.elapsed);
        EXPECT_EQ(services->IsAllowSave(), c.allowed) << c.elapsed;
        EXPECT_EQ(services->GetSaveTimeRemaining(), 86400 - c.elapsed);
    }
    // Back inside the day, 100 seconds after the upload. The refusal must come before anything is
    // queued, which the check on the client shows.
    SetUtc(start + 100);
    EXPECT_FALSE(services->SaveFromButton(nullptr)) << "a popup opened before still asks the rule";
    EXPECT_FALSE(client->HasRequest());
    services->LogoutGoogle();
    EXPECT_TRUE(services->IsAllowSave()) << "sign-out clears the last upload time";
    EXPECT_FALSE(services->SaveFromButton(nullptr)) << "but a signed-out account has nothing to save";
}

TEST_F(CloudSave, DownloadThenChooseTheServerCopy) {
    SignIn();
    // Covers three situations at once: keys that have a module, a key no module owns ("Other"),
    // and modules for which the server holds no entry.
    client->stored = {{"UserData", R"({"stage":40})"}, {"ThemeManager", R"({"theme":"3"})"}, {"Other", "{}"}};
    std::optional<bool> got;
    services->GetDataPlayFab([&](bool ok) { got = ok; });
    EXPECT_EQ(client->Front().playFabId, "PLAYER1");
    Succeed();
    ASSERT_EQ(got, std::optional<bool>(true));
    // The download only keeps the copy; this call is what writes it into the modules. That split
    // is what lets the player choose between the two copies.
    services->SaveDataToLocal();
    for (const auto& module : modules) {
        // One import per module, including those without an entry, so no module keeps local
        // progress next to progress from the server copy.
        ASSERT_EQ(module->imports.size(), 1u) << module->Key();
        if (module->Key() == "UserData") {
            EXPECT_EQ(module->Record(), R"({"stage":40})");
        } else if (module->Key() == "ThemeManager") {
            EXPECT_EQ(module->Record(), R"({"theme":"3"})");
        } else {
            EXPECT_EQ(module->defaultsDrawn, 1) << module->Key() << " lacks an entry: its default applies";
        }
    }
    EXPECT_TRUE(itemSkins.imports.empty());
}

TEST_F(CloudSave, ACopyWithARecordThatCannotBeReadIsRefusedWholeAndReported) {
    SignIn();
    // Correctly paired brackets, 100000 levels deep. The text is well formed, so it is the depth
    // that must lead to a refusal, without exhausting the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::pair<const char*, std::string> unreadable[] = {{"cut off", R"({"stage":42,"coin":9)"},
                                                              {"empty", ""},
                                                              {"not an object", "[1]"},
                                                              {"nested too deep", deep}};
    for (const auto& [what, text] : unreadable) {
        SCOPED_TRACE(what);
        // The "ThemeManager" entry is readable in each round and still must not be imported. All
        // the records have to be checked before the first one is written, or the device would end
        // up with a mix of both copies.
        client->stored = {{"ThemeManager", R"({"theme":"3"})"}, {"UserData", text}};
        services->GetDataPlayFab(nullptr);
        Succeed();
        engine::LogCapture log;
        EXPECT_FALSE(services->SaveDataToLocal());
        EXPECT_TRUE(log.Contains("The cloud record \"UserData\" cannot be read"));
        for (const auto& module : modules) EXPECT_TRUE(module->imports.empty()) << module->Key();
    }
    // After the refusals a readable copy is applied as usual, so a refused download doesn't block
    // a later one.
    client->stored = {{"UserData", R"({"stage":40})"}};
    services->GetDataPlayFab(nullptr);
    Succeed();
    EXPECT_TRUE(services->SaveDataToLocal());
}

TEST_F(CloudSave, ChoosingTheLocalCopyUploadsItOverTheServerCopy) {
    SignIn();
    client->stored = {{"UserData", R"({"stage":2})"}};
    services->GetDataPlayFab(nullptr);
    Succeed();
    // The check on "UserData" below relies on this being the module with that key. The record is
    // changed after the download, so the upload has to export the current local state.
    modules[0]->SetRecord(R"({"stage":77})");
    Upload();
    Succeed();
    EXPECT_EQ(client->stored.at("UserData"), R"({"stage":77})");
    for (const auto& module : modules)
        EXPECT_TRUE(module->imports.empty()) << "the local copy stays as it is";
}

TEST_F(CloudSave, FailedDownloadLeavesNoEarlierDownloadToApply) {
    SignIn();
    client->stored = {{"UserData", R"({"stage":9})"}};
    services->GetDataPlayFab(nullptr);
    Succeed();
    // Makes sure there is an earlier copy to lose; without it the checks after the failure would
    // prove nothing.
    ASSERT_TRUE(services->ServerSaveData().has_value());
    std::optional<bool> got;
    services->GetDataPlayFab([&](bool ok) { got = ok; });
    Fail();
    EXPECT_EQ(got, std::optional<bool>(false));
    EXPECT_FALSE(services->ServerSaveData().has_value());
    // With the earlier copy discarded this must do nothing. Applying it would overwrite the device
    // with data the player wasn't just shown.
    services->SaveDataToLocal();
    for (const auto& module : modules) EXPECT_TRUE(module->imports.empty());
}

TEST_F(CloudSave, ApplyBeforeAnyDownloadChangesNothing) {
    // Neither signed in nor downloaded: the call must cope with having no server copy, and must
    // not treat that as a copy with every entry missing, which would reset the modules to their
    // defaults.
    services->SaveDataToLocal();
    for (const auto& module : modules) EXPECT_TRUE(module->imports.empty());
}

TEST_F(CloudSave, ResetWritesDefaultsLocallyAndInTheCloudAndSignsOut) {
    SignIn();
    SetUtc(1'800'000'000);
    // An upload first, so that lastSaveTime is not 0 and its clearing by the reset can be seen.
    Upload();
    Succeed();
    bool succeeded = false;
    services->DeletePlayfabData([&] { succeeded = true; }, nullptr);
    ASSERT_TRUE(client->HasRequest());
    // Copied by value, unlike a reference into the request, because it is compared after Succeed()
    // has answered that request.
    const auto cloudDefaults = client->Front().data;
    Succeed();
    ASSERT_TRUE(succeeded);
    for (const auto& module : modules) {
        EXPECT_EQ(module->defaultsDrawn, 2) << "one default for the cloud, one drawn anew for the device";
        EXPECT_EQ(client->stored.at(module->Key()), cloudDefaults.at(module->Key()));
        // The device must hold what was last imported, and that must differ from the cloud's
        // default, which shows that the second draw was used and not the first one reused.
        EXPECT_EQ(module->Record(), module->imports.back());
        EXPECT_NE(module->Record(), cloudDefaults.at(module->Key()));
    }
    EXPECT_EQ(itemSkins.Record(), R"({"skins":[3]})");
    EXPECT_FALSE(services->HaveLoggedIn());
    EXPECT_EQ(services->Record().lastSaveTime, 0);
    EXPECT_EQ(services->Record().playFabId, "");
    EXPECT_FALSE(services->IsLoggedInPlayfab()) << "the reset ends the backend session";
    EXPECT_EQ(deletedEvents, 1);
}

TEST_F(CloudSave, FailedResetChangesNothing) {
    SignIn();
    bool failed = false;
    services->DeletePlayfabData(nullptr, [&] { failed = true; });
    // The reset writes to the cloud first. When that fails, the device keeps its records and the
    // account stays signed in, so the player can try again without losing anything.
    Fail();
    EXPECT_TRUE(failed);
    for (const auto& module : modules) EXPECT_TRUE(module->imports.empty());
    EXPECT_TRUE(services->HaveLoggedIn());
    EXPECT_EQ(deletedEvents, 0);
}

TEST_F(CloudSave, SignOutEndsTheSessionAndTheNextSaveSignsInAgain) {
    SignIn();
    services->LogoutGoogle();
    EXPECT_FALSE(services->IsLoggedInPlayfab());
    EXPECT_EQ(client->sessionsEnded, 1);
    EXPECT_EQ(google->signOuts, 2) << "one before the sign-in, one at sign-out";
    SignIn("auth-code-second");
    // Ends the backend session only; the Google sign-in and its auth code remain. The upload
    // therefore has to queue a login before its own request.
    services->GetComponent<PlayFabManager>()->EndSession();  // as after a restart
    Upload();
    ASSERT_TRUE(client->HasRequest());
    EXPECT_EQ(client->Front().kind, "login");
    // The token must be the code from the latest sign-in, not the one used before the sign-out.
    EXPECT_EQ(client->Front().token, "auth-code-second");
    Succeed();
    ASSERT_TRUE(client->HasRequest());
    EXPECT_EQ(client->Front().kind, "update");
    Succeed();
    EXPECT_EQ(uploaded, std::optional<bool>(true));
}

TEST_F(CloudSave, EveryRequestEndsInItsFailurePathAfterFifteenSeconds) {
    SignIn();
    struct Case {
        const char* name;
        std::function<void(std::optional<bool>&)> start;
    };
    // Each entry starts one kind of request and turns its callback into true or false. The reset
    // has separate callbacks for success and failure, the others report through a single one.
    const std::vector<Case> cases{
        {"upload", [this](auto& out) { services->SetDataPlayFab([&out](auto* r) { out = r != nullptr; }); }},
        {"download", [this](auto& out) { services->GetDataPlayFab([&out](bool ok) { out = ok; }); }},
        {"reset",
         [this](auto& out) { services->DeletePlayfabData([&out] { out = true; }, [&out] { out = false; }); }},
        {"login", [this](auto& out) { services->LoginPlayFab([&out](bool ok) { out = ok; }); }},
    };
    for (const Case& c : cases) {
        std::optional<bool> outcome;
        c.start(outcome);
        ASSERT_TRUE(client->HasRequest()) << c.name;
        // Two steps straddle the limit: after 14.9 seconds the request still waits, and 0.2
        // seconds more makes 15.1, past the fifteen.
        Frame(14.9f);
        EXPECT_FALSE(outcome.has_value()) << c.name << " still waits";
        Frame(0.2f);
        EXPECT_EQ(outcome, std::optional<bool>(false)) << c.name;
        client->Succeed();  // the late answer is dropped
        Frame();
        EXPECT_EQ(outcome, std::optional<bool>(false)) << c.name;
        // The request must be gone from the manager's count as well, so that neither the timeout
        // nor the late answer leaves an entry behind.
        EXPECT_EQ(services->GetComponent<PlayFabManager>()->PendingRequestCount(), 0);
    }
    // The late answers were successes, yet they must not raise the saved event for an upload
    // already reported as failed.
    EXPECT_EQ(savedEvents, 0);
    EXPECT_TRUE(services->HaveLoggedIn());
}

// A login whose answer comes after the limit has been reported as failed: the session it opened is
// ended, so nothing runs on a session its caller gave up on.
TEST_F(CloudSave, ALoginAnsweredAfterTheLimitOpensNoSession) {
    SignIn();
    // SignIn() has opened a session. It is ended here so that IsLoggedInPlayfab() at the end can
    // only be true because of the late login.
    services->GetComponent<PlayFabManager>()->EndSession();
    // Counted after the call above, so the one extra end expected below belongs to the session
    // opened by the late answer.
    const int ended = client->sessionsEnded;
    std::optional<bool> loggedIn;
    services->LoginPlayFab([&](bool ok) { loggedIn = ok; });
    Frame(15.1f);
    ASSERT_EQ(loggedIn, std::optional<bool>(false));
    client->Succeed();
    Frame();
    EXPECT_FALSE(services->IsLoggedInPlayfab());
    EXPECT_EQ(client->sessionsEnded, ended + 1);
}

// A session the backend let expire is renewed once: the upload (or reset) signs in again and runs
// once more; refused again, the failure is reported, with no third try.
TEST_F(CloudSave, AnExpiredSessionIsRenewedOnceThenTheFailureIsReported) {
    struct Case {
        const char* name;
        bool secondRefused;
    };
    for (const Case& c : {Case{"renewed", false}, Case{"refused again", true}}) {
        SCOPED_TRACE(c.name);
        SignIn();
        // Drops the login made by SignIn(), so the list compared below holds only what the upload
        // caused.
        client->kinds.clear();
        Upload();
        // Answers the client directly because the Fail() helper passes no status or error name,
        // and these are what mark the session as expired.
        client->Fail(401, "SessionExpired");
        Frame();
        EXPECT_FALSE(uploaded.has_value()) << "not reported yet: a new login runs";
        Succeed();  // the login
        if (c.secondRefused) {
            client->Fail(401, "SessionExpired");
            Frame();
        } else {
            Succeed();
        }
        EXPECT_EQ(uploaded, std::optional<bool>(!c.secondRefused));
        // The same three requests in both rounds: a second refusal must not add another login or
        // update.
        EXPECT_EQ(client->kinds, (std::vector<std::string>{"update", "login", "update"}));
        EXPECT_FALSE(client->HasRequest());
    }
    // Another failure (the service is down) keeps the session and is reported at once.
    SignIn();
    Upload();
    // A failure without the expired-session answer. It must reach the callback in this same frame,
    // with no new login queued in between.
    Fail();
    EXPECT_EQ(uploaded, std::optional<bool>(false));
    EXPECT_TRUE(services->IsLoggedInPlayfab());
}

TEST_F(CloudSave, EachResultWritesItsLogLineBeforeItsCallback) {
    SignIn();
    PlayFabManager* playFab = services->GetComponent<PlayFabManager>();
    struct Case {
        const char* line;
        bool succeed;
        std::function<void(std::function<void()>)> start;
    };
    // Calls the manager directly, past the facade, so that only the manager's own lines are
    // counted. The error lines are listed up to their colon because the error text follows, which
    // is why they are searched for and not compared whole.
    const std::vector<Case> cases{
        {"[PlayFab] Successfully updated user data", true,
         [&](auto done) { playFab->SetUserData({}, [done](auto*) { done(); }); }},
        {"[PlayFab] Got error setting user data: ", false,
         [&](auto done) { playFab->SetUserData({}, [done](auto*) { done(); }); }},
        {"[PlayFab] Successfully get user data", true,
         [&](auto done) { playFab->GetUserData("PLAYER1", [done](auto*) { done(); }); }},
        {"[PlayFab] Got error retrieving user data: ", false,
         [&](auto done) { playFab->GetUserData("PLAYER1", [done](auto*) { done(); }); }},
        {"[PlayFab] Login Google complete", true,
         [&](auto done) {
             playFab->LoginGoogle(
                 "code", [done](auto&) { done(); }, nullptr);
         }},
        {"[PlayFab] Login Google error: ", false,
         [&](auto done) { playFab->LoginGoogle("code", nullptr, [done](auto&) { done(); }); }},
        {"[PlayFab] Login Facebook error: ", false,
         [&](auto done) { playFab->LoginFacebook("token", nullptr, [done](auto&) { done(); }); }},
        {"[PlayFab] Link Facebook complete", true,
         [&](auto done) {
             playFab->LinkFacebookAccount(
                 "token", [done](auto&) { done(); }, nullptr);
         }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        bool loggedFirst = false;
        bool called = false;
        // The log is searched inside the callback, at the moment it runs. Looking only afterwards
        // would also accept a line written too late.
        c.start([&] {
            called = true;
            loggedFirst = log.Contains(c.line);
        });
        c.succeed ? client->Succeed() : client->Fail();
        Frame();
        EXPECT_TRUE(called) << c.line;
        EXPECT_TRUE(loggedFirst) << c.line;
        // Exactly one line for each result, so an outcome isn't logged twice.
        EXPECT_EQ(log.Lines().size(), 1u) << c.line;
    }
}

TEST_F(CloudSave, EachModuleRegistersOnce) {
    // Registers the same object again, then a different object under a key already taken. Both
    // must leave the list as it was; otherwise one key would be exported or imported twice.
    PlayfabDataRegistry::Register(modules[0].get());
    FakeModule sameKey{"UserData"};
    PlayfabDataRegistry::Register(&sameKey);
    EXPECT_EQ(services->PlayfabDataList().size(), CloudKeys().size());
}

}  // namespace
