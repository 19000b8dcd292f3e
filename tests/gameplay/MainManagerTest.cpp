// The start-up: the load sequence behind the loading view, the world-time fetch beside it, the
// first screen, and the way back home from a level.

#include "gameplay/startup/MainManager.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "foundation/molvane/save/ISaveable.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/ports/Port.h"
#include "gameplay/ports/ServicesPorts.h"
#include "gameplay/ports/WorldTimePorts.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/LoadingUI.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ViewBuilder.h"
#include "gameplay/startup/GameComposition.h"
#include "tests/gameplay/GameSceneSupport.h"

namespace {

// Stand-ins of the screens the upper layers build: a Menu view and the cheat panel.
class StandInView : public molvane::BaseUIView {
public:
    bool WantsUpdate() const override { return false; }
};

// The layer is set on the component before the object is handed back, so code that opens the view
// already finds the layer it belongs to.
engine::GameObject* BuildStandIn(engine::Transform* parent, molvane::EUILayer layer) {
    engine::RectTransform* root = ViewBuilder::Root("StandIn", parent);
    root->gameObject()->AddComponent<StandInView>()->SetUILayer(layer);
    return root->gameObject();
}

// Both registrars are built during static initialisation, before a test body runs, so the first
// screen and the cheat panel can be opened by identifier without the real screens being linked in.
const engine::PrefabRegistrar kHome(std::string("UI/") + Define::UIName::HOME_MENU,
                                    [](engine::Transform* parent) {
                                        return BuildStandIn(parent, molvane::EUILayer::Menu);
                                    });
const engine::PrefabRegistrar kCheat(std::string("UI/") + Define::UIName::CHEAT_POPUP,
                                     [](engine::Transform* parent) {
                                         return BuildStandIn(parent, molvane::EUILayer::AlwaysOnTop);
                                     });

// Every call the start-up makes of the outside services, with the game time it came at.
struct Calls {
    // Add appends to both vectors together, so an index found in one is valid in the other.
    std::vector<std::string> names;
    std::vector<float> times;
    void Add(const std::string& name) {
        names.push_back(name);
        times.push_back(engine::Time::time());
    }
    // Gives the time of the first call with that name, and nullopt if it was not made. With names
    // {"ads", "iap"}, asking for "iap" finds index 1 and returns times[1]. Tests that dereference
    // the result directly rely on the call having been made, so they check the order of calls
    // first or expect the view to have opened.
    std::optional<float> TimeOf(const std::string& name) const {
        auto it = std::find(names.begin(), names.end(), name);
        if (it == names.end()) return std::nullopt;
        return times[static_cast<size_t>(it - names.begin())];
    }
};

struct FakeAds : IGameAds {
    // Init writes through this pointer, so the fixture sets it before the port is wired.
    Calls* calls = nullptr;
    void Init() override { calls->Add("ads"); }
    bool IsRemovedAds() const override { return false; }
    void ShowBanner() override {}
    void HideAd(AdType) override {}
    // The reward comes at once, inside the call. The callback must hold a function, as calling an
    // empty std::function throws; ShowInterstitial accepts an empty one.
    void ShowReward(std::function<void()> callback, const std::string&) override { callback(); }
    void ShowInterstitial(std::function<void()> callback, const std::string&) override {
        if (callback) callback();
    }
};
struct FakeNotification : IGameNotification {
    Calls* calls = nullptr;
    engine::Routine InitNotification() override { return Notification(calls); }
    // A static coroutine with the recorder as its parameter: the frame keeps its own copy of the
    // pointer and needs no live FakeNotification when it resumes. The frame between the two
    // records lets a test see whether the services really wait for the end of the set-up and not
    // just for its beginning.
    static engine::Routine Notification(Calls* calls) {
        calls->Add("notification begins");
        co_await engine::NextFrame();
        calls->Add("notification ends");
    }
};
struct FakeIap : IGameIAP {
    Calls* calls = nullptr;
    void Init() override { calls->Add("iap"); }
};
struct FakeBackend : IGameServices {
    Calls* calls = nullptr;
    void Init() override { calls->Add("backend"); }
};
struct FakeAnalyticsInit : IGameAnalytics {
    Calls* calls = nullptr;
    void Init() override { calls->Add("analytics"); }
};

// A save module on "Main" that records when it receives its data.
class RecordedModule : public engine::Component, public molvane::ISaveable {
public:
    Calls* calls = nullptr;
    std::string SaveKey() const override { return "GameAds"; }
    // The module never reports a change and hands out an empty object, so it adds no data of its
    // own to a save and only marks the moments at which loading reaches it.
    bool DataChanged() const override { return false; }
    void SetDataChanged(bool) override {}
    nlohmann::ordered_json GetData() const override { return nlohmann::ordered_json::object(); }
    void SetData(const std::string&) override { calls->Add("save data"); }
    void OnAllDataLoaded() override { calls->Add("all data loaded"); }
    bool WantsUpdate() const override { return false; }
};

// The world-time service, answering each request as its script says, after a delay of game time.
class FakeWorldTime : public IWorldTimeService {
public:
    // The defaults describe a refused request that ends after 0.1 s. They are also what a request
    // gets once the script has run out.
    struct Answer {
        float delay = 0.1f;
        bool succeeded = false;
        std::string text;
    };
    std::vector<Answer> script;
    int requests = 0;
    std::vector<std::string> paths;

    // The request number picks the answer, and the due time is fixed here: a 3 s answer asked for
    // at 1 s is done from 4 s on. Requests past the end of the script are still counted, so one
    // try too many shows up in the count instead of reading outside the vector.
    std::unique_ptr<IWorldTimeRequest> Get(const std::string& path) override {
        paths.push_back(path);
        const Answer answer = requests < static_cast<int>(script.size()) ? script[requests] : Answer{};
        ++requests;
        return std::make_unique<Request>(answer, engine::Time::time() + answer.delay);
    }

private:
    // Holds its own copy of the answer and compares its due time with game time, so it finishes
    // only as frames are stepped, and it stays valid if the service's script is replaced while it
    // waits.
    class Request : public IWorldTimeRequest {
    public:
        Request(Answer answer, float at) : answer_(std::move(answer)), at_(at) {}
        bool IsDone() const override { return engine::Time::time() >= at_; }
        bool Succeeded() const override { return answer_.succeeded; }
        std::string Text() const override { return answer_.text; }
        std::string Error() const override { return "connection refused"; }

    private:
        Answer answer_;
        float at_;
    };
};

// The same number as "unixtime" in kWorldAnswer; the two must be changed together.
constexpr int64_t kWorldUnixTime = 1767225600;  // 2026-01-01 00:00 UTC
const std::string kWorldAnswer =
    R"({"unixtime": 1767225600, "raw_offset": 3600, "timezone": "Europe/Paris"})";

// Wires fakes to the service ports and lets them all write into one recorder, so that the order of
// calls across services and views can be compared. The application and the composed game are
// locals of each test, and so are destroyed before the fakes they call.
class MainManagerTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The directory is emptied first, so a test starts as a new player unless it writes a save
    // itself. Each fake gets the recorder before its port is wired, because its Init writes to it.
    MainManagerTest() {
        std::filesystem::remove_all(dir);
        ads.calls = &calls;
        iap.calls = &calls;
        backend.calls = &calls;
        analytics.calls = &calls;
        notification.calls = &calls;
        WirePort<IGameAds>(&ads);
        WirePort<IGameIAP>(&iap);
        WirePort<IGameServices>(&backend);
        WirePort<IGameAnalytics>(&analytics);
        WirePort<IGameNotification>(&notification);
        WirePort<IWorldTimeService>(&worldTime);
        // The event is static, so it can be subscribed to before a UIManager exists. The handler
        // captures this fixture and has to be removed with it.
        opened = molvane::UIManager::OnOpenedView.Add(
            [this](molvane::BaseUIView* view) { calls.Add("open " + view->Identifier()); });
    }
    // Ports, the opened-view event, the time source, the device clock and the data path are shared
    // by the whole process. They are put back here while the members are still alive; otherwise a
    // later test would call into a destroyed fixture or read this one's time and directory.
    ~MainManagerTest() override {
        molvane::UIManager::OnOpenedView.Remove(opened);
        UnwirePort<IGameAds>(&ads);
        UnwirePort<IGameIAP>(&iap);
        UnwirePort<IGameServices>(&backend);
        UnwirePort<IGameAnalytics>(&analytics);
        UnwirePort<IGameNotification>(&notification);
        UnwirePort<IWorldTimeService>(&worldTime);
        molvane::TimeUtils::UseDeviceTimeNow();
        engine::DeviceClock::Reset();
        engine::Application::SetPersistentDataPath(previousDataPath);
        std::filesystem::remove_all(dir);
    }

    // Every game of a test is composed from these settings and so shares the directory and the
    // device clock. With loadingSequence false the load sequence is left out, for tests that need
    // a running game at once. The lambda captures the fixture, so the settings must not outlive
    // it.
    GameComposition::Settings Game(bool loadingSequence = true) {
        GameComposition::Settings settings;
        settings.persistentDataPath = dir;
        settings.seed = 11;
        settings.clock = clock;
        settings.loadingSequence = loadingSequence;
        settings.addUpperLayers = [this](GameComposition::Objects& o) {
            // The recorder is set as soon as the component is added, before the load can hand the
            // module its data.
            o.main->AddComponent<RecordedModule>()->calls = &calls;
        };
        return settings;
    }
    // Steps frames until the load sequence has opened the first screen (at most 10 s).
    void RunToFirstScreen(engine::Application& app, const GameComposition::Objects& game) {
        // 600 frames of 1/60 s are 10 s, well above the roughly 5.75 s the sequence takes, so a
        // load that hangs ends in a failure and not in an endless loop. A failed ASSERT here
        // leaves only this helper; the calling test goes on.
        for (int i = 0; i < 600 && !game.manager->Loaded(); ++i) app.Step(kFrame);
        ASSERT_TRUE(game.manager->Loaded());
        app.Step(kFrame);  // the loading view is destroyed at the end of the frame
    }
    // Writes a save file in which the player is at `stage`.
    void SaveStage(int stage) {
        // The application and the game live only in this function, so they are gone before the
        // test composes the game that reads the file. What they do goes into the same recorder,
        // which is why the caller clears it afterwards.
        engine::Application app;
        GameComposition::Objects game = GameComposition::Compose(Game(false));
        app.Step(kFrame);
        game.user->SetStage(stage);
        ASSERT_TRUE(game.save->Save());
    }
    static bool Shown(const char* identifier) {
        // Without a UIManager nothing is shown; the first test keeps the second call from going
        // through a null pointer.
        return molvane::UIManager::I() && molvane::UIManager::I()->IsSpecificViewShown(identifier);
    }

    boardtest::ShippedGameData data;
    // The fakes keep the address of this member. Assigning an empty Calls to it clears the record
    // and leaves their pointers valid.
    Calls calls;
    FakeAds ads;
    FakeIap iap;
    FakeBackend backend;
    FakeAnalyticsInit analytics;
    FakeNotification notification;
    FakeWorldTime worldTime;
    engine::Event<molvane::BaseUIView*>::Token opened = 0;
    // Read while the fixture is being built, before a game is composed with its own directory, so
    // the destructor can put the old path back.
    const std::filesystem::path previousDataPath = engine::Application::persistentDataPath();
    // The process id keeps test processes that run at the same time from deleting each other's
    // saves.
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("main-manager-" + std::to_string(::getpid()));
    // The device clock stands about ten months before the world time in kWorldAnswer, so a test
    // can tell which of the two is in use.
    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>(
        engine::DateTime(2025, 3, 4, 10, 0, 0, engine::DateTimeKind::Utc));
};

// Steps one whole load and checks the same run three ways: the order of the calls, the time
// between them, and the bar's value on every frame the view was open.
TEST_F(MainManagerTest, TheLoadRunsInItsOrderAndTheLoadingViewStaysAboutFiveAndThreeQuarterSeconds) {
    // The answer comes after 0.1 s, yet the checks below still expect the full wait: a quick
    // answer does not shorten the loading view.
    worldTime.script = {{0.1f, true, kWorldAnswer}};
    engine::LogCapture log;
    engine::Application app;
    GameComposition::Objects game = GameComposition::Compose(Game());
    EXPECT_TRUE(calls.names.empty()) << "nothing loads while the scene is composed";

    // The loading bar at each step.
    std::vector<float> fills;
    // A Ref can still be asked after its object is destroyed, which the check near the end does; a
    // plain pointer would dangle by then.
    engine::Ref<LoadingUI> seen;
    for (int i = 0; i < 600 && !game.manager->Loaded(); ++i) {
        app.Step(kFrame);
        // Loading gives null while there is no view, so the first sample is the first frame with
        // an open view, and each later sample is one frame further on.
        if (LoadingUI* loading = game.manager->Loading()) {
            fills.push_back(loading->FillAmount());
            seen = engine::Ref<LoadingUI>(loading);
        }
    }
    ASSERT_TRUE(game.manager->Loaded());
    app.Step(kFrame);

    const std::vector<std::string> expected{
        "open LoadingUI",  // on the first frame, before anything loads
        "save data",
        "all data loaded",
        "notification begins",
        "notification ends",
        "ads",
        "iap",
        "backend",
        "analytics",
        "open Menu/GameplayMenu",
        "open Popup/Tutorial/TutorialMatchThree"};  // a new player's level 1 starts with its lesson
    // The whole list is compared, so a repeated or additional call fails just as a wrong order
    // does.
    EXPECT_EQ(calls.names, expected);
    // The notification set-up takes one frame; the services start after it.
    EXPECT_GT(*calls.TimeOf("notification ends"), *calls.TimeOf("notification begins"));
    // Exact equality holds because game time does not change within a frame: the services start in
    // the same step in which the notification routine ends.
    EXPECT_EQ(*calls.TimeOf("ads"), *calls.TimeOf("notification ends"));

    // The world time is asked one frame after the services start; the view opened a few frames before.
    const float asked = *calls.TimeOf("backend") + kFrame;
    // The fake service keeps no request times, so the moment is worked out from the start of the
    // backend. Four frames are about 0.07 s.
    EXPECT_LE(asked - *calls.TimeOf("open LoadingUI"), 4 * kFrame);
    // 5.75 s is the 2 s wait for the world time and five parts of 0.75 s: rise, hold, rise, hold,
    // rise. The tolerance of six frames is 0.1 s.
    EXPECT_NEAR(*calls.TimeOf("open Menu/GameplayMenu") - asked, 5.75f, 6 * kFrame);
    // Analytics start between the second and the last fill: 2 + 0.75 x 3 s after the world time is asked.
    EXPECT_NEAR(*calls.TimeOf("analytics") - asked, 4.25f, 4 * kFrame);
    // The bar rises in three steps: to 0.2-0.4, then 0.7-0.8, then full.
    ASSERT_FALSE(fills.empty());
    EXPECT_LT(fills.front(), 0.01f) << "it starts empty";
    // Turns seconds since the view opened into a sample index at 60 frames a second: 0.5 s is
    // sample 30. Times past the end give the last sample. The vector must not be empty, or size()
    // - 1 would wrap round, hence the ASSERT above.
    const auto at = [&](float seconds) {
        return fills[std::min(fills.size() - 1, static_cast<size_t>(seconds * 60))];
    };
    // While the world time is fetched the bar creeps, never above the first step's lowest value.
    EXPECT_GT(at(0.5f), fills.front());
    EXPECT_GT(at(1.9f), at(0.5f));
    EXPECT_LE(at(1.9f), LoadingUI::kCreepTo);
    // 3.4 s lies in the first hold, which runs from about 2.75 s to 3.5 s.
    EXPECT_GE(at(3.4f), 0.2f);
    EXPECT_LE(at(3.4f), 0.4f);
    EXPECT_FLOAT_EQ(at(3.4f), at(2.95f)) << "the first fill holds for 0.75 s";
    // 4.4 s lies in the second hold, from about 4.25 s to 5 s.
    EXPECT_GE(at(4.4f), 0.7f);
    EXPECT_LE(at(4.4f), 0.8f);
    EXPECT_FLOAT_EQ(fills.back(), 1);
    // Equal neighbours are allowed here because of the holds; a bar that falls back is not.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));

    // A new player goes straight into level 1 with its HUD; the loading view is gone for good.
    EXPECT_TRUE(Shown(Define::UIName::GAMEPLAY_MENU));
    EXPECT_TRUE(game.game->IsPlaying());
    EXPECT_EQ(game.manager->Loading(), nullptr);
    EXPECT_FALSE(seen) << "destroyed, not kept in the view cache";
    EXPECT_FALSE(Shown(Define::UIName::LOADING_UI));
    // The first answer was good, so there is exactly one request and no retry.
    EXPECT_EQ(worldTime.paths, std::vector<std::string>{"/api/ip"});
    // Each table finds the tables it is checked against already loaded.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// A player sees the loading view from the first frame, and its bar moves on every frame from the
// start, through the frames that read the save and the tables.
TEST_F(MainManagerTest, TheLoadingViewIsOnTheFirstFrameAndItsBarMovesFromTheStart) {
    engine::Application app;
    GameComposition::Objects game = GameComposition::Compose(Game());
    app.Step(kFrame);
    ASSERT_TRUE(Shown(Define::UIName::LOADING_UI)) << "open after the first frame";
    ASSERT_NE(game.manager->Loading(), nullptr);
    EXPECT_TRUE(calls.names.empty() || calls.names.front() == "open LoadingUI") << "before anything loads";
    std::vector<float> fills{game.manager->Loading()->FillAmount()};
    // Twelve frames are 0.2 s, far inside the 2 s wait, so only the creep moves the bar here.
    for (int frame = 0; frame < 12; ++frame) {
        app.Step(kFrame);
        ASSERT_NE(game.manager->Loading(), nullptr);
        fills.push_back(game.manager->Loading()->FillAmount());
    }
    // Strictly greater, so a single frame on which the bar stands still fails. Sample 0 belongs to
    // frame 1, hence i + 1 in the message.
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GT(fills[i], fills[i - 1]) << "frame " << i + 1;
    EXPECT_LT(fills.back(), LoadingUI::kCreepTo);
}

TEST_F(MainManagerTest, TheFirstScreenIsLevelOneAtStageOneAndTheHomeScreenOtherwise) {
    struct Case {
        int stage;
        bool level;
    };
    // Stage 1 is the new player without a save file; the other two start from a file, one just
    // past the first level and one far beyond it.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{25, false}}) {
        SCOPED_TRACE(c.stage);
        // Without this, the stage saved for one case would be loaded by the next.
        std::filesystem::remove_all(dir);
        if (c.stage > 1) SaveStage(c.stage);
        calls = {};
        engine::Application app;
        GameComposition::Objects game = GameComposition::Compose(Game());
        RunToFirstScreen(app, game);
        EXPECT_EQ(Shown(Define::UIName::GAMEPLAY_MENU), c.level);
        EXPECT_EQ(game.game->IsPlaying(), c.level);
        EXPECT_EQ(calls.TimeOf("open Menu/HomeMenu").has_value(), !c.level) << "never opened on a new start";
        // For the later stages this also shows that the file was read, as the stage was set in
        // another game object.
        EXPECT_EQ(game.user->Stage(), c.stage);
    }
}

TEST_F(MainManagerTest, TheWorldTimeIsTriedThreeTimesAtMostAndAppliedOnlyWithinTheWait) {
    struct Case {
        const char* name;
        std::vector<FakeWorldTime::Answer> script;
        int requests;
        bool applied;
        int errorLines;
    };
    // Covers the four ways a fetch can end. A request that succeeds but brings no usable time
    // counts as a failure and is tried again, while the 3 s answer misses the 2 s wait and leaves
    // neither an error nor a second request.
    const Case cases[] = {
        {"three failures", {{0.1f, false, ""}, {0.1f, false, ""}, {0.1f, false, ""}}, 3, false, 3},
        {"success on the second try", {{0.1f, false, ""}, {0.1f, true, kWorldAnswer}}, 2, true, 1},
        {"an answer after the wait", {{3.0f, true, kWorldAnswer}}, 1, false, 0},
        {"an answer that holds no time",
         {{0.1f, true, "<html>"}, {0.1f, true, "{}"}, {0.1f, true, "[]"}},
         3,
         false,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        // An applied world time stays in force for the whole process, so the previous case's time
        // has to be dropped before the next one is judged.
        molvane::TimeUtils::UseDeviceTimeNow();
        calls = {};
        // Clears the script, the counter and the paths in place; the object keeps its address, so
        // the wired port stays valid.
        worldTime = {};
        worldTime.script = c.script;
        engine::LogCapture log;
        engine::Application app;
        GameComposition::Objects game = GameComposition::Compose(Game());
        RunToFirstScreen(app, game);
        // Long after the wait, no late request or answer changes anything.
        app.RunFor(4, kFrame);

        EXPECT_EQ(worldTime.requests, c.requests);
        EXPECT_EQ(game.manager->IsDataValid(), c.applied);
        EXPECT_EQ(molvane::TimeUtils::UseCustomTime(), c.applied);
        if (c.applied) {
            // Compared in whole minutes, since seconds pass between the answer and the check:
            // 1767225600 / 60 is exactly 29453760, and readings up to 59 s later give the same
            // minute. The answer's raw_offset of 3600 is not part of the expected value.
            EXPECT_EQ(molvane::TimeUtils::ToEpochTime(molvane::TimeUtils::GetCurrentTime(true)) / 60,
                      (kWorldUnixTime + 6) / 60);
        } else {
            EXPECT_EQ(molvane::TimeUtils::GetCurrentTime(true), engine::DeviceClock::UtcNow())
                << "the device clock serves";
        }
        int errors = 0, retries = 0, loaded = 0;
        for (const auto& line : log.Lines()) {
            // rfind with position 0 tests only the start of the line, because the text after the
            // prefix differs with the cause. Each comparison adds 0 or 1.
            errors +=
                line.text.rfind("Error getting NTP time: ", 0) == 0 && line.level == engine::LogLevel::Error;
            retries +=
                line.text == "Error loading NTP time. Retrying..." && line.level == engine::LogLevel::Warning;
            loaded += line.text == "NTP Time successfully loaded.";
        }
        EXPECT_EQ(errors, c.errorLines);
        // Each error is followed by the retry warning, the third one included, although no fourth
        // request is made.
        EXPECT_EQ(retries, c.errorLines);
        EXPECT_EQ(loaded, c.applied ? 1 : 0);
        // The service's own error text is expected only where the first request itself fails;
        // cases without errors, or whose first answer arrives with unusable text, are let through.
        EXPECT_TRUE(log.Contains("Error getting NTP time: connection refused") || c.errorLines == 0 ||
                    c.script[0].succeeded);
        // The loading view closes on time whatever the world time did.
        EXPECT_NEAR(*calls.TimeOf("open Menu/GameplayMenu") - *calls.TimeOf("open LoadingUI"), 5.75f,
                    6 * kFrame);
    }
}

TEST_F(MainManagerTest, OnlyADevelopmentBuildOpensTheCheatPanel) {
    // Release comes first, so the development setting of the other case cannot reach it.
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development ? "development" : "release");
        std::filesystem::remove_all(dir);
        calls = {};
        GameComposition::Settings settings = Game();
        settings.development = development;
        engine::Application app;
        GameComposition::Objects game = GameComposition::Compose(settings);
        RunToFirstScreen(app, game);
        // One more second after the first screen, so that a panel opened late is caught in the
        // release case too.
        app.RunFor(1, kFrame);
        EXPECT_EQ(Shown(Define::UIName::CHEAT_POPUP), development);
        EXPECT_EQ(calls.TimeOf("open Popup/CheatPopup").has_value(), development);
    }
    // The setting belongs to the process and the last case left it on.
    engine::Application::SetDevelopment(false);
}

TEST_F(MainManagerTest, BackHomeFromAPopupOverTheLevelClosesBothStopsTheCountdownAndLeavesTheStateIdle) {
    engine::Application app;
    // Without the load sequence the new player's level is running within the 30 frames, half a
    // second, stepped below.
    GameComposition::Objects game = GameComposition::Compose(Game(false));
    app.StepFrames(30, kFrame);
    ASSERT_TRUE(game.game->IsPlaying());
    ASSERT_TRUE(Shown(Define::UIName::GAMEPLAY_MENU));
    // Started and checked here, so that finding it stopped later shows the way home did it.
    game.timer->StartTimer(120);
    ASSERT_TRUE(game.timer->IsRunning());
    molvane::BaseUIView* popup = game.ui->Open(Define::UIName::LOSE_POPUP);
    ASSERT_NE(popup, nullptr);
    std::vector<EGameState> states;
    // Subscribed once the level is already playing, so the list holds only the changes from here
    // on. The handler writes to the local vector and is removed before that goes out of scope.
    auto token =
        game.game->CurGameState.OnValueChanged.Add([&](EGameState state) { states.push_back(state); });

    // The popups reach it through their screen services.
    ScreenServices::Get().BackToHomeMenu(popup);
    app.StepFrames(20, kFrame);
    EXPECT_FALSE(Shown(Define::UIName::LOSE_POPUP));
    EXPECT_FALSE(Shown(Define::UIName::GAMEPLAY_MENU));
    EXPECT_TRUE(Shown(Define::UIName::HOME_MENU));
    EXPECT_FALSE(game.timer->IsRunning());
    EXPECT_EQ(game.game->CurGameState.Value(), EGameState::Idle);
    // Exactly one change: the state goes straight to Idle, with no stop in between and no repeat.
    EXPECT_EQ(states, std::vector<EGameState>{EGameState::Idle});

    // A later level start raises Playing again.
    game.ui->Open(Define::UIName::GAMEPLAY_MENU);
    game.game->StartLevel(game.user->Stage());
    app.StepFrames(30, kFrame);
    EXPECT_TRUE(game.game->IsPlaying());
    EXPECT_EQ(states.back(), EGameState::Playing);
    game.game->CurGameState.OnValueChanged.Remove(token);
}

TEST(WorldTimeDataTest, FieldsAreReadByNameAndMissingOrMistypedOnesKeepTheirDefaults) {
    struct Case {
        const char* text;
        bool read;
        int64_t unixtime;
        int32_t rawOffset;
        std::string timezone;
    };
    // read tells only whether the text was a JSON object; a bad field inside one is left at its
    // default without failing the rest. 50400 s is 14 hours and accepted, while 100000 s fits the
    // field but is refused, 5000000000 is more than 32 bits hold, and 1e30 is more than 64 bits
    // hold. Unknown names such as "dst" are ignored.
    const Case cases[] = {
        {R"({"unixtime": 1767225600, "raw_offset": -18000, "timezone": "America/New_York", "dst": true})",
         true, 1767225600, -18000, "America/New_York"},
        {R"({"unixtime": "soon", "raw_offset": 3600})", true, 0, 3600, ""},
        {R"({"abbreviation": "UTC"})", true, 0, 0, ""},
        {"not json", false, 0, 0, ""},
        {"[1]", false, 0, 0, ""},
        // An offset beyond any time zone's (or beyond the field) would move the clock by years.
        {R"({"unixtime": 1767225600, "raw_offset": 5000000000})", true, 1767225600, 0, ""},
        {R"({"unixtime": 1767225600, "raw_offset": 100000})", true, 1767225600, 0, ""},
        {R"({"unixtime": 1767225600, "raw_offset": 50400})", true, 1767225600, 50400, ""},
        {R"({"unixtime": 1e30, "raw_offset": 1.5})", true, 0, 0, ""},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
         "]]]]]]]]]"
         "]]]]]]]]]]]]]]]]]]]]]]]]]]]",
         false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh object for each case, so the zeros and the empty string expected after a failed
        // read are the defaults and not leftovers.
        MainManager::WorldTimeData data;
        EXPECT_EQ(MainManager::WorldTimeData::FromJson(c.text, data), c.read);
        EXPECT_EQ(data.unixtime, c.unixtime);
        EXPECT_EQ(data.raw_offset, c.rawOffset);
        EXPECT_EQ(data.timezone, c.timezone);
    }
}

}  // namespace
