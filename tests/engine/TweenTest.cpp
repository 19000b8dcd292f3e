/*
 * Exercises the tween engine without a frame loop: the tests step a TweenManager by hand and look
 * at the tweened values and the callbacks that ran. One fixture holds the manager, a float to move
 * and a list of callback names, and its aliases only split the tests into suites for timing,
 * values and ending. A tween waits out its delay, reads its start value, writes eased values, and
 * then reports step, complete and kill in that order. The last test does the same through the
 * static Tweens entry, whose manager is shared and so has to be cleared first.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::RotateMode;
using engine::TweenHandle;
using engine::TweenManager;
using engine::Vector2;
using engine::Vector3;

// One float property tweened on a manager of the test's own, stepped by hand.
class TweenFixture : public ::testing::Test {
protected:
    // Linear easing keeps expected values easy to work out: after a quarter of the duration, a
    // move from 0 to 10 stands at 2.5. The lambdas reach the fixture's own value through this.
    TweenHandle Move(float end, float duration) {
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // `frames` frames of `dt` on both clocks.
    void Step(float dt, int frames = 1) {
        // Game time and real time advance equally here, so tests that need them to differ call
        // Update directly.
        for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
    }
    // Records every callback of the handle into `calls`.
    TweenHandle& Record(TweenHandle& h, const std::string& tag = "") {
        // Each setter holds one callback, so a later OnUpdate or OnComplete on the same handle
        // replaces the recording one.
        h.OnStart([this, tag] { calls.push_back(tag + "start"); })
            .OnUpdate([this, tag] { calls.push_back(tag + "update"); })
            .OnStepComplete([this, tag] { calls.push_back(tag + "step"); })
            .OnComplete([this, tag] { calls.push_back(tag + "complete"); })
            .OnKill([this, tag] { calls.push_back(tag + "kill"); });
        return h;
    }

    TweenManager tweens;
    float value = 0;
    std::vector<std::string> calls;
};

using TweenTiming = TweenFixture;

TEST_F(TweenTiming, ReachesTheEndAfterItsDurationAndThenEnds) {
    TweenHandle h = Move(10, 1.0f);
    Record(h);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(h.IsActive() && h.IsPlaying());
    // Three more quarters bring the time to exactly 1 s. The fourth update writes the end value,
    // and step, complete and kill follow within that same update.
    Step(0.25f, 3);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "update", "update", "step",
                                               "complete", "kill"}));
    Step(0.25f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTiming, OneLongFrameRunsEveryCallbackInOrder) {
    TweenHandle h = Move(10, 1.0f);
    Record(h);
    // A frame five times the duration still gives a single update, and the value stops at the end
    // instead of overshooting.
    Step(5.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTiming, DelayHoldsTheStartAndCarriesTheRestOfTheFrameOver) {
    value = 4;
    TweenHandle h = Move(14, 1.0f).SetDelay(0.5f);
    Record(h);
    Step(0.25f);
    EXPECT_EQ(value, 4.0f);
    EXPECT_TRUE(calls.empty()) << "nothing runs during the delay";
    value = 6;  // the start is read when the delay is over
    // The delay has 0.25 s left, so the other 0.25 s of this frame goes into the tween: 6 + (14 -
    // 6) * 0.25 = 8.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 6.0f + 8.0f * 0.25f);
    EXPECT_EQ(calls.front(), "start");
}

TEST_F(TweenTiming, RelativeEndIsAddedToTheValueReadAtTheStart) {
    value = 5;
    TweenHandle h = Move(3, 1.0f).SetRelative().SetDelay(0.25f);
    // This change falls within the delay, so the end becomes 7 + 3 = 10. Reading the start at
    // creation would have given 8.
    value = 7;
    Step(0.25f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTiming, EaseShapesTheProgress) {
    // Replaces the linear ease set by Move. InQuad squares the progress, so halfway gives 0.25 of
    // the distance, or 2.5.
    Move(10, 1.0f).SetEase(Ease::InQuad);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTiming, NewTweensUseTheManagersDefaultEase) {
    // No ease is set, so the manager's default applies. OutQuad at half time is 1 - 0.5 * 0.5 =
    // 0.75, hence 7.5.
    tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f) << "OutQuad";
    // Without this the first tween would still be running and would write to value alongside the
    // second.
    tweens.Clear();
    tweens.SetDefaultEase(Ease::Linear);
    value = 0;
    tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f);
    // Linear gives 2.5 at a quarter of the time, where OutQuad would have given 4.375, so the two
    // defaults cannot be confused.
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> expected;  // value after each 0.5 s frame
    int steps;                    // OnStepComplete calls in all
    bool endsActive;
};

// Each loop lasts two frames. On a boundary between Restart loops the value already belongs to the
// next loop, so it reads 0 and not 10; after the last loop it rests on 10. Yoyo ends at 0 after an
// even number of loops and at 10 after an odd one. Incremental starts each loop where the previous
// one ended. The endless rows run for seven frames, or 3.5 s, which finishes three loops.
const LoopCase kLoopCases[] = {
    {"restart twice", 2, LoopType::Restart, {5, 0, 5, 10}, 2, false},
    {"yoyo twice", 2, LoopType::Yoyo, {5, 10, 5, 0}, 2, false},
    {"yoyo three times", 3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}, 3, false},
    {"incremental twice", 2, LoopType::Incremental, {5, 10, 15, 20}, 2, false},
    {"restart for ever", -1, LoopType::Restart, {5, 0, 5, 0, 5, 0, 5}, 3, true},
    {"yoyo for ever", -1, LoopType::Yoyo, {5, 10, 5, 0, 5, 10, 5}, 3, true},
};

TEST_F(TweenTiming, LoopsPlayAsTheirTypeSays) {
    for (const LoopCase& c : kLoopCases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous case left, since an endless tween would keep writing to value
        // and counting into a steps variable that no longer exists.
        tweens.Clear();
        value = 0;
        int steps = 0;
        TweenHandle h = Move(10, 1.0f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        std::vector<float> seen;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Step(0.5f);
            seen.push_back(value);
        }
        // Exact comparison works because the half-second steps and the values they lead to have
        // exact float representations.
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(h.IsActive(), c.endsActive);
    }
}

TEST_F(TweenTiming, ALongFrameCrossesSeveralLoops) {
    int steps = 0;
    TweenHandle h = Move(10, 1.0f).SetLoops(5, LoopType::Restart).OnStepComplete([&] { ++steps; });
    // 3.25 s is three whole loops and a quarter of the fourth: three step callbacks from one
    // update, and a value of 2.5.
    Step(3.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(h.get()->CompletedLoops(), 3);
    // Far more time than the two remaining loops need, so the count stops at five and the value
    // stays at the end.
    Step(10.0f);
    EXPECT_EQ(steps, 5);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTiming, GameTimeStandsStillAtTimeScaleZeroButRealTimeRuns) {
    float game = 0, real = 0;
    tweens.To<float>([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    TweenHandle realTween = tweens.To<float>([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
                                .SetEase(Ease::Linear)
                                .SetUpdate(true)
                                .SetDelay(0.25f);
    bool gameStarted = false;
    TweenHandle delayed =
        tweens.To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetDelay(0.1f).OnStart([&] {
            gameStarted = true;
        });
    // Update takes game time first and real time second. Five frames of 0.25 s make 1.25 s, just
    // enough for the real-time tween's 0.25 s delay and 1 s duration.
    for (int i = 0; i < 5; ++i) tweens.Update(0.0f, 0.25f);  // time scale 0
    EXPECT_EQ(game, 0.0f);
    EXPECT_FALSE(gameStarted) << "a game-time delay does not run out either";
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_FALSE(realTween.IsActive());
    // Game time now moves by 0.5 s, which takes the first tween halfway and runs out the 0.1 s
    // delay of the other.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(game, 0.5f);
    EXPECT_TRUE(gameStarted);
}

TEST_F(TweenTiming, PauseHoldsTheTweenWherePlayResumesIt) {
    TweenHandle h = Move(10, 1.0f);
    Step(0.25f);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    h.Play();
    // The 0.5 s spent paused does not count: 0.25 s before and 0.5 s after make 0.75 of the way.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(TweenTiming, ATweenMadeDuringAnUpdateStartsWithTheNextOne) {
    float second = 0;
    TweenHandle next;
    Move(1, 0.5f).OnComplete([&] {
        // This runs inside Update, while the manager is working through its tweens. The new tween
        // joins without receiving any of the current frame's time, so second is still 0 after it.
        next = tweens.To<float>([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f)
                   .SetEase(Ease::Linear);
    });
    Step(0.5f);
    ASSERT_TRUE(next.IsActive());
    EXPECT_EQ(second, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(second, 0.25f);
}

TEST_F(TweenTiming, ZeroDurationSetsTheEndAtTheFirstUpdate) {
    TweenHandle h = Move(3, 0.0f);
    Record(h);
    EXPECT_EQ(value, 0.0f) << "nothing happens before an update";
    Step(0.016f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTiming, EndlessZeroDurationLoopEndsInsteadOfSpinning) {
    // A loop of no length uses up none of the frame's time, so looping until the time is spent
    // would not finish. The tween completes after one update instead.
    TweenHandle h = Move(3, 0.0f).SetLoops(-1);
    Step(0.016f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_FALSE(h.IsActive());
}

using TweenValues = TweenFixture;

TEST_F(TweenValues, VectorsAndColoursMoveComponentByComponent) {
    Vector2 v2{0, 10};
    Vector3 v3{1, 2, 3};
    Color c{0, 0, 0, 0};
    tweens.To<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, {4, 20}, 1.0f).SetEase(Ease::Linear);
    tweens.To<Vector3>([&] { return v3; }, [&](Vector3 v) { v3 = v; }, {3, 2, -1}, 1.0f)
        .SetEase(Ease::Linear);
    tweens.To<Color>([&] { return c; }, [&](Color v) { c = v; }, {1, 0.5f, 0, 1}, 1.0f).SetEase(Ease::Linear);
    // Halfway, each component has covered half of its own distance: x of v3 goes from 1 to 2,
    // while z falls from 3 to 1.
    Step(0.5f);
    EXPECT_EQ(v2, (Vector2{2, 15}));
    EXPECT_EQ(v3, (Vector3{2, 2, 1}));
    EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
    Step(0.5f);
    EXPECT_EQ(c, (Color{1, 0.5f, 0, 1}));
}

TEST_F(TweenValues, CounterStepsThroughWholeNumbersAndEndsExactly) {
    std::vector<int> shown;
    tweens.Counter(120, 100, 1.0f, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear);
    Step(0.25f, 4);
    EXPECT_EQ(shown, (std::vector<int>{115, 110, 105, 100}));
    shown.clear();
    tweens.Counter(0, 10, 1.0f, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear);
    // Eighths of the way to 10 are 1.25, 2.5, 3.75, 5, 6.25, 7.5, 8.75 and 10. The halves 2.5 and
    // 7.5 become 3 and 8.
    Step(0.125f, 8);
    EXPECT_EQ(shown, (std::vector<int>{1, 3, 4, 5, 6, 8, 9, 10})) << "to the nearest, halves away from 0";
}

TEST_F(TweenValues, FloatHandsEachValueToItsCallback) {
    std::vector<float> shown;
    tweens.Float(1.0f, 0.0f, 0.5f, [&](float v) { shown.push_back(v); }).SetEase(Ease::Linear);
    Step(0.25f, 2);
    // The callback hears the values reached after each update; the starting 1.0 is not reported.
    EXPECT_EQ(shown, (std::vector<float>{0.5f, 0.0f}));
}

struct RotationCase {
    const char* name;
    Vector3 start, end;
    RotateMode mode;
    bool relative;
    Vector3 half, last;
};

// Fast takes the shorter way and does not wrap the result: from 350 to 10 is +20, so it passes 360
// and ends at 370, while from 10 to 300 is -70 and ends at -60. FastBeyond360 keeps the difference
// as given, so 350 to 10 goes back through 180. With a relative end, a full turn from 30 reaches
// 390 in that mode, but Fast reduces 360 to no turn.
const RotationCase kRotationCases[] = {
    {"short way across 0", {0, 0, 350}, {0, 0, 10}, RotateMode::Fast, false, {0, 0, 360}, {0, 0, 370}},
    {"short way backwards", {0, 0, 10}, {0, 0, 300}, RotateMode::Fast, false, {0, 0, -25}, {0, 0, -60}},
    {"the long way as given",
     {0, 0, 350},
     {0, 0, 10},
     RotateMode::FastBeyond360,
     false,
     {0, 0, 180},
     {0, 0, 10}},
    {"one full turn", {0, 0, 30}, {0, 0, 360}, RotateMode::FastBeyond360, true, {0, 0, 210}, {0, 0, 390}},
    {"a full turn in fast mode is none",
     {0, 0, 30},
     {0, 0, 360},
     RotateMode::Fast,
     true,
     {0, 0, 30},
     {0, 0, 30}},
};

TEST_F(TweenValues, RotationsTakeTheWayTheirModeSays) {
    for (const RotationCase& c : kRotationCases) {
        SCOPED_TRACE(c.name);
        // The tween refers to this variable, which lasts for one pass of the loop; the two
        // half-second steps below finish the tween within it.
        Vector3 euler = c.start;
        tweens.ToRotation([&] { return euler; }, [&](Vector3 v) { euler = v; }, c.end, 1.0f, c.mode)
            .SetEase(Ease::Linear)
            .SetRelative(c.relative);
        Step(0.5f);
        // Comparing z is enough because every row starts and ends with x and y at 0.
        EXPECT_NEAR(euler.z, c.half.z, 1e-4f);
        Step(0.5f);
        EXPECT_NEAR(euler.z, c.last.z, 1e-4f);
    }
}

TEST_F(TweenValues, EndlessRelativeTurnKeepsTurning) {
    Vector3 euler{0, 0, 45};
    tweens
        .ToRotation([&] { return euler; }, [&](Vector3 v) { euler = v; }, {0, 0, 360}, 2.0f,
                    RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetRelative()
        .SetLoops(-1, LoopType::Restart);
    // 401 frames of 0.5 s are 200.5 s, or 100.25 turns of 2 s each. Restart returns to the start
    // angle on every loop, so the angle stays within one turn of 45 and ends at 45 + 90 = 135.
    Step(0.5f, 4 * 100 + 1);  // a hundred turns and a quarter
    EXPECT_NEAR(euler.z, 45 + 90, 1e-3f);
}

using TweenKill = TweenFixture;

TEST_F(TweenKill, KillStopsWhereItIsAndCallsOnlyOnKill) {
    TweenHandle h = Move(10, 1.0f);
    Record(h);
    Step(0.25f);
    calls.clear();
    h.Kill();
    EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(h.IsComplete());
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    // The handle's tween has already ended, so asking for completion now neither moves the value
    // nor runs OnComplete.
    h.Kill(true);
    EXPECT_EQ(calls.size(), 1u) << "a second kill does nothing";
}

TEST_F(TweenKill, KillWithCompleteJumpsToTheEnd) {
    TweenHandle h = Move(10, 1.0f).SetLoops(3, LoopType::Yoyo);
    Record(h);
    Step(0.25f);
    calls.clear();
    // With an odd number of yoyo loops the last one ends at 10; two loops would have ended at 0.
    // The loops skipped over do not report a step.
    h.Kill(true);
    EXPECT_EQ(value, 10.0f) << "the end of the last of three yoyo loops";
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_TRUE(h.IsComplete());
}

TEST_F(TweenKill, CompletingATweenThatHasNotStartedReadsItsStartFirst) {
    value = 2;
    TweenHandle h = Move(5, 1.0f).SetRelative().SetDelay(3.0f);
    // The delay is still running, so the start has not been read yet. Completing reads it as 2
    // first, and the relative end becomes 2 + 5 = 7.
    h.Complete();
    EXPECT_EQ(value, 7.0f);
    EXPECT_TRUE(h.IsComplete());
}

TEST_F(TweenKill, KillByTargetTakesOnlyThatTargetsTweens) {
    // The integers serve as targets by their addresses; the test does not use their values.
    int a = 0, b = 0;
    float other = 0;
    TweenHandle a1 = Move(10, 1.0f).SetTarget(&a);
    TweenHandle a2 = tweens.Float(0, 1, 1.0f, [](float) {}).SetTarget(&a);
    TweenHandle b1 =
        tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetTarget(&b);
    EXPECT_TRUE(tweens.IsTweening(&a));
    // The result counts the tweens that were ended, a1 and a2. Passing true completes them, so
    // value jumps to 10.
    EXPECT_EQ(tweens.Kill(&a, true), 2);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(a1.IsActive() || a2.IsActive());
    EXPECT_TRUE(b1.IsActive());
    EXPECT_FALSE(tweens.IsTweening(&a));
    EXPECT_EQ(tweens.Kill(&a), 0);
    Move(1, 1.0f);  // no target
    EXPECT_EQ(tweens.Kill(nullptr), 0) << "a null target names nothing";
    EXPECT_FALSE(tweens.IsTweening(nullptr));
}

TEST_F(TweenKill, ATweenMayKillItselfFromItsOwnCallbacks) {
    struct Case {
        const char* name;
        bool fromComplete;
        bool complete;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"kill in OnUpdate", false, false, {"update", "kill"}},
        {"complete in OnUpdate", false, true, {"update", "complete", "kill"}},
        {"kill in OnComplete", true, false, {"update", "step", "complete", "kill"}},
        {"complete in OnComplete", true, true, {"update", "step", "complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        value = 0;
        TweenHandle h = Move(10, c.fromComplete ? 0.25f : 1.0f);
        Record(h);
        // Copies of a handle refer to the same tween, so killing through this one also ends h. The
        // callback keeps its own copy.
        TweenHandle self = h;
        auto killer = [this, self, c, tag = std::string(c.fromComplete ? "complete" : "update")]() mutable {
            calls.push_back(tag);
            self.Kill(c.complete);
        };
        // The killer replaces the recording callback of the same event and pushes that event's
        // name itself, so each event still appears once in calls.
        if (c.fromComplete) {
            h.OnComplete(killer);
        } else {
            h.OnUpdate(killer);
        }
        Step(0.25f);
        // A second step shows that the ended tween adds no further calls and does not move the
        // value.
        Step(0.25f);
        calls.erase(calls.begin());  // "start"
        EXPECT_EQ(calls, c.expected);
        EXPECT_FALSE(h.IsActive());
        // A plain kill in OnUpdate leaves the value at 2.5. The other three cases reach 10, either
        // by running out the 0.25 s duration or by completing on request.
        EXPECT_FLOAT_EQ(value, c.complete || c.fromComplete ? 10.0f : 2.5f);
    }
}

TEST_F(TweenKill, ATweenKilledByAnEarlierOneInTheSameUpdateDoesNotMove) {
    float second = 0;
    TweenHandle later;
    // later is captured by reference because it gets its tween on the next line. The tween made
    // first is also updated first, so the kill comes before the second tween's turn.
    Move(10, 1.0f).OnUpdate([&] { later.Kill(); });
    later = tweens.To<float>([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_EQ(second, 0.0f);
    EXPECT_FALSE(later.IsActive());
}

TEST_F(TweenKill, ClearFromACallbackIsSafe) {
    // Clears the manager while it is in the middle of an update, with another tween still waiting
    // for its turn.
    Move(10, 1.0f).OnUpdate([this] { tweens.Clear(); });
    int kills = 0;
    tweens.Float(0, 1, 1.0f, [](float) {}).OnKill([&] { ++kills; });
    Step(0.5f);
    Step(0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(kills, 0) << "Clear drops tweens without callbacks";
}

TEST_F(TweenKill, ADeadLinkKillsWithoutAnyCallbackOrWrite) {
    bool alive = true;
    int writes = 0;
    // The link is a function the tween asks whether its owner still exists. Once it returns false,
    // the tween ends without touching its setter or its callbacks.
    TweenHandle h = tweens.To<float>([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f).SetLink([&] {
        return alive;
    });
    Record(h);
    // endedComplete starts as true so that the final check proves the listener was given false.
    // End listeners still hear of an end that the recorded callbacks do not.
    bool ended = false, endedComplete = true;
    h.AddEndListener([&](bool completed) {
        ended = true;
        endedComplete = completed;
    });
    Step(0.25f);
    ASSERT_EQ(writes, 1);
    calls.clear();
    alive = false;
    Step(0.25f);
    h.Kill(true);
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(ended);
    EXPECT_FALSE(endedComplete);
}

TEST_F(TweenKill, CompleteOnADeadLinkWritesNothing) {
    bool alive = false;
    int writes = 0;
    TweenHandle h = tweens.To<float>([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f).SetLink([&] {
        return alive;
    });
    bool completed = false;
    h.OnComplete([&] { completed = true; });
    // Completing by hand also consults the link, which is false from the start here, so neither
    // the setter nor OnComplete runs.
    h.Complete();
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(completed);
}

TEST_F(TweenKill, AHandleStaysSafeAfterItsTweenIsGone) {
    TweenHandle h = Move(10, 0.5f);
    TweenHandle never;
    Step(1.0f);
    // The manager has dropped the tween by now, so get() returns null, yet the handle still knows
    // that it completed.
    Step(1.0f);  // swept
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    // On a handle whose tween is gone, these calls change nothing and can still be chained. FAIL
    // would report any callback that ran.
    h.SetEase(Ease::InQuad).SetDelay(1).OnComplete([] { FAIL(); }).Kill(true);
    h.Pause();
    // Zero means no listener was added; real tokens are above zero, as the next test checks.
    EXPECT_EQ(h.AddEndListener([](bool) { FAIL(); }), 0);
    EXPECT_FALSE(never.IsActive() || never.IsComplete() || never.IsPlaying());
    never.Kill();
}

TEST_F(TweenKill, EndListenersHearTheEndOnceAndCanBeRemoved) {
    std::vector<std::string> heard;
    TweenHandle done = Move(1, 0.5f);
    done.AddEndListener([&](bool c) { heard.push_back(c ? "done:complete" : "done:kill"); });
    TweenHandle killed = tweens.Float(0, 1, 5.0f, [](float) {});
    killed.AddEndListener([&](bool c) { heard.push_back(c ? "killed:complete" : "killed:kill"); });
    TweenHandle removed = tweens.Float(0, 1, 0.5f, [](float) {});
    int token = removed.AddEndListener([&](bool) { heard.push_back("removed"); });
    EXPECT_GT(token, 0);
    removed.RemoveEndListener(token);
    Step(0.5f);
    killed.Kill();
    // The listener was already told at the first kill, so the repeat adds no second entry to
    // heard.
    killed.Kill();
    Step(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"done:complete", "killed:kill"}));
}

TEST_F(TweenKill, ASetterThatThrowsEndsOnlyItsOwnTween) {
    engine::LogCapture log;
    float other = 0;
    TweenHandle bad =
        tweens.To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("gone"); }, 1.0f, 1.0f);
    tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    // The failing setter belongs to the tween that runs first, so the other one reaching 0.5 shows
    // that the update carried on past the exception.
    Step(0.5f);
    EXPECT_TRUE(log.Contains("[Tween] A tween failed and was killed: gone"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FLOAT_EQ(other, 0.5f);
}

TEST_F(TweenKill, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    engine::LogCapture log;
    float other = 0;
    Move(10, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_TRUE(log.Contains("[Tween] A callback threw: boom"));
    // The setter ran before OnUpdate threw, so the new value of 5 is kept.
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FLOAT_EQ(other, 0.5f);
}

TEST(Tweens, TheStaticEntryDrivesTheMainManager) {
    using engine::Tweens;
    // The main manager outlives a single test, so tweens left by earlier code must go before the
    // count at the end can be relied on.
    Tweens::Clear();
    float v = 0;
    int target = 0;
    TweenHandle h = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 2.0f, 1.0f)
                        .SetEase(Ease::Linear)
                        .SetTarget(&target);
    Tweens::Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(&target));
    // Ends the tween before v goes out of scope, since the shared manager would otherwise keep
    // lambdas that refer to it.
    EXPECT_EQ(Tweens::Kill(&target), 1);
    Tweens::Update(0.5f, 0.5f);
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 0);
}

}  // namespace
