/*
 * Checks how routines are started, resumed and ended by stepping an Application by hand. The small
 * coroutines at the top report through pointers to counters, flags or a log owned by the test, so
 * a test can tell how far a routine got after a given number of frames or seconds. The fixture
 * supplies the application and a host component. A routine normally belongs to its host and ends
 * when that object is deactivated or destroyed, while a forgotten task runs without one. The last
 * test covers pointer input and has its own application.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/routine/Task.h"

using namespace engine;

namespace {

// An empty component, needed because StartCoroutine is called on a component.
struct Host : Component {};

Routine Steps(std::vector<std::string>* log) {
    log->push_back("a");
    co_await NextFrame();
    log->push_back("b");
    co_await NextFrame();
    log->push_back("c");
}

Routine AfterGameSeconds(float s, int* fired) {
    co_await Wait(s);
    ++*fired;
}

Routine AfterRealSeconds(float s, int* fired) {
    co_await WaitRealtime(s);
    ++*fired;
}

Routine WhenTrue(const bool* flag, int* fired) {
    co_await WaitUntil([flag] { return *flag; });
    ++*fired;
}

Task<int> Compute(int v) {
    co_await NextFrame();
    co_return v * 2;
}

// Awaits one task after the other, feeding the first result into the second: 3 gives 6, and 6
// gives 12. Each Compute waits one frame.
Routine Outer(int* out) {
    int a = co_await Compute(3);
    int b = co_await Compute(a);
    *out = b;
}

// Throws after its first wait, so the error comes up during a frame and not inside StartCoroutine.
Routine Fails() {
    co_await NextFrame();
    throw std::runtime_error("bad routine");
}

Routine Sleeper(float s, int* done) {
    co_await Wait(s);
    ++*done;
}

// The two sleepers end at different times, 0.1 and 0.5 seconds, so a test can look in between,
// when one task is done and the group is not.
Routine All(int* done, int* allDone) {
    std::vector<Task<void>> tasks;
    tasks.push_back(Sleeper(0.1f, done));
    tasks.push_back(Sleeper(0.5f, done));
    co_await WhenAll(std::move(tasks));
    ++*allDone;
}

// Deactivates its own host in the middle of a step. The first increment shows that the running
// step is finished; the second would show that the routine had been resumed afterwards.
Routine SelfDeactivating(GameObject* g, int* after) {
    co_await NextFrame();
    g->SetActive(false);
    ++*after;  // the routine runs on to its next wait
    co_await NextFrame();
    ++*after;
}

class RoutineTest : public ::testing::Test {
protected:
    Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
    Application app;
};

// "a" is logged before StartCoroutine returns, and each step resumes the routine once. The running
// count of zero shows that a finished routine is removed from the scene's list.
TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenOncePerFrame) {
    std::vector<std::string> log;
    MakeHost()->StartCoroutine(Steps(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    app.Step(0.016f);
    EXPECT_EQ(log.size(), 2u);
    app.Step(0.016f);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(app.scene().Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsDoNot) {
    Host* h = MakeHost();
    int game = 0, real = 0;
    // Set before the routines start. Three seconds pass in real time while game time stands still,
    // so just the two-second real-time wait ends.
    Time::SetTimeScale(0);
    h->StartCoroutine(AfterGameSeconds(2, &game));
    h->StartCoroutine(AfterRealSeconds(2, &real));
    app.RunFor(3);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    // The game wait still needs its full two seconds: 1.9 is too short, and 0.2 more passes the
    // mark.
    app.RunFor(1.9f);
    EXPECT_EQ(game, 0);
    app.RunFor(0.2f);
    EXPECT_EQ(game, 1);
}

TEST_F(RoutineTest, WaitsFireOnTheFirstFrameTheTimeHasPassed) {
    Host* h = MakeHost();
    int fired = 0;
    h->StartCoroutine(AfterGameSeconds(1, &fired));
    // 59 frames of 1/60 make about 0.983 seconds, just short of the wait; the 60th frame completes
    // it.
    app.StepFrames(59, 1.0f / 60);
    EXPECT_EQ(fired, 0);
    app.Step(1.0f / 60);
    EXPECT_EQ(fired, 1);
}

TEST_F(RoutineTest, ConditionIsCheckedEachFrame) {
    Host* h = MakeHost();
    // The condition holds from the start, which shows that WaitUntil still waits for a frame
    // before it is checked.
    bool flag = true;
    int fired = 0;
    h->StartCoroutine(WhenTrue(&flag, &fired));
    EXPECT_EQ(fired, 0) << "never inside the call that starts it";
    app.Step(0.016f);
    EXPECT_EQ(fired, 1);
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    Host* h = MakeHost();
    int a = 0, b = 0;
    RoutineHandle ha = h->StartCoroutine(AfterGameSeconds(0.1f, &a));
    h->StartCoroutine(AfterGameSeconds(0.1f, &b));
    EXPECT_TRUE(ha.IsRunning());
    // Stops one routine by its handle; the other, on the same host with the same wait, must still
    // fire.
    h->StopCoroutine(ha);
    EXPECT_FALSE(ha.IsRunning());
    app.RunFor(0.5f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    h->StartCoroutine(AfterGameSeconds(0.1f, &b));
    h->StopAllCoroutines();
    app.RunFor(0.5f);
    EXPECT_EQ(b, 1);
    h->StopCoroutine(ha);  // stopping an ended routine is harmless
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostEndsItsRoutines) {
    Host* a = MakeHost();
    Host* b = MakeHost();
    int fa = 0, fb = 0;
    a->StartCoroutine(AfterGameSeconds(0.1f, &fa));
    b->StartCoroutine(AfterGameSeconds(0.1f, &fb));
    a->gameObject()->SetActive(false);
    Destroy(b->gameObject());
    app.RunFor(0.5f);
    // Activating the object again does not bring back the routine that ended when it was
    // deactivated.
    a->gameObject()->SetActive(true);
    app.RunFor(0.5f);
    EXPECT_EQ(fa, 0);
    EXPECT_EQ(fb, 0);
}

TEST_F(RoutineTest, DisablingTheHostComponentAloneDoesNotStopIt) {
    Host* h = MakeHost();
    int fired = 0;
    h->StartCoroutine(AfterGameSeconds(0.1f, &fired));
    h->SetEnabled(false);
    app.RunFor(0.5f);
    EXPECT_EQ(fired, 1);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsHostRunsOnToItsNextWaitOnly) {
    Host* h = MakeHost();
    int after = 0;
    h->StartCoroutine(SelfDeactivating(h->gameObject(), &after));
    app.StepFrames(5);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsWithALogLine) {
    Host* h = MakeHost();
    h->gameObject()->SetActive(false);
    LogCapture log;
    int fired = 0;
    // A wait of zero seconds still needs a running host; here the returned handle is already not
    // running.
    RoutineHandle handle = h->StartCoroutine(AfterGameSeconds(0, &fired));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, AwaitedTasksReturnValues) {
    int out = 0;
    MakeHost()->StartCoroutine(Outer(&out));
    // One step resumes the first Compute and starts the second, and the next finishes it; the
    // third is spare.
    app.StepFrames(3);
    EXPECT_EQ(out, 12);
}

TEST_F(RoutineTest, WhenAllWaitsForEveryTask) {
    int done = 0, all = 0;
    MakeHost()->StartCoroutine(All(&done, &all));
    app.RunFor(0.3f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(all, 0);
    app.RunFor(0.3f);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(all, 1);
}

TEST_F(RoutineTest, StoppingAWhenAllStopsItsTasks) {
    int done = 0, all = 0;
    Host* h = MakeHost();
    h->StartCoroutine(All(&done, &all));
    // Stops before either sleeper is due. The long run afterwards would let them fire if they had
    // outlived the routine that awaits them.
    app.RunFor(0.05f);
    h->StopAllCoroutines();
    app.RunFor(1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(all, 0);
}

TEST_F(RoutineTest, AnErrorEndsTheRoutineWithALogLine) {
    LogCapture log;
    MakeHost()->StartCoroutine(Fails());
    app.StepFrames(2);
    EXPECT_TRUE(log.Contains("bad routine"));
}

TEST_F(RoutineTest, HostlessTasksRunOnTheirOwn) {
    int fired = 0;
    // Forget starts the task without a host and returns a handle to follow it by.
    RoutineHandle h = AfterGameSeconds(0.2f, &fired).Forget();
    EXPECT_TRUE(h.IsRunning());
    app.RunFor(0.3f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(h.IsRunning());
}

TEST(InputTest, APressAndReleaseInOneFrameAreBothSeenAndNoTapIsLost) {
    Application app;
    Input::InjectPointerDown({10, 10});
    Input::InjectPointerUp({10, 10});
    // This second press comes before any frame has begun. It is held back for the next frame,
    // since the first frame already shows one press and one release.
    Input::InjectPointerDown({20, 20});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::EndFrame();
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(20, 20, 0));
    Input::EndFrame();
}

}  // namespace
