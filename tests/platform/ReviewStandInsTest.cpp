// The review, consent and address stand-ins with their settings file, and the country check against
// the backend stand-in's "/api/geo" answer.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "BackendTestSupport.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "gameplay/ports/Port.h"
#include "platform/backend/BackendServer.h"
#include "platform/review/HttpGeolocationService.h"
#include "platform/review/ReviewStandIns.h"
#include "platform/review/SimulatedPrompts.h"
#include "services/review/GeoManager.h"
#include "services/review/ReviewClientManager.h"

using namespace platform;
using namespace backendtest;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Kind = SimulatedAnswer::Kind;

// The temporary stream closes at the end of the statement, so the text is on disk before a loader
// opens the file. An existing file is overwritten.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(SimulatedPromptsTest, TheSettingsFileChangesWhatItGivesAndABadOneKeepsTheDefaults) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
        Kind flow;
        Kind launch;
        Kind form;
        // Expected for both the review flow and the launch, which share the file's one latency
        // key.
        float latency;
        bool required;
        // Text the log must contain; null demands that loading logs nothing at all.
        const char* warning;
    };
    // A setting that is missing or refused falls back to its default: Answer, 0.2 s and true. A
    // latency of -1 thus loads as 0.2 with a warning, while [] is valid JSON but is refused
    // because it is not an object.
    const Case cases[] = {
        {"no file", nullptr, Kind::Answer, Kind::Answer, Kind::Answer, 0.2f, true, nullptr},
        {"not JSON", "{\"review\":", Kind::Answer, Kind::Answer, Kind::Answer, 0.2f, true,
         "not a JSON object"},
        {"a list", "[]", Kind::Answer, Kind::Answer, Kind::Answer, 0.2f, true, "not a JSON object"},
        {"both answers", R"({"review":{"flow":"error","launch":"silent","latency":1.5}})", Kind::Error,
         Kind::Silent, Kind::Answer, 1.5f, true, nullptr},
        {"the form", R"({"consent":{"form":"error","privacyOptionsRequired":false}})", Kind::Answer,
         Kind::Answer, Kind::Error, 0.2f, false, nullptr},
        {"an unknown answer", R"({"review":{"flow":"maybe"}})", Kind::Answer, Kind::Answer, Kind::Answer,
         0.2f, true, "flow is not"},
        {"a negative latency", R"({"review":{"latency":-1}})", Kind::Answer, Kind::Answer, Kind::Answer, 0.2f,
         true, "latency is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const auto file = folder.path() / SimulatedPromptsSettings::FILE_NAME;
        if (c.text) Write(file, c.text);
        // Starts after the file is written and just before Load, so it holds what Load logs.
        engine::LogCapture log;
        const SimulatedPromptsSettings s = SimulatedPromptsSettings::Load(file);
        EXPECT_EQ(s.reviewFlow.kind, c.flow);
        EXPECT_EQ(s.reviewLaunch.kind, c.launch);
        EXPECT_EQ(s.consentForm.kind, c.form);
        EXPECT_FLOAT_EQ(s.reviewFlow.latency, c.latency);
        EXPECT_FLOAT_EQ(s.reviewLaunch.latency, c.latency);
        EXPECT_EQ(s.privacyOptionsRequired, c.required);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning));
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

// Every address is recorded; only plain http(s) addresses would reach the browser.
TEST(SimulatedPromptsTest, TheUrlOpenerRecordsEveryAddressAndGivesTheBrowserOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool browser;
    };
    const Case cases[] = {
        {"https://www.shelfwise-games.example/policy/privacy-policy.html", true},
        {"http://127.0.0.1:8080/", true},
        {"market://details?id=com.shelfwise.game", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a.example/ --new-window", false},
        {"https://a.example/\n--help", false},
        {"-https://a.example/", false},
        {"HTTPS://a.example/", false},
        {"", false},
    };
    RecordingUrlOpener opener(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(RecordingUrlOpener::IsBrowserAddress(c.url), c.browser);
        opener.OpenURL(c.url);
        EXPECT_EQ(opener.Opened().back(), c.url);
    }
    EXPECT_EQ(opener.Opened().size(), std::size(cases));
}

// The stand-ins on the game's object: the review follows the settings file, and the store page goes
// through the engine's opener to the recorder.
TEST(ReviewStandInsTest, TheReviewFollowsTheSettingsFileAndOpensTheStorePageThroughTheRecorder) {
    TempFolder folder;
    Write(folder.path() / SimulatedPromptsSettings::FILE_NAME,
          R"({"review":{"flow":"error","latency":0.5}})");
    engine::Application app;
    engine::GameObject* main = engine::GameObject::Create("Main");
    ReviewStandIns::Options options;
    options.dataFolder = folder.path();
    options.applicationIdentifier = "com.shelfwise.game";
    // Attach needs the settings file in place. It also brings the ReviewClientManager found
    // through I() and registers the consent port checked below.
    ReviewStandIns* standIns = ReviewStandIns::Attach(main, options);
    app.Step(kFrame);
    auto* review = Velmora::Libs::ReviewClientManager::I();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(Port<Velmora::Libs::IConsentService>(), standIns->Consent());

    review->ShowNativeRatingPopup();
    // 0.3 s is short of the 0.5 s latency; with the next 0.5 s the total of 0.8 s is past it. The
    // flow error then leads to the store page, whose address ends in applicationIdentifier.
    app.RunFor(0.3f, kFrame);
    EXPECT_TRUE(standIns->Urls()->Opened().empty()) << "the store answers after its latency";
    app.RunFor(0.5f, kFrame);
    EXPECT_EQ(standIns->Urls()->Opened(), std::vector<std::string>{"market://details?id=com.shelfwise.game"});
    // A launch needs a flow that succeeded, so the failed one leaves the count at zero.
    EXPECT_EQ(standIns->Review()->Launches(), 0);

    engine::Destroy(main);
    app.Step(kFrame);
    EXPECT_EQ(Port<Velmora::Libs::IConsentService>(), nullptr);
}

// A geolocation client whose answer has arrived when it is handed out.
class AnsweredGeolocation : public IGeolocationService {
public:
    explicit AnsweredGeolocation(std::string endpoint) : endpoint_(std::move(endpoint)) {}
    // Destroying the client waits for its worker, so the request is finished before the answer is
    // returned, and the answer outlives its client. A test can then step a fixed number of frames
    // instead of waiting on the network.
    std::unique_ptr<Velmora::Libs::IPendingAnswer> Get() override {
        auto client = std::make_unique<HttpGeolocationService>(endpoint_, 2);
        auto answer = client->Get();
        client.reset();  // joins its worker
        return answer;
    }

private:
    std::string endpoint_;
};

TEST(CountryEndpointTest, TheBackendAnswersItsCountryAndTheCheckReadsIt) {
    TempFolder folder;
    auto store = std::make_shared<SqliteBackendStore>(folder.path() / "backend.db");
    struct Case {
        const char* country;
        bool inEu;
    };
    // DE is in the EU and CH is not. Both passes share the store, but the server is built anew
    // because the country is one of its options.
    for (const Case& c : {Case{"DE", true}, Case{"CH", false}}) {
        SCOPED_TRACE(c.country);
        BackendServerOptions serverOptions;
        serverOptions.countryCode = c.country;
        BackendServer server(store, "0123456789abcdef0123456789abcdef", serverOptions);
        ASSERT_GT(server.Start(), 0);

        engine::Application app;
        auto* geo = engine::GameObject::Create("Geo")->AddComponent<GeoManager>();
        geo->SetService(
            std::make_shared<AnsweredGeolocation>(server.Address() + HttpGeolocationService::BACKEND_PATH));
        app.Step(kFrame);
        // The lambda takes geo as a parameter because parameters are copied into the coroutine
        // frame. A capture would live in the temporary lambda, which is gone after this statement
        // while the routine may still be running.
        geo->StartCoroutine(
            [](GeoManager* g) -> engine::Routine { co_await g->CheckUserLocationAsync(); }(geo));
        app.StepFrames(3, kFrame);
        ASSERT_TRUE(geo->data.has_value());
        EXPECT_EQ(geo->data->countryCode, c.country);
        EXPECT_EQ(geo->IsUserInEU(), c.inEu);

        // Without the service the check fails, logs its reason and keeps the answer.
        server.Stop();
        // Opened after the successful check, so the message found in it comes from the failed one.
        engine::LogCapture log;
        geo->StartCoroutine(
            [](GeoManager* g) -> engine::Routine { co_await g->CheckUserLocationAsync(); }(geo));
        app.StepFrames(3, kFrame);
        EXPECT_TRUE(log.Contains("Failed to retrieve geolocation data: "));
        EXPECT_EQ(geo->data->countryCode, c.country);
    }
}

TEST(CountryEndpointTest, AnEndpointThatIsNotAnAddressFailsAtOnceWithItsReason) {
    for (const char* endpoint : {"geo.example.org/json", "ftp://geo.example.org/json", ""}) {
        SCOPED_TRACE(endpoint);
        HttpGeolocationService service(endpoint, 1);
        auto answer = service.Get();
        // Checked straight after Get, with no wait, frame or join: a missing scheme, a scheme
        // other than http or https, or an empty endpoint is refused on the spot.
        ASSERT_TRUE(answer->IsDone());
        EXPECT_EQ(answer->Error(),
                  std::string("the geolocation endpoint \"") + endpoint + "\" is not an address");
        EXPECT_EQ(answer->Value(), "");
    }
}

}  // namespace
