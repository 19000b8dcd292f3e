/*
 * Checks how Event keeps and calls its handlers: Add hands out a token, Remove takes that handler
 * back, and Invoke runs the rest in the order they were added. Handlers write into locals captured
 * by reference, so the recorded sequence shows which ran and when. The harder cases change the
 * event from inside a running Invoke by adding, removing, nesting or destroying it.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Event;

TEST(Event, CallsHandlersInOrderWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event.Add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Invoke(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(Event, RemoveTakesBackOnlyItsOwnHandler) {
    Event<> event;
    std::vector<int> calls;
    auto first = event.Add([&] { calls.push_back(1); });
    event.Add([&] { calls.push_back(2); });

    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first)) << "a token is only good once";
    EXPECT_FALSE(event.Remove(Event<>::kNoToken));
    EXPECT_FALSE(event.Remove(9999));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST(Event, HasListenersFollowsAddAndRemoveAndIgnoresEmptyCallbacks) {
    Event<int> event;
    EXPECT_FALSE(event.HasListeners());
    EXPECT_EQ(event.Add(nullptr), Event<int>::kNoToken);
    EXPECT_FALSE(event.HasListeners());
    auto token = event.Add([](int) {});
    EXPECT_TRUE(event.HasListeners());
    event.Remove(token);
    EXPECT_FALSE(event.HasListeners());
    event.Invoke(1);  // nothing to call, nothing breaks
}

TEST(Event, HandlerAddedDuringInvokeRunsFromTheNextInvoke) {
    Event<> event;
    int lateCalls = 0;
    bool added = false;
    // The outer handler stays registered and runs in both Invokes; the flag limits it to one
    // addition, so lateCalls counts a single inner handler.
    event.Add([&] {
        if (!added) {
            added = true;
            event.Add([&] { ++lateCalls; });
        }
    });
    event.Invoke();
    EXPECT_EQ(lateCalls, 0);
    event.Invoke();
    EXPECT_EQ(lateCalls, 1);
}

TEST(Event, HandlerRemovedDuringInvokeIsNotCalledAnyMore) {
    Event<> event;
    std::vector<int> calls;
    // Both tokens exist before the lambda that captures them by reference. It reads them when it
    // runs, and by then second has been assigned.
    Event<>::Token second = Event<>::kNoToken;
    Event<>::Token first = event.Add([&] {
        calls.push_back(1);
        event.Remove(first);   // itself
        event.Remove(second);  // a later one
    });
    second = event.Add([&] { calls.push_back(2); });
    event.Add([&] { calls.push_back(3); });
    event.Invoke();
    event.Invoke();
    // The first Invoke gives 1 and 3, as handler 2 was removed before its turn; the second finds
    // only handler 3.
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

TEST(Event, HandlerMayDestroyTheEventItIsCalledFrom) {
    struct Owner {
        Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    int laterCalls = 0;
    // Resetting owner destroys the Event while its Invoke is still on the stack, so Invoke must
    // not touch the event's members afterwards.
    owner->changed.Add([&] { owner.reset(); });
    owner->changed.Add([&] { ++laterCalls; });
    owner->changed.Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(laterCalls, 0) << "a handler of a destroyed event must not run";
}

TEST(Event, NestedInvokeReachesEveryHandler) {
    Event<int> event;
    std::vector<int> calls;
    event.Add([&](int depth) {
        calls.push_back(depth);
        if (depth == 0) event.Invoke(1);
    });
    event.Add([&](int depth) { calls.push_back(10 + depth); });
    event.Invoke(0);
    // Depth 0 records 0, the nested call then runs both handlers (1, 11), and the outer call goes
    // on to its second handler (10).
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 11, 10}));
}

TEST(Event, MovedEventKeepsItsHandlers) {
    Event<> source;
    int calls = 0;
    auto token = source.Add([&] { ++calls; });
    Event<> moved(std::move(source));
    moved.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(moved.Remove(token));
}

}  // namespace
