/*
 * Runs tweens on the main TweenManager through Application's frame loop, checking that a coroutine
 * can await one, that time scale zero stops a game-time tween but not a real-time one, and that a
 * new Application does not carry on an earlier one's tweens.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

struct Host : Component {};

Routine MoveThenMark(Transform* t, bool* done) {
    TweenHandle h = TweenManager::Main().To<Vector3>(
        [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, {10, 0, 0}, 0.5f);
    co_await WaitForTween(h);
    *done = true;
}

TEST(TweenFrameLoopTest, TheFrameLoopAdvancesTweensAndRoutinesCanAwaitThem) {
    Application app;
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    bool done = false;
    h->StartCoroutine(MoveThenMark(h->transform(), &done));
    app.RunFor(0.25f);
    EXPECT_FALSE(done);
    EXPECT_GT(h->transform()->localPosition().x, 0.0f);
    // The total is now 0.55 s, a little past the tween's 0.5 s, which leaves time for the waiting
    // routine to resume.
    app.RunFor(0.3f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(h->transform()->localPosition().x, 10.0f);
}

TEST(TweenFrameLoopTest, GameTimeTweensStandStillAtTimeScaleZero) {
    Application app;
    float v = 0, real = 0;
    TweenManager::Main().Float(0, 1, 1, [&](float x) { v = x; });
    TweenManager::Main().Float(0, 1, 1, [&](float x) { real = x; }).SetUpdate(true);
    Time::SetTimeScale(0);
    app.RunFor(2);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(real, 1);
}

TEST(TweenFrameLoopTest, ANewApplicationStartsWithNoTweens) {
    float v = 0;
    {
        Application app;
        TweenManager::Main().Float(0, 1, 1, [&](float x) { v = x; });
        app.RunFor(0.1f);
    }
    // v outlives the first application, so a tween that survived it would go on changing v and
    // break the final equality.
    float seen = v;
    Application app;
    app.RunFor(1);
    EXPECT_EQ(v, seen);
}

}  // namespace
