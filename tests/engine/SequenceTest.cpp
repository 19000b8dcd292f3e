/*
 * Drives tween sequences through a real TweenManager and checks where each child and callback
 * falls on the timeline, and what happens when a sequence is killed, refused or looped. Every test
 * builds a sequence from tweens on the fixture's floats, advances the manager by hand with fixed
 * steps, then compares the floats and the recorded notes with values worked out from the layout.
 * Nothing moves between steps, so results do not depend on the wall clock. Sequences are built
 * before the first step that plays them, because a started sequence refuses further children.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::SequenceHandle;
using engine::TweenHandle;
using engine::TweenManager;

class SequenceFixture : public ::testing::Test {
protected:
    // The tween reads and writes the caller's float by reference, so that float must outlive it.
    // Linear easing keeps the expected values plain fractions: 0.25 s into a 1 s move from 0 to 1
    // gives 0.25.
    TweenHandle Move(float& v, float end, float duration) {
        return tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Gives the same dt as both game and real time. One long step and many short ones are
    // different cases: a long one may cross several children in a single update.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
    }
    // Copies the text into the callback, since the argument is often a temporary that is gone by
    // the time the callback runs.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { calls.push_back(what); };
    }

    TweenManager tweens;
    float x = 0, y = 0, z = 0, w = 0;
    std::vector<std::string> calls;
};

using SequenceTiming = SequenceFixture;

TEST_F(SequenceTiming, PlacesAppendJoinInsertIntervalAndCallbacks) {
    SequenceHandle s = tweens.Sequence();
    s.Append(Move(x, 1, 1.0f))             // 0 .. 1
        .AppendInterval(0.5f)              // 1 .. 1.5
        .AppendCallback(Note("c"))         // 1.5
        .Append(Move(y, 1, 1.0f))          // 1.5 .. 2.5
        .Join(Move(z, 2, 0.5f))            // 1.5 .. 2
        .Insert(0.25f, Move(w, 1, 0.5f));  // 0.25 .. 0.75
    s.OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    struct Frame {
        float dt;
        float x, y, z, w;
        std::vector<std::string> calls;
    };
    // Each dt adds to the one before, so the rows stand at 0.5, 1.25, 1.5, 1.75 and 2.5 s. The
    // third lands exactly on the callback's time, which is enough to run it while y is still 0. In
    // the fourth, z is 0.25 s into its 0.5 s, half of 2.
    const Frame frames[] = {
        {0.5f, 0.5f, 0, 0, 0.5f, {}},       {0.75f, 1, 0, 0, 1, {}},
        {0.25f, 1, 0, 0, 1, {"c"}},         {0.25f, 1, 0.25f, 1, 1, {"c"}},
        {0.75f, 1, 1, 2, 1, {"c", "done"}},
    };
    for (const Frame& f : frames) {
        Step(f.dt);
        EXPECT_FLOAT_EQ(x, f.x);
        EXPECT_FLOAT_EQ(y, f.y);
        EXPECT_FLOAT_EQ(z, f.z);
        EXPECT_FLOAT_EQ(w, f.w);
        // Comparing the whole list also catches a callback that ran twice or too early.
        EXPECT_EQ(calls, f.calls);
    }
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTiming, CallbacksAndChildrenRunInTimeOrderInOneLongFrame) {
    SequenceHandle s = tweens.Sequence();
    TweenHandle a = Move(x, 1, 1.0f).OnComplete(Note("a done"));
    TweenHandle b = Move(y, 1, 1.0f).OnStart(Note("b start")).OnComplete(Note("b done"));
    // The inserted callbacks are added last but belong in the middle, so the expected order is by
    // time, not by call. At 1 s three things meet: a finishes, then the callback appended after it
    // runs, then b starts.
    s.AppendCallback(Note("at 0"))
        .Append(a)
        .AppendCallback(Note("at 1"))
        .Append(b)
        .InsertCallback(0.5f, Note("at 0.5"))
        .InsertCallback(1.5f, Note("at 1.5"));
    s.OnStart(Note("start")).OnComplete(Note("done"));
    Step(10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "at 0", "at 0.5", "a done", "at 1", "b start",
                                               "at 1.5", "b done", "done"}));
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(a.IsComplete());
}

TEST_F(SequenceTiming, AnOnlyCallbackAtTimeZeroRunsOnTheFirstUpdate) {
    SequenceHandle s = tweens.Sequence().AppendCallback(Note("now"));
    Step(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTiming, AZeroLengthSequenceWithLoopsCallsItsCallbackOnce) {
    // With no length there is no time to divide into loops, so three loops still give one call and
    // one completion.
    SequenceHandle s = tweens.Sequence().AppendCallback(Note("now")).SetLoops(3);
    s.OnComplete(Note("done"));
    Step(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "done"}));
}

TEST_F(SequenceTiming, ANestedTweensDelayIsPartOfItsPlace) {
    SequenceHandle s = tweens.Sequence();
    // The delay takes up room: x waits until 0.5 and moves until 1.5, then y runs until 2.5. At 1
    // s x is therefore half way, and at 2 s y is.
    s.Append(Move(x, 1, 1.0f).SetDelay(0.5f)).Append(Move(y, 1, 1.0f));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Step(0.25f);
    EXPECT_EQ(x, 0.0f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(SequenceTiming, PrependGoesBeforeEverything) {
    SequenceHandle s = tweens.Sequence();
    // Each prepend shifts what is already there. The result is a gap until 0.5, y until 1, x until
    // 2, and the callback, moved along with x, at 2.
    s.Append(Move(x, 1, 1.0f))
        .AppendCallback(Note("end of x"))
        .Prepend(Move(y, 1, 0.5f))
        .PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_EQ(x, 0.0f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"end of x"}));
}

TEST_F(SequenceTiming, RelativeChildrenReadTheirStartWhenTheyAreReached) {
    SequenceHandle s = tweens.Sequence();
    // The second move adds 1 to the value it finds when reached, so x goes from 1 to 2. A start
    // read while building would be 0 and x would end at 1.
    s.Append(Move(x, 1, 1.0f)).Append(Move(x, 1, 1.0f).SetRelative());
    Step(1.5f);
    EXPECT_FLOAT_EQ(x, 1.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 2.0f);
}

TEST_F(SequenceTiming, ChainedTweensOfOneValueHandOverAtTheirBorder) {
    // Grow to 1.2 in 0.4 s, then shrink to 0 in 1.2 s: the second starts where the first ended.
    x = 1;
    SequenceHandle s = tweens.Sequence();
    s.Append(Move(x, 1.2f, 0.4f)).Append(Move(x, 0.0f, 1.2f));
    Step(0.2f);
    EXPECT_FLOAT_EQ(x, 1.1f);
    Step(0.2f);
    EXPECT_FLOAT_EQ(x, 1.2f);
    Step(0.6f);
    EXPECT_FLOAT_EQ(x, 0.6f);
    Step(0.6f);
    EXPECT_FLOAT_EQ(x, 0.0f);
}

TEST_F(SequenceTiming, RestartLoopsRewindTheChildrenAndRunCallbacksEachLoop) {
    x = 1;
    SequenceHandle s = tweens.Sequence();
    // From 1, x goes to 2 and then to 0, so it is back at 1 after 1.5 s. At 2.25 s the second loop
    // is 0.25 s in and gives 1.25, which needs x rewound to 1 rather than carried on from 0.
    s.Append(Move(x, 2, 1.0f)).Append(Move(x, 0, 1.0f)).AppendCallback(Note("end"));
    s.SetLoops(2, LoopType::Restart).OnStepComplete(Note("loop"));
    Step(1.5f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(x, 1.25f) << "the second loop starts from the first tween's start";
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "loop"}));
    Step(1.75f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "loop", "end", "loop"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTiming, EachLoopPlaysItsZeroLengthTweensAgain) {
    SequenceHandle s = tweens.Sequence();
    // At 1.25 s one update has crossed the loop's border: the last tween set x to 0 at 1 s, and
    // the first set it to 5 again.
    s.Append(Move(x, 5, 0.0f).OnComplete(Note("set"))).Append(Move(y, 1, 1.0f)).Append(Move(x, 0, 0.0f));
    s.SetLoops(2, LoopType::Restart);
    Step(0.5f);
    EXPECT_EQ(x, 5.0f);
    Step(0.75f);
    EXPECT_EQ(x, 5.0f) << "set again at the start of the second loop";
    EXPECT_FLOAT_EQ(y, 0.25f);
    Step(1.0f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"set", "set"}));
}

TEST_F(SequenceTiming, YoyoLoopsPlayBackAndPassTheCallbacksAgain) {
    SequenceHandle s = tweens.Sequence();
    s.Append(Move(x, 1, 1.0f)).AppendCallback(Note("middle")).Append(Move(y, 1, 1.0f));
    s.SetLoops(2, LoopType::Yoyo);
    std::vector<std::pair<float, float>> seen;
    for (int i = 0; i < 8; ++i) {
        Step(0.5f);
        seen.emplace_back(x, y);
    }
    // The turn is at 2 s, where both values are 1. The way back undoes y first, then x, and
    // crosses the callback at 3 s after its first run at 1 s.
    const std::vector<std::pair<float, float>> expected = {{0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1},
                                                           {1, 0.5f}, {1, 0}, {0.5f, 0}, {0, 0}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(calls, (std::vector<std::string>{"middle", "middle"}));
}

TEST_F(SequenceTiming, EndlessSequenceLoops) {
    SequenceHandle s = tweens.Sequence();
    s.Append(Move(x, 1, 0.5f)).AppendCallback(Note("tick")).SetLoops(-1);
    // 40 steps of 0.25 s make 10 s, or 20 loops of 0.5 s. The last tick falls exactly on the final
    // step.
    Step(0.25f, 40);
    EXPECT_EQ(calls.size(), 20u);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTiming, ARealTimeSequenceRunsAtTimeScaleZero) {
    SequenceHandle s = tweens.Sequence();
    s.Append(Move(x, 1, 1.0f)).SetUpdate(true);
    SequenceHandle game = tweens.Sequence();
    game.AppendInterval(0.5f).AppendCallback(Note("game"));
    // Game time stands still while real time gains 1 s in total. SetUpdate(true) puts the first
    // sequence on real time; the second stays at 0 and does not reach its callback.
    for (int i = 0; i < 4; ++i) tweens.Update(0.0f, 0.25f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SequenceTiming, SequencesNest) {
    SequenceHandle inner = tweens.Sequence();
    inner.Append(Move(x, 1, 0.5f)).AppendCallback(Note("inner"));
    SequenceHandle outer = tweens.Sequence();
    // The inner sequence takes its own 0.5 s as one child, from 0.5 to 1, and y follows until 1.5.
    outer.AppendInterval(0.5f).Append(inner).Append(Move(y, 1, 0.5f));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"inner"}));
}

using SequenceKill = SequenceFixture;

TEST_F(SequenceKill, ASequenceOwnsItsTweens) {
    TweenHandle a = Move(x, 1, 1.0f);
    TweenHandle b = Move(y, 1, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 2);
    SequenceHandle s = tweens.Sequence();
    s.Append(a).Append(b);
    EXPECT_EQ(tweens.ActiveCount(), 1) << "only the sequence is the manager's";
    EXPECT_TRUE(a.IsActive());
    // Set on the tween itself after the sequence took it, so the note proves that killing the
    // sequence also kills its children through their own callbacks.
    a.get()->OnKill(Note("a killed"));
    s.Kill();
    EXPECT_FALSE(a.IsActive() || b.IsActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"a killed"}));
    Step(1.0f);
    EXPECT_EQ(x, 0.0f);
}

TEST_F(SequenceKill, CompleteRunsWhatIsLeftInOrderAndEnds) {
    SequenceHandle s = tweens.Sequence();
    s.Append(Move(x, 1, 1.0f)).AppendCallback(Note("c1")).Append(Move(y, 1, 1.0f)).AppendCallback(Note("c2"));
    s.OnComplete(Note("done")).OnKill(Note("killed"));
    Step(0.5f);
    // Killing with completion plays the remaining 1.5 s at once: values reach their ends and
    // callbacks run in time order, with OnComplete before OnKill.
    s.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"c1", "c2", "done", "killed"}));
}

TEST_F(SequenceKill, KillFromACallbackStopsTheRest) {
    SequenceHandle s = tweens.Sequence();
    SequenceHandle self = s;
    // The sequence is killed from inside its own update. The 5 s step would cover everything, yet
    // y must stay untouched because the rest is dropped at 1 s.
    s.Append(Move(x, 1, 1.0f)).AppendCallback([&] { self.Kill(); }).Append(Move(y, 1, 1.0f));
    s.AppendCallback(Note("after"));
    Step(5.0f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceKill, AChildKilledByItsHandleIsSkipped) {
    SequenceHandle s = tweens.Sequence();
    TweenHandle a = Move(x, 1, 1.0f);
    s.Append(a).Join(Move(y, 1, 1.0f));
    Step(0.25f);
    // x stays where the kill left it, at 0.25, while the joined tween goes on to 0.5: one dead
    // child does not end the sequence.
    a.Kill();
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(SequenceKill, ADeadLinkStopsEveryWrite) {
    bool alive = true;
    SequenceHandle s = tweens.Sequence();
    s.Append(Move(x, 1, 1.0f))
        .AppendCallback(Note("c"))
        .SetLink([&] { return alive; })
        .OnKill(Note("killed"));
    Step(0.5f);
    // The link is asked before anything is written, so x keeps 0.5 although the next step would
    // finish the move. The list stays empty, so OnKill does not run either.
    alive = false;
    Step(1.0f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceKill, KillByTargetTakesTheSequence) {
    int owner = 0;
    SequenceHandle s = tweens.Sequence();
    s.AppendInterval(0.25f).AppendCallback(Note("star")).SetTarget(&owner);
    EXPECT_EQ(tweens.Kill(&owner), 1);
    Step(1.0f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SequenceKill, RefusesTweensItCannotTake) {
    engine::LogCapture log;
    TweenHandle started = Move(x, 1, 1.0f);
    Step(0.1f);
    SequenceHandle s = tweens.Sequence();
    s.Append(started);
    EXPECT_TRUE(log.Contains("[Tween] Sequence.Append refused: the tween has already started"));

    TweenHandle taken = Move(y, 1, 1.0f);
    SequenceHandle other = tweens.Sequence();
    other.Append(taken);
    s.Join(taken);
    EXPECT_TRUE(log.Contains("[Tween] Sequence.Join refused: the tween is already in a sequence"));

    TweenManager elsewhere;
    TweenHandle foreign = elsewhere.Float(0, 1, 1.0f, [](float) {});
    s.Insert(0, foreign);
    EXPECT_TRUE(log.Contains("[Tween] Sequence.Insert refused: the tween belongs to another manager"));

    s.Append(s);
    EXPECT_TRUE(log.Contains("refused: a sequence cannot hold itself"));
    // This one is accepted and puts s inside other. The reverse must then be refused, or the two
    // would hold each other.
    other.Append(s);
    s.Append(other);
    EXPECT_TRUE(log.Contains("[Tween] Sequence.Append refused: the sequence is nested in another"));

    Step(0.1f);
    // The refusal is logged under InsertCallback although AppendCallback was called, so the
    // expected text names that method.
    other.AppendCallback(Note("late"));
    EXPECT_TRUE(log.Contains("[Tween] Sequence.InsertCallback refused: the sequence has already started"));
    other.Kill();
    // Once killed, the sequence reports that it has ended, even though it had also started.
    other.Append(Move(z, 1, 1.0f));
    EXPECT_TRUE(log.Contains("[Tween] Sequence.Append refused: the sequence has ended"));
    EXPECT_TRUE(started.IsActive()) << "a refused tween stays the manager's and keeps running";
}

TEST_F(SequenceKill, AnEndlessChildPlaysOnce) {
    engine::LogCapture log;
    SequenceHandle s = tweens.Sequence();
    // An endless child would leave no time for what follows it. Played once it ends at 1 s, so the
    // callback has run by 1.5 s.
    s.Append(Move(x, 1, 1.0f).SetLoops(-1)).AppendCallback(Note("after"));
    EXPECT_TRUE(log.Contains("[Tween] An endless tween in a sequence plays once"));
    Step(1.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
}

}  // namespace
