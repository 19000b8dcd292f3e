// The hints that point at a place with a hand or a glow: the controller's pools, each pointer's
// eased moves on game time, the cancel that puts the object back, and a picture of each.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "gameplay/boosters/HintController.h"
#include "gameplay/boosters/HintHandlers.h"
#include "tests/gameplay/BoardSceneSupport.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

using engine::Vector3;

// The angle about the view axis in [0, 360).
float Roll(const engine::Transform* t) {
    // fmod keeps the sign of its input, so a negative angle needs one more turn: -90 becomes 270,
    // while 450 becomes 90.
    const float z = std::fmod(t->localEulerAngles().z, 360.0f);
    return z < 0 ? z + 360 : z;
}

// Within a frame's move.
void ExpectAt(const engine::Transform* t, Vector3 expected, const std::string& when) {
    EXPECT_NEAR(t->position().x, expected.x, 8) << when;
    EXPECT_NEAR(t->position().y, expected.y, 8) << when;
}

// Holds the controller that lends out the pointer objects and the handle of the routine started
// last. A test that runs several pointers must stop and cancel one before it starts the next, as
// the handle is overwritten.
class HintPointersTest : public boardtest::BoardScene {
protected:
    HintPointersTest() {
        // Created under the canvas, because the pointers are images and the pools create them as
        // children of the controller.
        engine::GameObject* object = engine::GameObject::Create("Hints", rig.ui->transform());
        hints = object->AddComponent<HintController>();
    }

    // Runs a handler on the controller (as a hint does) for `seconds` of game time.
    void Run(IHintHandler& handler, float seconds) {
        // The handler comes by reference and must outlive the routine. Keeping the handle lets a
        // test stop the routine later or ask whether it has ended.
        routine = hints->StartCoroutine(handler.InProgress());
        StepSeconds(seconds);
    }
    // Where a board slot's item shows on the screen (the canvas's own coordinates).
    Vector3 OnScreen(int unit, int slot) const {
        const engine::Vector2 p = FrontPoint(unit, slot);
        return {p.x, p.y, 0};
    }

    screentest::UiRig rig;
    HintController* hints = nullptr;
    engine::RoutineHandle routine;
};

// Goes through the hand pool with two hands in use, then one switched off and lent again, and
// after that checks that the glow pool is separate and copes with a destroyed entry.
TEST_F(HintPointersTest, PoolsReuseASwitchedOffObjectAndMakeNewOnesUnderTheController) {
    engine::GameObject* first = hints->GetFreeHand();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), hints->transform());
    ASSERT_NE(first->GetComponent<engine::Image>(), nullptr);
    EXPECT_FALSE(first->GetComponent<engine::Image>()->sprite()->isPlaceholder()) << "the shipped hand";
    engine::GameObject* second = hints->GetFreeHand();
    EXPECT_NE(second, first) << "the first is in use";
    // Switching the object off is what returns it to the pool; there is no separate release call.
    first->SetActive(false);
    EXPECT_EQ(hints->GetFreeHand(), first) << "the first switched-off one";
    EXPECT_EQ(hints->HandPool().size(), 2u);

    engine::GameObject* glow = hints->GetFreeCircleGlow();
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->GetComponent<engine::Image>()->sprite()->isPlaceholder()) << "the shipped glow";
    EXPECT_EQ(hints->CircleGlowPool().size(), 1u);
    EXPECT_EQ(hints->HandPool().size(), 2u) << "pools of their own";

    // A pooled object that went away is passed over.
    engine::Destroy(glow);
    // The destruction takes effect with the frame, so one must pass before the pool's entry reads
    // as gone.
    Step();
    engine::GameObject* fresh = hints->GetFreeCircleGlow();
    ASSERT_NE(fresh, nullptr);
    // The allocator may hand the new glow the gone one's address: the pool tells them apart.
    ASSERT_EQ(hints->CircleGlowPool().size(), 2u) << "a new glow beside the gone one";
    // The dead entry keeps its place at index 0 and the new glow is appended at index 1, so code
    // that walks the pool must test each entry before using it.
    EXPECT_FALSE(hints->CircleGlowPool()[0]) << "the gone one";
    EXPECT_EQ(hints->CircleGlowPool()[1].get(), fresh);

    // The one living glow is still switched on, so the next request has to copy the template,
    // which can't be found under this path, and null comes back.
    hints->_circleGlowPrefab = "Prefabs/Hints/NoSuchTemplate";
    EXPECT_EQ(hints->GetFreeCircleGlow(), nullptr) << "every glow in use and no template to copy";
}

// With no template the hand stays empty through half a second of running, and the cancel that
// follows must cope with having nothing to put back.
TEST_F(HintPointersTest, APointerWithoutAControllerOrTemplateShowsNothing) {
    hints->_handPrefab = "Prefabs/Hints/NoSuchTemplate";
    MoveLoopHintHandler loop({100, 100, 0}, {500, 500, 0});
    Run(loop, 0.5f);
    EXPECT_FALSE(loop.Hand());
    loop.OnCancel();
}

// Each pointer at moments of its cycle: the value its easing gives after that much game time.
struct PointerCase {
    const char* name;
    std::function<std::shared_ptr<IHintHandler>()> make;
    // Returns the handler's own reference and not a copy, so the test can see it become empty
    // after the cancel.
    std::function<const engine::Ref<engine::GameObject>&(IHintHandler&)> object;
    struct Moment {
        float at;  // game seconds since the start
        std::function<void(const engine::Transform*, const std::string&)> check;
    };
    // Listed in rising order of time, because the clock is only stepped forward from one moment to
    // the next.
    std::vector<Moment> moments;
};

// For each pointer the routine is started, checked at its moments, frozen with the time scale,
// then stopped and cancelled. The cases run on one controller, so each must give its object back
// before the next one starts.
TEST_F(HintPointersTest, EachPointerEasesItsObjectOnGameTimeAndACancelSwitchesItOff) {
    const Vector3 a{200, 600, 0}, b{800, 1400, 0};
    // The sine of 45 degrees, about 0.707. Halfway through the time the hand is thus past the
    // middle of its way: from (200, 600) to (800, 1400) it stands near (624, 1166).
    const float half = std::sqrt(0.5f);  // OutSine halfway
    auto along = [](Vector3 from, Vector3 to, float share) { return from + (to - from) * share; };
    auto scale = [](float expected) {
        return [expected](const engine::Transform* t, const std::string& w) {
            EXPECT_NEAR(t->localScale().x, expected, 0.01f) << w;
            EXPECT_NEAR(t->localScale().y, expected, 0.01f) << w;
        };
    };
    auto at = [](Vector3 p, float roll) {
        return [p, roll](const engine::Transform* t, const std::string& w) {
            ExpectAt(t, p, w);
            EXPECT_NEAR(Roll(t), roll, 1.0f) << w;
        };
    };
    // Serves the three pointers that use a hand; the glow keeps its object elsewhere and has an
    // accessor of its own in its row.
    auto hand = [](IHintHandler& h) -> const engine::Ref<engine::GameObject>& {
        return static_cast<HandHintHandler&>(h).Hand();
    };
    // The moments spell out the cycles. The glow grows to 1.2 in 0.5 s and shrinks back by 1 s.
    // The hand that moves and returns takes 0.8 s each way, so 2.4 s finds it at the far end
    // again. The looping hand arrives at 1 s, is still there at 1.9 s, and at 2.5 s is halfway
    // through a new pass. The rocking hand swings from 100 to 140 degrees and back in 1.6 s,
    // passing about 128 on the way out and 112 on the way back.
    const PointerCase cases[] = {
        {"glow",
         [a] { return std::make_shared<HighlightScaleYoyoHintHandler>(a); },
         [](IHintHandler& h) -> const engine::Ref<engine::GameObject>& {
             return static_cast<HighlightScaleYoyoHintHandler&>(h).Effect();
         },
         {{0.25f, scale(1.1f)},
          {0.5f, scale(1.2f)},
          {0.75f, scale(1.1f)},
          {1.0f, scale(1.0f)},
          {1.25f, [a](const engine::Transform* t, const std::string& w) { ExpectAt(t, a, w); }}}},
        {"move and back",
         [a, b] { return std::make_shared<MoveAndBackHintHandler>(a, b); },
         hand,
         {{0.4f, at(along(a, b, half), 180)},
          {0.8f, at(b, 180)},
          {1.2f, at(along(b, a, half), 180)},
          {1.6f, at(a, 180)},
          {2.4f, at(b, 180)}}},
        {"move loop",
         [a, b] { return std::make_shared<MoveLoopHintHandler>(a, b); },
         hand,
         {{0.5f, at(along(a, b, half), 0)},
          {1.0f, at(b, 0)},
          {1.9f, at(b, 0)},
          {2.5f, at(along(a, b, half), 0)},
          {3.0f, at(b, 0)}}},
        {"rotate loop",
         [a] { return std::make_shared<RotateLoopHintHandler>(a); },
         hand,
         {{0.4f, at(a, 100 + 40 * half)},
          {0.8f, at(a, 140)},
          {1.2f, at(a, 140 - 40 * half)},
          {1.6f, at(a, 100)}}},
    };
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<IHintHandler> handler = c.make();
        routine = hints->StartCoroutine(handler->InProgress());
        Step();  // the routine's first frame: the object is taken and placed
        const engine::Ref<engine::GameObject>& object = c.object(*handler);
        ASSERT_TRUE(object);
        // The clock already includes the routine's first frame, so that frame is taken off to get
        // the moment the pointer started.
        const float start = engine::Time::time() - kFrame;
        for (const auto& moment : c.moments) {
            // Steps what is left up to the moment, worked out from the clock each time, so that
            // rounding to whole frames does not add up over a case.
            StepSeconds(moment.at - (engine::Time::time() - start));
            moment.check(object->transform(), std::to_string(moment.at) + " s");
        }
        // Frozen game time stops the move.
        const Vector3 before = object->transform()->position();
        const Vector3 scaleBefore = object->transform()->localScale();
        // The time scale is global. It is set back to 1 before the checks, or the next pointer
        // would never move.
        engine::Time::SetTimeScale(0);
        StepSeconds(0.3f);
        engine::Time::SetTimeScale(1);
        EXPECT_EQ(object->transform()->position(), before);
        EXPECT_EQ(object->transform()->localScale(), scaleBefore);

        // The cancel empties the handler's reference, so a plain pointer is kept to look at the
        // object afterwards. It stays valid because the object is switched off, not destroyed.
        engine::GameObject* shown = object.get();
        // The routine is stopped before the cancel, so that it can't go on moving an object
        // already handed back.
        hints->StopCoroutine(routine);
        handler->OnCancel();
        EXPECT_FALSE(shown->activeSelf()) << "back in its pool";
        EXPECT_FALSE(c.object(*handler));
    }
    // Three of the four cases use a hand, and each found the one switched off by the case before
    // it.
    EXPECT_EQ(hints->HandPool().size(), 1u) << "the hands took turns with one object";
}

// Destroys the hand under a running pointer. The routine has to notice and end by itself, without
// a stop from the test, and a late cancel must still be harmless.
TEST_F(HintPointersTest, APointerWhoseObjectGoesAwayEnds) {
    RotateLoopHintHandler rock({300, 300, 0});
    Run(rock, 0.3f);
    ASSERT_TRUE(rock.Hand());
    engine::Destroy(rock.Hand().get());
    StepSeconds(0.2f);
    EXPECT_FALSE(rock.Hand());
    EXPECT_FALSE(routine.IsRunning());
    rock.OnCancel();
}

// One picture of each pointer, over a board, part-way through its move.
TEST_F(HintPointersTest, Screenshots) {
    Backdrop();
    Build(boardtest::kTopRow,
          "0:1-2-3 1:4-5-6 2:7-8-9 5:1-1-0 6:2-3-4 7:5-6-7 10:8-9-10 11:11-12-1 12:2-3-4");
    Step();
    // Taken from the board after it is built: slot 0 of unit 5 holds an item and slot 2 is empty,
    // as its row reads 1-1-0.
    const Vector3 item = OnScreen(5, 0), empty = OnScreen(5, 2), other = OnScreen(0, 0);
    struct Picture {
        const char* name;
        std::shared_ptr<IHintHandler> handler;
        float seconds;
    };
    // The times pick a telling pose: the glow at about its largest, the rocking hand at about its
    // turning point, the two moving hands on their way.
    const Picture pictures[] = {
        {"hint_glow", std::make_shared<HighlightScaleYoyoHintHandler>(empty), 0.5f},
        {"hint_move_and_back", std::make_shared<MoveAndBackHintHandler>(other, item), 0.5f},
        {"hint_move_loop", std::make_shared<MoveLoopHintHandler>(item, empty), 0.6f},
        {"hint_rotate_loop", std::make_shared<RotateLoopHintHandler>(item), 0.8f},
    };
    for (const Picture& p : pictures) {
        Run(*p.handler, p.seconds);
        // Checks that a file was written, not what the picture shows.
        EXPECT_TRUE(std::filesystem::exists(screentest::UiRig::Screenshot(p.name))) << p.name;
        // Put away before the next pointer starts, so each picture shows a single one.
        hints->StopCoroutine(routine);
        p.handler->OnCancel();
    }
}

}  // namespace
