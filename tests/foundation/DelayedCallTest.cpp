/*
 * Steps an Application frame by frame and checks when delayed calls fire, and when they are
 * cancelled. Calls are started on a host component, through the shared Invoker or by an
 * AutoInvokeWithDelay component, and most of them raise the fixture's counter.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/time/Time.h"
#include "foundation/molvane/invoke/AutoInvokeWithDelay.h"
#include "foundation/molvane/invoke/Invoker.h"
#include "foundation/molvane/invoke/MonoBehaviorExtension.h"

using namespace engine;
using molvane::MonoBehaviorExtension;

namespace {

struct Host : Component {};

// Members are built in the order they are declared, so app exists before host's initialiser
// creates a game object.
class DelayedCall : public ::testing::Test {
protected:
    Application app;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    int fired = 0;
    std::function<void()> Count() {
        return [this] { ++fired; };
    }
};

TEST_F(DelayedCall, FrameDelayZeroRunsInsideTheCallOneOnTheNextFrame) {
    MonoBehaviorExtension::InvokeDelayFrame(host, 0, Count());
    EXPECT_EQ(fired, 1);
    MonoBehaviorExtension::InvokeDelayFrame(host, 1, Count());
    EXPECT_EQ(fired, 1);
    app.Step(0.016f);
    EXPECT_EQ(fired, 2);
    // A delay of 3 frames fires in the third step: two steps leave the counter at 2, the next
    // makes it 3.
    MonoBehaviorExtension::InvokeDelayFrame(host, 3, Count());
    app.StepFrames(2);
    EXPECT_EQ(fired, 2);
    app.Step(0.016f);
    EXPECT_EQ(fired, 3);
}

TEST_F(DelayedCall, GameTimeDelayWaitsForTheTimeScaleRealTimeDoesNot) {
    int real = 0;
    Time::SetTimeScale(0);
    MonoBehaviorExtension::InvokeDelay(host, 2, Count());
    MonoBehaviorExtension::InvokeDelayRealtime(host, 2, [&] { ++real; });
    app.RunFor(5);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(real, 1);
    // No game time passed while the scale was 0, so the whole two seconds are still to wait. The
    // extra 0.05 leaves room for frame steps that do not land exactly on 2.
    Time::SetTimeScale(1);
    app.RunFor(2.05f);
    EXPECT_EQ(fired, 1);
}

TEST_F(DelayedCall, ZeroDelayNeverRunsInsideTheStartingCall) {
    MonoBehaviorExtension::InvokeDelay(host, 0, Count());
    EXPECT_EQ(fired, 0);
    app.Step(0.016f);
    EXPECT_EQ(fired, 1);
}

TEST_F(DelayedCall, DeactivatingTheHostCancelsAndNullActionsAreSafe) {
    MonoBehaviorExtension::InvokeDelay(host, 1, Count());
    // The empty action comes due before the host is switched off, so running it must do no harm.
    // The call due at 1 second is lost when the host goes inactive and does not come back with it.
    MonoBehaviorExtension::InvokeDelay(host, 0.5f, nullptr);
    app.RunFor(0.5f);
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    app.RunFor(2);
    EXPECT_EQ(fired, 0);
}

TEST_F(DelayedCall, ConditionFiresInTheFrameItFirstHolds) {
    int frames = 0;
    MonoBehaviorExtension::InvokeDelayUntil(
        host, [&] { return ++frames == 3; }, Count());
    app.StepFrames(2);
    EXPECT_EQ(fired, 0);
    app.Step(0.016f);
    EXPECT_EQ(fired, 1);
}

TEST_F(DelayedCall, InvokerStopsOneCallAndLeavesTheOthers) {
    Invoker::StopInvoke({});
    Invoker::StopAllInvoke();
    EXPECT_FALSE(Invoker::IsSingletonAlive()) << "stopping never creates the invoker";
    int other = 0;
    RoutineHandle h = Invoker::InvokeDelay(1, Count());
    Invoker::InvokeDelay(1, [&] { ++other; });
    ASSERT_TRUE(Invoker::IsSingletonAlive());
    EXPECT_EQ(Invoker::I()->gameObject()->name(), "[Invoker]");
    Invoker::StopInvoke(h);
    app.RunFor(1.1f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(other, 1);
    Invoker::InvokeDelayRealtime(0.1f, Count());
    // Also cancels calls that wait in real time.
    Invoker::StopAllInvoke();
    app.RunFor(0.5f);
    EXPECT_EQ(fired, 0);
}

TEST_F(DelayedCall, AutoInvokeRestartsAFullDelayAfterReactivation) {
    GameObject* g = GameObject::Create("auto");
    // The object stays inactive until the delay and the action are set, so the wait begins with
    // both in place.
    g->SetActive(false);
    auto* a = g->AddComponent<molvane::AutoInvokeWithDelay>();
    a->_delay = 1;
    a->OnInvoke.push_back(Count());
    g->SetActive(true);
    app.RunFor(0.5f);
    g->SetActive(false);
    g->SetActive(true);
    // Active time now adds up to 1.4 seconds, more than the delay of 1, yet nothing fires because
    // the wait started over. It ends 1 second after the reactivation and does not repeat.
    app.RunFor(0.9f);
    EXPECT_EQ(fired, 0);
    app.RunFor(0.2f);
    EXPECT_EQ(fired, 1);
    app.RunFor(2);
    EXPECT_EQ(fired, 1);
}

}  // namespace
