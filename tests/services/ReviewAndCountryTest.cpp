// The review request with its store-page fallback, the country check and the tracking-consent
// manager, over services the tests script.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/review/ContextScreenManager.h"
#include "services/review/GeoManager.h"
#include "services/review/ReviewClientManager.h"
#include "tests/services/ReviewTestSupport.h"

namespace {

using reviewtest::Reply;
using Velmora::Libs::ReviewClientManager;

// One simulated step at 60 frames a second. Time passes here by stepping the application, so a
// limit of 15 s takes about 900 steps.
constexpr float kFrame = 1.0f / 60.0f;
// Ends in the identifier the fixture gives the manager. The tests compare the whole address, so
// the two must change together.
const std::string kStorePage = "market://details?id=com.shelfwise.test";

class ReviewRequestTest : public testing::Test {
protected:
    ReviewRequestTest() {
        review = engine::GameObject::Create("Review")->AddComponent<ReviewClientManager>();
        review->applicationIdentifier = "com.shelfwise.test";
        review->SetService(service);
        app.Step(kFrame);
    }

    // Declared first, so the application exists before the constructor body creates a GameObject
    // and is destroyed after urls has taken its opener back.
    engine::Application app;
    reviewtest::OpenedUrls urls;
    // Shared with the manager so a test can still change the replies. The fake copies both replies
    // into each review manager it creates, so they must be set before a request starts.
    std::shared_ptr<reviewtest::FakeReviewService> service =
        std::make_shared<reviewtest::FakeReviewService>();
    ReviewClientManager* review = nullptr;
};

// The store page opens exactly when the flow or its launch fails or does not answer in time.
TEST_F(ReviewRequestTest, TheStorePageOpensWhenTheReviewCannotBeHad) {
    // launched and storePage are independent: a launch that fails was still attempted, so that row
    // expects both.
    struct Case {
        const char* what;
        Reply flow;
        Reply launch;
        bool launched;
        bool storePage;
    };
    const Case cases[] = {
        {"the review is shown", Reply::Ok, Reply::Ok, true, false},
        {"the flow is refused", Reply::Error, Reply::Ok, false, true},
        {"the launch fails", Reply::Ok, Reply::Error, true, true},
        {"the flow never answers", Reply::Never, Reply::Ok, false, true},
        {"the launch never ends", Reply::Ok, Reply::Never, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service->flow = c.flow;
        service->launch = c.launch;
        // The rows share one fixture and its lists keep growing, so each row compares against the
        // sizes at its start. The third row, for example, begins with one address already opened
        // and expects a second.
        const size_t launchesBefore = service->record->launchedTokens.size();
        const size_t urlsBefore = urls.List().size();
        review->ShowNativeRatingPopup();
        app.RunFor(ReviewClientManager::kWaitLimit - 1, kFrame);
        // Rows with a silent step are left out here, because their fallback is due only once the
        // wait limit has passed.
        if (c.flow != Reply::Never && c.launch != Reply::Never) {
            EXPECT_EQ(urls.List().size() - urlsBefore, c.storePage ? 1u : 0u) << "answered at once";
        }
        // Together the two runs last twice kWaitLimit, which covers a launch whose own wait begins
        // only after the flow has answered.
        app.RunFor(ReviewClientManager::kWaitLimit + 1, kFrame);
        // Has to stop the test on a mismatch, since back() on an empty list below would be
        // undefined.
        ASSERT_EQ(urls.List().size() - urlsBefore, c.storePage ? 1u : 0u);
        if (c.storePage) {
            EXPECT_EQ(urls.List().back(), kStorePage) << "the id follows without a separator";
        }
        EXPECT_EQ(service->record->launchedTokens.size() - launchesBefore, c.launched ? 1u : 0u);
        if (c.launched) {
            // This is the value the fake's flow answers with, so it shows that the launch receives
            // what the flow returned.
            EXPECT_EQ(service->record->launchedTokens.back(), "info-token");
        }
        EXPECT_FALSE(review->playReviewInfo.has_value()) << "cleared once the launch ends";
    }
}

// Two requests at once each have a review manager of their own, and each ends by itself.
TEST_F(ReviewRequestTest, EachRequestHasItsOwnReviewManager) {
    service->flow = Reply::Error;
    // Both requests start before any frame is stepped, so they overlap. With the flow refused,
    // each one ends by opening the store page, which makes the two endings countable.
    review->ShowNativeRatingPopup();
    review->StartRequestReview();
    app.StepFrames(5, kFrame);
    EXPECT_EQ(service->record->managers, 2);
    EXPECT_EQ(service->record->flows, 2);
    EXPECT_EQ(urls.List(), (std::vector<std::string>{kStorePage, kStorePage}));
}

TEST_F(ReviewRequestTest, WithoutAReviewServiceTheStorePageOpens) {
    review->SetService(nullptr);
    review->ShowNativeRatingPopup();
    app.StepFrames(3, kFrame);
    EXPECT_EQ(urls.List(), std::vector<std::string>{kStorePage});
    review->DirectlyOpen();
    EXPECT_EQ(urls.List().back(), kStorePage);
}

class CountryCheckTest : public testing::Test {
protected:
    CountryCheckTest() {
        geo = engine::GameObject::Create("Geo")->AddComponent<GeoManager>();
        geo->SetService(service);
        app.Step(kFrame);
    }
    // Runs one check to its end (or for the wait limit and a second more); its result.
    bool Check() {
        // Holds -1 while the check runs, then 0 or 1. It is shared because the coroutine may still
        // hold it after the loop below has given up. A check that never ends also returns false.
        auto result = std::make_shared<int>(-1);
        geo->StartCoroutine(Run(geo, result));
        for (float t = 0; *result < 0 && t < GeoManager::kWaitLimit + 1; t += kFrame) app.Step(kFrame);
        return *result == 1;
    }
    // A static function with its arguments by value, so the coroutine frame owns copies. A
    // lambda's captures would die with the lambda while the coroutine was still suspended.
    static engine::Routine Run(GeoManager* geo, std::shared_ptr<int> result) {
        const bool stored = co_await geo->CheckUserLocationAsync();
        *result = stored ? 1 : 0;
    }
    void Answer(const std::string& body) {
        // A new state for each answer, so a request made earlier keeps the one it was given. The
        // error stays empty, which marks the answer as a success.
        service->next = std::make_shared<reviewtest::Scripted>();
        service->next->done = true;
        service->next->value = body;
    }

    engine::Application app;
    std::shared_ptr<reviewtest::FakeGeolocationService> service =
        std::make_shared<reviewtest::FakeGeolocationService>();
    GeoManager* geo = nullptr;
};

TEST_F(CountryCheckTest, TheUnionAndTheUnitedKingdomAnswerTrueExactly) {
    EXPECT_FALSE(geo->IsUserInEU()) << "before any answer";
    struct Case {
        const char* code;
        bool inEu;
    };
    // The match is exact: lower case, an empty code and a three-letter code all give false. The
    // first two rows differ in their result, so an answer left over from GB would show at gb.
    for (const Case& c :
         {Case{"GB", true}, Case{"gb", false}, Case{"CH", false}, Case{"DE", true}, Case{"SE", true},
          Case{"HR", true}, Case{"US", false}, Case{"", false}, Case{"GBR", false}, Case{"NO", false}}) {
        SCOPED_TRACE(c.code);
        Answer(std::string("{\"countryCode\":\"") + c.code + "\",\"country\":\"x\"}");
        // The check succeeds for the empty and the three-letter code too: any text code is stored,
        // and only IsUserInEU judges it.
        ASSERT_TRUE(Check());
        EXPECT_EQ(geo->IsUserInEU(), c.inEu);
    }
}

// A failed check logs one line and keeps the earlier answer.
TEST_F(CountryCheckTest, AFailedCheckKeepsTheEarlierAnswer) {
    // The earlier answer has to be a true one. If a failed check cleared or replaced it with US,
    // IsUserInEU would turn false and show it.
    Answer(R"({"countryCode":"FR"})");
    ASSERT_TRUE(Check());
    ASSERT_TRUE(geo->IsUserInEU());

    struct Case {
        const char* what;
        reviewtest::Scripted answer;
        const char* logged;
    };
    // Balanced brackets, so this is well-formed JSON nested 200 levels deep. It must be refused
    // with the ordinary message.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    const Case cases[] = {
        {"an HTTP failure", {true, "Connection", ""}, "Failed to retrieve geolocation data: Connection"},
        {"no answer in time", {false, "", ""}, "Failed to retrieve geolocation data: no answer within 15 s"},
        {"not JSON", {true, "", "<html>busy</html>"}, "not a JSON object with a text countryCode"},
        {"a list", {true, "", R"([{"countryCode":"US"}])"}, "not a JSON object with a text countryCode"},
        {"a number code", {true, "", R"({"countryCode":840})"}, "not a JSON object with a text countryCode"},
        {"a null code", {true, "", R"({"countryCode":null})"}, "not a JSON object with a text countryCode"},
        {"no code", {true, "", R"({"status":"fail"})"}, "not a JSON object with a text countryCode"},
        {"too deep", {true, "", deep}, "not a JSON object with a text countryCode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        service->next = std::make_shared<reviewtest::Scripted>(c.answer);
        // Opened anew in each row, so the count of one below covers this check alone.
        engine::LogCapture log;
        EXPECT_FALSE(Check());
        EXPECT_EQ(log.Count("Failed to retrieve geolocation data: "), 1);
        EXPECT_TRUE(log.Contains(c.logged));
        ASSERT_TRUE(geo->data.has_value());
        EXPECT_EQ(geo->data->countryCode, "FR");
        EXPECT_TRUE(geo->IsUserInEU());
    }
}

TEST_F(CountryCheckTest, WithoutAServiceTheCheckFailsAndAnswersFalse) {
    geo->SetService(nullptr);
    engine::LogCapture log;
    // Check also returns false when nothing ends in time, so the log line below is what shows that
    // the check really failed.
    EXPECT_FALSE(Check());
    EXPECT_TRUE(log.Contains("Failed to retrieve geolocation data"));
    EXPECT_FALSE(geo->IsUserInEU());
}

TEST(ContextScreenManagerTest, ItOnlyLogsAndNeverAsksForTracking) {
    engine::Application app;
    auto* manager = engine::GameObject::Create("Att")->AddComponent<Velmora::Libs::ContextScreenManager>();
    engine::LogCapture log;
    manager->Init();
    EXPECT_TRUE(log.Contains("Request ATT"));
    // The status is stored and logged as the number it came as, and receiving it does not make
    // IsRequestATT true.
    manager->AuthorizationTrackingReceived(3);
    EXPECT_EQ(manager->attStatus, 3);
    EXPECT_TRUE(log.Contains("Tracking status received: 3"));
    EXPECT_FALSE(manager->IsRequestATT());
}

}  // namespace
