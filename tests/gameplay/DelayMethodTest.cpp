/*
 * Checks that routines made by DelayMethod keep copies of their arguments, begin to wait only once
 * a host starts them, and count game time. Four routines with none to three arguments are made
 * first, then the source variables change, and only then are the routines started and stepped
 * through a stretch of frozen time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/time/Time.h"
#include "gameplay/core/MonoBehaviorExtentsion.h"

using namespace engine;

namespace {

struct Host : Component {};

// The routines wait in game time and carry the values given when they were made.
TEST(DelayMethodTest, OverloadsWithArgumentsPassTheValuesStoredAtTheStart) {
    Application app;
    Host* host = GameObject::Create("Shelf")->AddComponent<Host>();
    std::vector<std::string> calls;
    std::string item = "milk";
    int count = 3;
    Routine none = MonoBehaviorExtentsion::DelayMethod(host, 0.5f, [&] { calls.push_back("none"); });
    Routine one = MonoBehaviorExtentsion::DelayMethod<std::string>(
        host, 0.5f, [&](std::string a) { calls.push_back("one " + a); }, item);
    Routine two = MonoBehaviorExtentsion::DelayMethod<std::string, int>(
        host, 1.0f, [&](std::string a, int b) { calls.push_back("two " + a + " " + std::to_string(b)); },
        item, count);
    Routine three = MonoBehaviorExtentsion::DelayMethod<int, float, bool>(
        host, 1.5f,
        [&](int a, float b, bool c) {
            // std::to_string gives "2.500000" for 2.5; the first four characters are "2.50".
            calls.push_back("three " + std::to_string(a) + " " + std::to_string(b).substr(0, 4) + " " +
                            (c ? "yes" : "no"));
        },
        7, 2.5f, true);
    item = "eggs";  // after the routines were made: they keep what they were given
    count = 9;
    app.Step(1.0f / 60);
    EXPECT_TRUE(calls.empty()) << "a routine that is not started waits for nothing";

    // A Routine is moved into the host, so the local variable must not be used afterwards.
    host->StartCoroutine(std::move(none));
    host->StartCoroutine(std::move(one));
    host->StartCoroutine(std::move(two));
    host->StartCoroutine(std::move(three));
    EXPECT_TRUE(calls.empty()) << "never inside the call that starts it";
    app.RunFor(0.3f, 0.1f);
    Time::SetTimeScale(0);
    app.RunFor(5, 0.25f);  // game time stands still
    EXPECT_TRUE(calls.empty());
    Time::SetTimeScale(1);
    // 0.3 s before the freeze and 0.3 s after it make 0.6 s, past the 0.5 s delays only. The next
    // second brings the total to 1.6 s, past 1.0 and 1.5.
    app.RunFor(0.3f, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"none", "one milk"}));
    app.RunFor(1.0f, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"none", "one milk", "two milk 3", "three 7 2.50 yes"}));
}

}  // namespace
