/*
 * Checks the analytics manager against a recording service: when it may send, how it encodes
 * values, which names it refuses and how remote configuration reports failure. The fixture creates
 * the manager on a game object, and Ready takes it through service, Init, the finished check and
 * one frame, after which events reach the service at once. Tests then read what the service
 * recorded. The dependency check answers on a worker thread, so a test joins that thread before it
 * looks at results or steps a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "gameplay/ports/Port.h"
#include "services/analytics/EventConsent.h"
#include "services/analytics/FirebaseManager.h"
#include "services/analytics/GameAnalytics.h"

namespace {

using Value = std::variant<int64_t, double, std::string>;

// Repeats whole strings, which std::string(n, c) cannot do for a letter of two bytes. Zero or
// fewer times gives an empty string.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}
using namespace Velmora::Libs;

// A service that records what it is asked; the start-up check answers on a thread of its own,
// which the test joins, as a real service's continuation would run.
class RecordingService : public IAnalyticsService {
public:
    struct Logged {
        std::string name;
        std::vector<AnalyticsParameter> params;
    };
    int status = kDependencyAvailable;
    std::thread worker;
    std::vector<Logged> events;
    bool fatalReports = false;

    // Destroying a std::thread that is still joinable ends the program, so the worker is joined
    // even when a test stops early on a failed assertion.
    ~RecordingService() override { Join(); }
    void Join() {
        if (worker.joinable()) worker.join();
    }
    void CheckDependencies(std::function<void(int)> done) override {
        // Join before a second check: assigning to a thread that is still joinable ends the
        // program. The status is read on the worker, so a test sets it before Init.
        worker = std::thread([this, done] { done(status); });
    }
    const AnalyticsApp* DefaultApp() override { return &app; }
    void ReportUncaughtExceptionsAsFatal(bool enabled) override { fatalReports = enabled; }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& p) override {
        events.push_back({name, p});
    }
    void SetUserId(const std::string&) override {}
    // As a service that writes JSON does: a text that is not UTF-8 would throw here.
    void SetUserProperty(const std::string& key, const std::string& value) override {
        // The inner pair becomes a JSON object with one member, such as {"vip":"gold"}. dump()
        // throws on invalid UTF-8, which turns a text that was not repaired into a visible test
        // failure.
        properties.push_back(nlohmann::json{{key, value}}.dump());
    }
    std::vector<std::string> properties;
    // The four configuration steps answer at once on the calling thread. Each compares failAt with
    // its own number, 1 to 4 in the order of the calls, so a test picks one step to fail; 0 lets
    // them all pass.
    void SetConfigDefaults(const std::vector<std::pair<std::string, std::string>>&, Answer a) override {
        a(failAt == 1 ? "no defaults" : "");
    }
    void SetConfigSettings(int64_t, int64_t, Answer a) override { a(failAt == 2 ? "bad settings" : ""); }
    void FetchConfig(int64_t, Answer a) override { a(failAt == 3 ? "offline" : ""); }
    void ActivateConfig(Answer a) override { a(failAt == 4 ? "stale" : ""); }
    int failAt = 0;
    AnalyticsApp app{"test"};
};

class FirebaseManagerTest : public ::testing::Test {
protected:
    // Members are initialized in the order they are declared: the application comes before the
    // game object, and the object before the manager, whose initializer uses it.
    engine::Application app;
    std::shared_ptr<RecordingService> service = std::make_shared<RecordingService>();
    engine::GameObject* object = engine::GameObject::Create("Analytics");
    FirebaseManager* manager = object->AddComponent<FirebaseManager>();

    // The order matters: the service must be set before Init asks it, and Join makes sure that the
    // worker's answer is in before the frame is stepped.
    void Ready() {
        manager->SetService(service);
        manager->Init();
        service->Join();
        app.Step(1.0f / 60);
    }
};

// The first event is logged before the check and must be lost, not queued: after the check only
// tutorial_complete is found. No frame is stepped here, so sending has to work as soon as the
// worker has answered.
TEST_F(FirebaseManagerTest, NothingIsSentBeforeTheCheckAnsweredAndNothingIsKeptForLater) {
    auto* facade = object->AddComponent<GameAnalytics>();
    ASSERT_EQ(Port<IFirebaseManager>(), manager);
    manager->SetService(service);
    LogAnalyticEvent(EventTutorialBegin{});  // before Init
    facade->Init();
    service->Join();
    EXPECT_TRUE(service->fatalReports);
    LogAnalyticEvent(EventTutorialComplete{});
    ASSERT_EQ(service->events.size(), 1u);
    EXPECT_EQ(service->events[0].name, "tutorial_complete");
    EXPECT_TRUE(service->events[0].params.empty());
}

TEST_F(FirebaseManagerTest, AFailedCheckLogsOneErrorOnTheMainThreadAndSendsNothing) {
    service->status = 3;
    engine::LogCapture log;
    manager->SetService(service);
    manager->Init();
    service->Join();
    EXPECT_FALSE(log.Contains("analytics dependencies"));  // the worker writes only fields
    // Three frames but one log line: the failure must be reported by a frame and then not repeated
    // by the following ones.
    app.StepFrames(3);
    EXPECT_EQ(log.Count("Could not resolve all analytics dependencies: 3"), 1);
    manager->LogEventIgnoreAllNull(EventTutorialBegin{});
    EXPECT_TRUE(service->events.empty());
    EXPECT_FALSE(service->fatalReports);
}

// Whole numbers go out as int64_t, other finite numbers as double and booleans as the words True
// and False. Null, lists, NaN and infinities have no form to send and are left out. An unsigned
// number above the int64_t range falls back to double.
TEST_F(FirebaseManagerTest, ValuesAreEncodedByTheirType) {
    struct Case {
        const char* what;
        nlohmann::ordered_json value;
        std::optional<Value> sent;  // nothing: left out
    };
    // The bad bytes each turn into U+FFFD, written EF BF BD, so the overlong pair C0 AF gives two
    // of them. The limit of 100 counts characters, not bytes: 150 two-byte letters are cut to 100
    // letters, which is 200 bytes. Some literals are split because a following "b" would otherwise
    // be read as part of the hex escape.
    const Case cases[] = {
        {"int32", int32_t{-7}, Value{int64_t{-7}}},
        {"int64", int64_t{1} << 40, Value{int64_t{1} << 40}},
        {"float", 0.5f, Value{0.5}},
        {"double", 2.25, Value{2.25}},
        {"text", "shop", Value{std::string("shop")}},
        {"true", true, Value{std::string("True")}},
        {"false", false, Value{std::string("False")}},
        {"null", nullptr, std::nullopt},
        {"list", nlohmann::ordered_json::array({1, 2}), std::nullopt},
        {"NaN", std::nan(""), std::nullopt},
        {"infinity", std::numeric_limits<double>::infinity(), std::nullopt},
        {"minus infinity", -std::numeric_limits<double>::infinity(), std::nullopt},
        {"above int64", std::numeric_limits<uint64_t>::max(), Value{18446744073709551615.0}},
        {"int64 max", std::numeric_limits<int64_t>::max(), Value{std::numeric_limits<int64_t>::max()}},
        {"bad UTF-8",
         "a\xFF"
         "b\xC3",
         Value{std::string("a\xEF\xBF\xBD"
                           "b\xEF\xBF\xBD")}},
        {"overlong UTF-8", "\xC0\xAF", Value{std::string("\xEF\xBF\xBD\xEF\xBF\xBD")}},
        {"long text", std::string(150, 'x'), Value{std::string(100, 'x')}},
        {"long text of 2-byte letters", Repeat("\xC3\xA9", 150), Value{Repeat("\xC3\xA9", 100)}},
    };
    Ready();
    for (const Case& c : cases) {
        service->events.clear();
        // The parameter with the empty name must be dropped in every case, so the count is 2 when
        // "p" is sent and 1 when it is not. The event itself still goes out when "p" is left out.
        manager->LogEventIgnoreNull("e", {{"first", "a"}, {"p", c.value}, {"", 1}});
        ASSERT_EQ(service->events.size(), 1u) << c.what;
        const auto& params = service->events[0].params;
        ASSERT_EQ(params.size(), c.sent ? 2u : 1u) << c.what;
        EXPECT_EQ(params[0].name, "first") << "order is kept: " << c.what;
        if (c.sent) {
            EXPECT_EQ(params[1].name, "p");
            // Variants compare the held type before the value, so int64_t 2 and double 2.0 would
            // not be equal here. This checks the encoding as well as the number.
            EXPECT_EQ(params[1].value, *c.sent) << c.what;
        }
    }
}

// Names over the service's limits or not UTF-8 leave their event, parameter or user property out;
// user property values are made UTF-8 and cut to their limit. None of it throws.
TEST_F(FirebaseManagerTest, NamesAndUserPropertiesKeepTheServicesLimits) {
    Ready();
    engine::LogCapture log;
    struct EventCase {
        std::string name;
        bool sent;
    };
    // 40 characters is the longest name that passes and 41 the first that fails. The same limit is
    // tried on parameters in each sent event: the one with 40 letters stays and the one with 41
    // goes, which leaves one.
    for (const EventCase& c : {EventCase{std::string(40, 'e'), true}, EventCase{std::string(41, 'e'), false},
                               EventCase{"level_\xFF", false}, EventCase{"", false}}) {
        service->events.clear();
        manager->LogEventIgnoreNull(c.name, {{std::string(40, 'p'), 1}, {std::string(41, 'q'), 2}});
        ASSERT_EQ(service->events.size(), c.sent ? 1u : 0u) << c.name.size();
        if (c.sent) {
            ASSERT_EQ(service->events[0].params.size(), 1u);
            EXPECT_EQ(service->events[0].params[0].name, std::string(40, 'p'));
        }
    }
    EXPECT_TRUE(log.Contains("longer than 40 characters"));
    struct PropertyCase {
        std::string key, value;
        std::optional<std::string> written;
    };
    // A bad value is repaired or cut, here from 50 to 36 characters, but a bad key drops the whole
    // property: a shortened or repaired key would name a different property.
    const std::vector<PropertyCase> properties{
        {"vip", "gold", R"({"vip":"gold"})"},
        {"vip", "\xFE", "{\"vip\":\"\xEF\xBF\xBD\"}"},
        {"vip", std::string(50, 'v'), "{\"vip\":\"" + std::string(36, 'v') + "\"}"},
        {std::string(25, 'k'), "x", std::nullopt},
        {"k\x80", "x", std::nullopt},
    };
    for (const PropertyCase& c : properties) {
        service->properties.clear();
        EXPECT_NO_THROW(manager->SetFirebaseUserPropeties(c.key, c.value));
        if (c.written) {
            ASSERT_EQ(service->properties.size(), 1u);
            EXPECT_EQ(service->properties[0], *c.written);
        } else {
            EXPECT_TRUE(service->properties.empty());
        }
    }
}

TEST_F(FirebaseManagerTest, EventsCarryTheirFieldsBaseFirstAndDropNullTexts) {
    Ready();
    EventEarnVirtualCurrency earn;
    earn.virtual_currency_name = "Coin";
    earn.value = 200;
    earn.source = "shop";
    EventSpendVirtualCurrency spend;
    spend.virtual_currency_name = "Coin";
    // The item name stays null, so only two parameters are expected below: the currency name and
    // the value.
    spend.value = 50;  // no item name
    EventLevelStart start;
    start.level = "3";
    start.current_gold = "120";
    EventATT att;
    att.status = 2;
    // The events have different types, so they are walked through base pointers. The indexes 0 to
    // 3 used below follow the order of this list.
    for (const AnalyticEvent* e : std::initializer_list<const AnalyticEvent*>{&earn, &spend, &start, &att})
        manager->LogEventIgnoreAllNull(*e);

    ASSERT_EQ(service->events.size(), 4u);
    const auto& earned = service->events[0];
    EXPECT_EQ(earned.name, "earn_virtual_currency");
    ASSERT_EQ(earned.params.size(), 3u);
    EXPECT_EQ(earned.params[0].name, "virtual_currency_name");
    EXPECT_EQ(earned.params[1].name, "value");
    EXPECT_EQ(earned.params[1].value, Value{int64_t{200}});
    EXPECT_EQ(earned.params[2].value, Value{std::string("shop")});
    const auto& spent = service->events[1];
    ASSERT_EQ(spent.params.size(), 2u);
    EXPECT_EQ(spent.params[1].name, "value");
    EXPECT_EQ(service->events[2].name, "level_start");
    EXPECT_EQ(service->events[2].params[0].name, "level");
    // current_gold is a text field, so "120" must arrive as text and not be turned into a number.
    EXPECT_EQ(service->events[2].params[1].value, Value{std::string("120")});
    EXPECT_EQ(service->events[3].params[0].value, Value{int64_t{2}});
}

// "ItemName" becomes "itemName" with the inner N kept, while the single letter "X" stays as it is.
// The function is static, so no fixture is needed.
TEST(AnalyticEventNames, CamelCaseLowersOnlyTheFirstOfTwoOrMoreCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"X", "X"}, {"Level", "level"}, {"ItemName", "itemName"}, {"current_gold", "current_gold"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(AnalyticEvent::ToCamelCase(in), out) << in;
}

TEST_F(FirebaseManagerTest, RemoteConfigReportsTheFirstFailingStepAndNothingBeforeReady) {
    int calls = 0;
    // Before the check has answered, the request is dropped without calling back, not even with
    // false. A caller therefore can't count on an answer at this stage.
    manager->FetchDataAsync(
        {}, [&](bool) { ++calls; }, 0);
    EXPECT_EQ(calls, 0);
    Ready();
    const std::pair<int, const char*> cases[] = {{1, "Error setting defaults: no defaults"},
                                                 {2, "Error setting config settings: bad settings"},
                                                 {3, "Error fetching config values: offline"},
                                                 {4, "Error activating config values: stale"},
                                                 {0, nullptr}};
    for (const auto& [step, line] : cases) {
        // A new capture for each round, so a line logged by an earlier case can't satisfy this
        // one.
        engine::LogCapture log;
        service->failAt = step;
        std::optional<bool> answer;
        manager->FetchDataAsync(
            {{"k", "v"}}, [&](bool ok) { answer = ok; }, 3600000);
        // The service answers on the spot, so the result must be there when FetchDataAsync
        // returns. Stopping here also keeps the next line from reading an empty optional.
        ASSERT_TRUE(answer.has_value()) << step;
        // Only the last row has no expected line, and only there must the answer be true.
        EXPECT_EQ(*answer, line == nullptr) << step;
        if (line) {
            EXPECT_TRUE(log.Contains(line)) << step;
        }
    }
}

}  // namespace
