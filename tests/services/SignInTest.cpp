/*
 * Runs the sign-in paths of GameServices against fake backend, Google and Facebook clients and
 * checks what is stored, sent and logged. The fixture plugs the fakes in; a sign-in test then
 * calls Init, scripts the provider's answer, starts the login coroutine and steps the application
 * until the callback reports. A credential travels from that answer into the saved record, sealed
 * with the device's key, and is opened again for the backend login. The deployment settings are
 * static, so whoever sets them clears them afterwards. The last tests cover the cipher and the
 * settings reader by themselves.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "CloudTestSupport.h"
#include "engine/core/Log.h"
#include "services/backend/CredentialCipher.h"

using namespace engine;
using namespace cloudtest;
using Velmora::Libs::CredentialCipher;
using Velmora::Libs::FacebookLoginResult;
using Velmora::Libs::FacebookManager;
using Velmora::Libs::GoogleSignInManager;
using Velmora::Libs::GoogleSignInStatus;
using Velmora::Libs::PlayFabManager;

namespace {

// Distinctive enough that a plain text search of the record or the log finds any leak. One test
// also searches for the fragment auth-code, so that part has to stay in it.
constexpr const char* kSecretCode = "SECRET-auth-code-7f3a";

// A Facebook client whose login answers with a chosen result at the next Poll.
class FakeFacebookClient : public Velmora::Libs::IFacebookClient {
public:
    bool IsInitialized() const override { return initialized; }
    // Completes inside the call, so the client is initialized by the time Init returns. The second
    // callback is dropped and never called.
    void Init(std::function<void()> onInitComplete, std::function<void(bool)>) override {
        initialized = true;
        onInitComplete();
    }
    void ActivateApp() override { ++activations; }
    // Only keeps the callback; the answer comes from a later Poll. A second login before that
    // replaces the first one's callback.
    void LogInWithReadPermissions(const std::vector<std::string>& asked,
                                  std::function<void(const FacebookLoginResult*)> onResult) override {
        permissions = asked;
        pending_ = std::move(onResult);
    }
    std::optional<std::string> CurrentAccessToken() const override { return token; }
    bool IsLoggedIn() const override { return token.has_value(); }
    void LogOut() override {}
    void Poll() override {
        // While silent, the callback stays pending, so clearing the flag lets the next Poll
        // deliver the answer late.
        if (!pending_ || silent) return;
        // Taken out and cleared before it is called, so a callback that starts another login does
        // not have its new pending answer wiped. The explicit null is needed because a moved-from
        // function has no specified content.
        auto finish = std::move(pending_);
        pending_ = nullptr;
        // A null pointer stands for a login that ended with no result at all. Otherwise the
        // callback sees next as it is now, not as it was when the login began.
        finish(giveNoResult ? nullptr : &next);
    }
    bool silent = false;  // the answer waits until this is cleared

    bool initialized = false;
    int activations = 0;
    std::vector<std::string> permissions;
    // Kept apart from the login result, so a test can have a token present while the login itself
    // fails.
    std::optional<std::string> token;
    FacebookLoginResult next;
    bool giveNoResult = false;

private:
    std::function<void(const FacebookLoginResult*)> pending_;
};

class SignIn : public ::testing::Test {
protected:
    void SetUp() override {
        // The first set is for development and the second for release. The tests expect the values
        // of the second, such as web-client.local.
        GameServices::SetDeploymentSettings({"A1B2C", "dev-client.local", ""},
                                            {"40721", "web-client.local", ""});
        services = CreateServicesObject();
        services->GetComponent<PlayFabManager>()->SetClient(client);
        services->GetComponent<GoogleSignInManager>()->SetClient(google);
        services->GetComponent<FacebookManager>()->SetClient(facebook);
        services->SetKeyStore(keys);
    }
    // The settings are static and would outlive the fixture, reaching the next test.
    void TearDown() override { GameServices::SetDeploymentSettings({}, {}); }

    // Returns nothing when no outcome arrives within 10 frames, so a login that never reported is
    // told apart from one that reported failure.
    std::optional<bool> RunGoogle(Velmora::Libs::GoogleSignInResult result) {
        google->next = std::move(result);
        std::optional<bool> outcome;
        services->StartCoroutine(services->LoginGoogle([&](bool ok) { outcome = ok; }));
        for (int i = 0; i < 10 && !outcome; ++i) app.Step(1.0f / 60.0f);
        return outcome;
    }
    std::optional<bool> RunFacebook() {
        std::optional<bool> outcome;
        services->StartCoroutine(services->LoginFacebook([&](bool ok) { outcome = ok; }));
        // Allows 120 steps of 1/30 s, which is 4 seconds of simulated time, far more than the 10
        // short frames given to Google.
        for (int i = 0; i < 120 && !outcome; ++i) app.Step(1.0f / 30.0f);
        return outcome;
    }

    std::shared_ptr<FakeBackendClient> client = std::make_shared<FakeBackendClient>();
    std::shared_ptr<FakeGoogleClient> google = std::make_shared<FakeGoogleClient>();
    std::shared_ptr<FakeFacebookClient> facebook = std::make_shared<FakeFacebookClient>();
    std::shared_ptr<MemoryKeyStore> keys = std::make_shared<MemoryKeyStore>();
    // Declared after the fakes, so it is destroyed before them and they outlast whatever it still
    // runs.
    Application app;
    GameServices* services = nullptr;
};

TEST_F(SignIn, InitFillsOnlyEmptySettingsAndTheClientGetsNoSecret) {
    // Set before Init, which must leave it alone although the deployment settings hold another
    // title id.
    client->settings.TitleId = "PRESET";
    services->Init();
    EXPECT_EQ(client->settings.TitleId, "PRESET") << "a value already there stays";
    EXPECT_EQ(client->settings.DeveloperSecretKey, "") << "the client holds no developer secret";
    EXPECT_EQ(google->configured.WebClientId, "web-client.local");
    EXPECT_TRUE(google->configured.RequestAuthCode);
    // A second start-up separates the two counters: the Google configuration is skipped and stays
    // at 1, while the Facebook activation is reported again and reaches 2.
    services->Init();
    EXPECT_EQ(google->configureCalls, 1) << "the sign-in library is configured once";
    EXPECT_EQ(facebook->activations, 2) << "each start-up reports the activation";
}

TEST_F(SignIn, TheCredentialIsSealedInTheRecordAndOpensOnlyWithThisDevicesKey) {
    services->Init();
    ASSERT_EQ(RunGoogle(GoogleSuccess(kSecretCode)), std::optional<bool>(true));
    EXPECT_EQ(services->AccountLoginType(), ELoginType::Google);
    EXPECT_TRUE(services->DataChanged());
    const std::string saved = services->GetData().dump();
    EXPECT_EQ(saved.find(kSecretCode), std::string::npos) << saved;
    // Looks for a piece of the code as well, so a record that held only part of it in plain text
    // would fail too.
    EXPECT_EQ(saved.find("auth-code"), std::string::npos);

    struct Case {
        const char* name;
        std::shared_ptr<MemoryKeyStore> keys;
        std::string record;
        bool opens;
    };
    std::string tampered = saved;
    // The prefix takes three characters, so 8 past its start is the sixth character of the sealed
    // text. Swapping it for A, or for B when it is already A, always changes the text and keeps
    // its length.
    const size_t at = tampered.find("v1:") + 8;
    tampered[at] = tampered[at] == 'A' ? 'B' : 'A';
    const std::vector<Case> cases{
        {"same device", keys, saved, true},
        {"another device's key", std::make_shared<MemoryKeyStore>("device-b"), saved, false},
        {"changed text", keys, tampered, false},
    };
    for (const Case& c : cases) {
        GameServices* later = CreateServicesObject();  // a later run: a duplicate object, read directly
        later->SetKeyStore(c.keys);
        later->SetData(c.record);
        // The login type is readable whichever key is used. Only the credential depends on the
        // key, so a foreign record still tells which provider to ask again.
        EXPECT_EQ(later->AccountLoginType(), ELoginType::Google) << c.name;
        EXPECT_EQ(later->Credential(ELoginType::Google).has_value(), c.opens) << c.name;
        if (c.opens) {
            EXPECT_EQ(*later->Credential(ELoginType::Google), kSecretCode);
        }
    }
}

TEST_F(SignIn, ACredentialThatDoesNotOpenSignsInAgainInsteadOfSendingAnything) {
    services->Init();
    ASSERT_EQ(RunGoogle(GoogleSuccess(kSecretCode)), std::optional<bool>(true));
    const std::string saved = services->GetData().dump();
    // Changing the key and then reading the record back imitates a record that was carried over to
    // another device.
    services->SetKeyStore(std::make_shared<MemoryKeyStore>("device-b"));
    services->SetData(saved);
    std::optional<bool> loggedIn;
    services->LoginPlayFab([&](bool ok) { loggedIn = ok; });
    // No frame is stepped before this, so the refusal has to be reported within the LoginPlayFab
    // call itself.
    EXPECT_EQ(loggedIn, std::optional<bool>(false));
    EXPECT_FALSE(client->HasRequest());
}

TEST_F(SignIn, GoogleOutcomes) {
    services->Init();
    struct Case {
        const char* name;
        GoogleSignInStatus status;
        std::string authCode;
        bool ok;
    };
    Velmora::Libs::GoogleSignInResult result;
    // The success comes last, so every row before it starts signed out and HaveLoggedIn reflects
    // that row alone.
    for (const Case& c : {Case{"cancelled", GoogleSignInStatus::Canceled, "", false},
                          Case{"failed", GoogleSignInStatus::Failed, "", false},
                          Case{"no auth code", GoogleSignInStatus::Succeeded, "", false},
                          Case{"signed in", GoogleSignInStatus::Succeeded, "code-1", true}}) {
        result.Status = c.status;
        result.AuthCode = c.authCode;
        EXPECT_EQ(RunGoogle(result), std::optional<bool>(c.ok)) << c.name;
        EXPECT_EQ(services->HaveLoggedIn(), c.ok) << c.name;
    }
    services->LogoutGoogle();
    // The result still carries code-1 from the last row. A cancelled status must therefore win
    // over a code that is present, and nothing may be stored.
    result.Status = GoogleSignInStatus::Canceled;
    EXPECT_EQ(RunGoogle(result), std::optional<bool>(false)) << "the earlier auth code is gone";
    EXPECT_FALSE(services->Credential(ELoginType::Google).has_value());
}

TEST_F(SignIn, NoCredentialReachesTheLog) {
    services->Init();
    LogCapture log;
    ASSERT_EQ(RunGoogle(GoogleSuccess(kSecretCode)), std::optional<bool>(true));
    std::optional<bool> loggedIn;
    services->LoginPlayFab([&](bool ok) { loggedIn = ok; });
    // Proves that the secret really went out with the request. Without that, finding no trace of
    // it in the log would mean little.
    ASSERT_EQ(client->Front().token, kSecretCode);
    client->Fail(401);
    app.Step(0.016f);
    EXPECT_EQ(loggedIn, std::optional<bool>(false));
    EXPECT_TRUE(log.Contains("[PlayFab] Login Google error: "));
    facebook->next.Cancelled = true;
    // The raw answer holds the secret too, so logging it whole on a cancelled login would be
    // caught below.
    facebook->next.RawResult = std::string("{\"access_token\":\"") + kSecretCode + "\"}";
    EXPECT_EQ(RunFacebook(), std::optional<bool>(false));
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find(kSecretCode), std::string::npos) << line.text;
}

TEST_F(SignIn, FacebookOutcomes) {
    services->Init();
    struct Case {
        const char* name;
        bool noResult;
        std::string error;
        bool cancelled;
        std::string raw;
        std::string tokenAfter;
        bool ok;
    };
    // The error and cancelled rows carry a non-empty raw answer, which shows that those two
    // outcomes are decided before the raw text counts. The granted row is last, because the
    // account type must still be None in the rows above it.
    const std::vector<Case> cases{
        {"no result", true, "", false, "", "", false},
        {"error", false, "network down", false, "x", "Error", false},
        {"cancelled", false, "", true, "x", "Cancel", false},
        {"empty answer", false, "", false, "", "", false},
        {"granted", false, "", false, "{}", "fb-token", true},
    };
    for (const Case& c : cases) {
        facebook->giveNoResult = c.noResult;
        facebook->next = FacebookLoginResult{c.error, c.cancelled, c.raw};
        // A token is on offer in every row, so the failing rows show that it is taken over only
        // when the login was granted.
        facebook->token = "fb-token";
        EXPECT_EQ(RunFacebook(), std::optional<bool>(c.ok)) << c.name;
        EXPECT_EQ(services->GetComponent<FacebookManager>()->CurrentAccessToken(), c.tokenAfter) << c.name;
        EXPECT_EQ(services->AccountLoginType(), c.ok ? ELoginType::Facebook : ELoginType::None) << c.name;
    }
    EXPECT_EQ(facebook->permissions, (std::vector<std::string>{"public_profile", "email"}));
}

// A provider sign-in that never answers ends as failed at its time limit (the player has two
// minutes to choose an account); its answer, when it comes after all, signs nobody in.
TEST_F(SignIn, AProviderThatNeverAnswersEndsAtTheTimeLimit) {
    services->Init();
    for (const char* provider : {"google", "facebook"}) {
        SCOPED_TRACE(provider);
        const bool isGoogle = std::string(provider) == "google";
        // Both providers hold a good answer from the start and are merely kept silent. If the late
        // answer were accepted, it would sign the player in.
        google->next = GoogleSuccess("late-code");
        facebook->next = FacebookLoginResult{"", false, "{}"};
        facebook->token = "late-token";
        google->silent = facebook->silent = true;
        std::optional<bool> outcome;
        if (isGoogle) {
            services->StartCoroutine(services->LoginGoogle([&](bool ok) { outcome = ok; }));
        } else {
            services->StartCoroutine(services->LoginFacebook([&](bool ok) { outcome = ok; }));
        }
        app.Step(1.0f / 60.0f);
        app.Step(1.5f);
        // With the two steps before it, about 3.5 s of the limit are left. The loop below adds 2 s
        // at a time, so its second step passes the limit, and it stops after four at the latest.
        app.Step(GoogleSignInManager::SIGN_IN_TIME_LIMIT_SECONDS - 5);
        EXPECT_FALSE(outcome.has_value()) << "still choosing";
        for (int i = 0; i < 4 && !outcome; ++i) app.Step(2);
        EXPECT_EQ(outcome, std::optional<bool>(false));
        // Lets the held answer out, and the next frame gives the client a chance to deliver it.
        google->silent = facebook->silent = false;
        app.Step(1.0f / 60.0f);
        EXPECT_FALSE(services->HaveLoggedIn()) << "the late answer is dropped";
    }
    EXPECT_EQ(RunGoogle(GoogleSuccess("code-2")), std::optional<bool>(true)) << "a new sign-in still works";
}

TEST_F(SignIn, ValidFacebookTokens) {
    // These words share one string with the real token as markers of a login's state, so they must
    // never pass for a token.
    for (const char* bad : {"Waiting", "Cancel", "Error", ""})
        EXPECT_FALSE(GameServices::IsValidFbAccessToken(bad));
    EXPECT_FALSE(GameServices::IsValidFbAccessToken(std::nullopt));
    EXPECT_TRUE(GameServices::IsValidFbAccessToken("EAAB"));
}

TEST_F(SignIn, RecordReadsBackAndBadTextStartsSignedOut) {
    services->SetData("");
    EXPECT_EQ(services->AccountLoginType(), ELoginType::None);
    EXPECT_EQ(services->Record().lastSaveTime, 0);
    // Login type 2 reads back as Google, and the null fields are accepted. The stored credential
    // is not opened here, so its text need not be a genuine sealed value.
    services->SetData(R"({"playFabId":"P9","loginType":2,"fbAccessToken":null,"googleAuthCode":"v1:x",)"
                      R"("appleIdentityToken":null,"lastSaveTime":1700000000})");
    EXPECT_EQ(services->Record().playFabId, "P9");
    EXPECT_EQ(services->AccountLoginType(), ELoginType::Google);
    EXPECT_EQ(services->Record().lastSaveTime, 1700000000);
    EXPECT_EQ(nlohmann::json::parse(services->GetData().dump())["lastSaveTime"], 1700000000);
    // Opened only now, so the single expected line belongs to the unreadable text and not to the
    // records read before.
    LogCapture log;
    services->SetData("{not json");
    EXPECT_EQ(services->AccountLoginType(), ELoginType::None);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(CredentialCipherTest, SealsDifferentlyEachTimeAndRefusesForeignText) {
    MemoryKeyStore keys;
    // The cipher is given a pointer to the key store, which is declared first and so outlives it.
    CredentialCipher cipher(&keys);
    const auto a = cipher.Seal("token");
    const auto b = cipher.Seal("token");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b) << "a fresh nonce per value";
    EXPECT_EQ(cipher.Open(*a), std::optional<std::string>("token"));
    // An empty value can be sealed and comes back as empty text, which is different from the
    // missing value that marks a failure.
    EXPECT_EQ(cipher.Open(*cipher.Seal("")), std::optional<std::string>(""));
    // Text without the prefix, the prefix alone, a body that is too short, and a genuine sealed
    // text cut to 10 characters: the prefix and 7 more.
    for (const std::string& bad :
         {std::string("token"), std::string("v1:"), std::string("v1:AAAA"), a->substr(0, 10)}) {
        EXPECT_FALSE(cipher.Open(bad).has_value()) << bad;
    }
    EXPECT_FALSE(CredentialCipher(nullptr).Seal("token").has_value()) << "no key storage, nothing sealed";
}

}  // namespace

namespace {

TEST(DeploymentSettings, ReadFromTheSettingsFileOrKeptAsTheyWere) {
    Application app;
    // The release id differs from every id in the rows below, so a refused text that was applied
    // even in part would show.
    GameServices::SetDeploymentSettings({"DEV01", "dev", ""}, {"REL01", "rel", ""});
    struct Case {
        const char* name;
        std::string text;
        bool ok;
    };
    // Three of the rows have a usable development set, so one good half is not enough. The last
    // nests 100000 lists, which could exhaust the stack of a reader that recursed once per level.
    const std::vector<Case> cases{
        {"not JSON", "{", false},
        {"no release set", R"({"development":{"titleId":"A"}})", false},
        {"empty title id", R"({"development":{"titleId":"A"},"release":{"titleId":""}})", false},
        {"nested too deep",
         R"({"development":{"titleId":"A","x":)" + std::string(100000, '[') + std::string(100000, ']') + "}}",
         false},
    };
    GameServices* services = CreateServicesObject();
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(GameServices::LoadDeploymentSettings(c.text), c.ok) << c.name;
        EXPECT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(services->TitleId(), "REL01") << c.name << ": the settings stay";
    }
    // Read from the source tree, so the test checks the settings as shipped. A file that cannot be
    // opened gives empty text, which is not JSON and fails the load.
    std::ifstream file(std::string(SHELFWISE_SOURCE_DIR) + "/data/Configs/GameServicesSettings.json");
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string shipped((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(GameServices::LoadDeploymentSettings(shipped));
    EXPECT_EQ(services->TitleId().size(), 5u);
    EXPECT_FALSE(services->WebClientId().empty());
    EXPECT_EQ(services->DevelopmentSecretKey(), "") << "no developer secret ships";
    // There is no fixture here to clear the static settings, so the test does it itself.
    GameServices::SetDeploymentSettings({}, {});
}

}  // namespace
