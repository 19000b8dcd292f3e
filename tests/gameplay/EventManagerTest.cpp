/*
 * Checks an event bus that keeps listeners by event name and is used through static calls, with
 * one scene component behind them. Each test starts from a new application and manager, registers
 * listeners that mostly note their calls in a list, raises an event and compares what was noted. A
 * registration returns a token, which later removes that registration alone, and the payload
 * travels to the listeners as a plain pointer.
 */
#include "gameplay/core/EventManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "gameplay/board/EventData.h"

namespace {

class EventManagerTest : public testing::Test {
protected:
    // Members are initialised in this order, so the application exists before the object is
    // created and the object before the component is added to it.
    engine::Application app;
    engine::GameObject* object = engine::GameObject::Create("EventManager");
    EventManager* manager = object->AddComponent<EventManager>();
    std::vector<std::string> calls;

    // The name is captured by value but the list through this, so a listener must not be called
    // after its fixture is gone. The payload is ignored, which lets tests raise events with a null
    // one.
    EventManager::Listener Record(std::string name) {
        return [this, name](BaseEventData*) { calls.push_back(name); };
    }
};

TEST_F(EventManagerTest, EachRegistrationIsCalledAndStoppedOnItsOwn) {
    const auto first = EventManager::StartListening("e", Record("a"));
    const auto second = EventManager::StartListening("e", Record("a"));
    EventManager::StartListening("e", Record("b"));
    EventManager::StartListening("other", Record("x"));
    EventManager::TriggerEvent("e", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b"}));

    calls.clear();
    EventManager::StopListening("e", second);
    EventManager::TriggerEvent("e", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"})) << "removing one of two leaves one call";
    EXPECT_NE(first, second);
    EXPECT_TRUE(app.scene().Roots().front()->dontDestroyOnLoad()) << "the manager survives scene loads";
}

TEST_F(EventManagerTest, ANameKeepsItsEntryAfterItsLastListenerGoes) {
    const auto token = EventManager::StartListening(EventName::UseTransformationBooster, Record("a"));
    EventManager::StopListening(EventName::UseTransformationBooster, token);
    // Stopping a name that was never registered must not add an entry for it, and neither must
    // triggering it; the last expectation checks both.
    EventManager::StopListening("never", token);
    EventManager::TriggerEvent(EventName::UseTransformationBooster, nullptr);
    EventManager::TriggerEvent("never", nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(manager->HasEvent(EventName::UseTransformationBooster));
    EXPECT_EQ(manager->ListenerCount(EventName::UseTransformationBooster), 0);
    EXPECT_FALSE(manager->HasEvent("never"));
}

TEST_F(EventManagerTest, ListenersShareOnePayload) {
    std::vector<bool> seen;
    EventManager::StartListening(EventName::GamePlayMenuUIChanged, [&](BaseEventData* data) {
        auto* menu = dynamic_cast<EventData::GameplayMenuUIData*>(data);
        ASSERT_NE(menu, nullptr);
        seen.push_back(menu->top);
        // The write goes to the raiser's own object, so the next listener reads false where this
        // one read true.
        menu->top = false;
    });
    EventManager::StartListening(EventName::GamePlayMenuUIChanged, [&](BaseEventData* data) {
        seen.push_back(static_cast<EventData::GameplayMenuUIData*>(data)->top);
    });
    EventData::GameplayMenuUIData data(false);
    EXPECT_FALSE(data.isShow);
    EXPECT_TRUE(data.top && data.bot) << "top and bottom stay true unless the raiser sets them";
    EventManager::TriggerEvent(EventName::GamePlayMenuUIChanged, &data);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(EventManagerTest, ATriggerCallsTheListenersItStartedWith) {
    // Captured by reference below, because the token exists only after the first listener has been
    // registered.
    EventManager::Token second = EventManager::kNoToken;
    EventManager::StartListening("e", [&](BaseEventData*) {
        calls.push_back("first");
        EventManager::StopListening("e", second);
        EventManager::StartListening("e", Record("added"));
    });
    second = EventManager::StartListening("e", Record("second"));
    EventManager::TriggerEvent("e", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // The first trigger removed "second" and added one "added". This one calls that one, while the
    // further "added" registered during the call waits for the next trigger.
    EventManager::TriggerEvent("e", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventManagerTest, WithoutAManagerTheBusLogsAndDoesNothing) {
    const auto token = EventManager::StartListening("e", Record("a"));
    engine::DestroyImmediate(object);
    engine::LogCapture log;
    EventManager::StopListening("e", token);
    EXPECT_TRUE(log.Lines().empty()) << "removing after the manager is gone is silent";

    EXPECT_EQ(EventManager::StartListening("e", Record("b")), EventManager::kNoToken);
    EventManager::TriggerEvent("e", nullptr);
    EXPECT_TRUE(calls.empty());
    // One line comes from StartListening and one from TriggerEvent.
    EXPECT_EQ(log.Count("needs to be one active EventManager"), 2);
}

}  // namespace
