// The special shelves on screen: each kind's looks follow the board model, and the kinds' rewards
// reach the level through their hooks. Driven by drags at the slots' screen points.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/board/BoardLabel.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GridKindHooks.h"
#include "gameplay/board/GridUnitAds.h"
#include "gameplay/board/GridUnitBonus.h"
#include "gameplay/board/GridUnitExtra.h"
#include "gameplay/board/GridUnitLimited.h"
#include "gameplay/board/GridUnitLocked.h"
#include "gameplay/board/GridUnitRoller.h"
#include "tests/gameplay/BoardSceneSupport.h"

using boardtest::BoardScene;

namespace {

// Holds what the special shelf tests share on top of BoardScene: a test calls Build, plays moves
// with DragSlot, lets time pass with Step or StepSeconds, then compares the views with Model() and
// the text from Board().
class SpecialShelfViewTest : public BoardScene {
protected:
    // The hooks are static and the tests fill them with lambdas that capture locals by reference.
    // Left set, a match in a later test would call into a stack frame that is gone. Clearing them
    // in the destructor also covers a test that an ASSERT ended early.
    ~SpecialShelfViewTest() override {
        GridKindHooks::AddTime = nullptr;
        GridKindHooks::OfferAdBreak = nullptr;
        GridKindHooks::OfferLockedUnlock = nullptr;
    }
    // Gives null when the unit's view is of another class. EXPECT records that but does not stop
    // the test, so a caller that goes on to read the view's fields needs an ASSERT_TRUE of its
    // own.
    template <class View>
    View* As(int unit) const {
        auto* view = dynamic_cast<View*>(views[unit]);
        EXPECT_NE(view, nullptr) << "unit " << unit;
        return view;
    }
};

// Unit 0 is the special shelf; 5 and 10 are Normal shelves holding triples to make.
constexpr const char* kKindOnTop = "%d-1-1 0-0-0 0-0-0 0-0-0 0-0-0";
// Overwrites the two characters of "%d" at the start of the map; no printf formatting takes place.
// A kind numbered 4 would give "4-1-1 0-0-0 ...". Each group is one row, while units are numbered
// down the columns, so the first group sets units 0, 5 and 10.
std::string KindMap(EGridType kind) {
    std::string map = kKindOnTop;
    map.replace(0, 2, std::to_string(static_cast<int>(kind)));
    return map;
}

// Units 5 and 10 hold three layers each, built so that one drag completes a triple and empties
// both fronts. The next layers then come forward in the same pattern, which lets the loop repeat
// the same drag for the 1s, the 2s and the 3s.
TEST_F(SpecialShelfViewTest, ALockedShelfShowsTheMatchesStillNeededAndOpensAtTheThird) {
    Build(KindMap(EGridType::Locked), "0:9-9-0|9-0-0 5:1-1-0|2-2-0|3-3-0 10:1-0-0|2-0-0|3-0-0");
    auto* locked = As<GridUnitLocked>(0);
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->itemLeftText->text(), "3");
    EXPECT_TRUE(locked->IsChainShown());
    EXPECT_EQ(locked->chainImage->sprite()->path(), "Grids/Locked/chain_3");
    for (int turns = 2; turns >= 0; --turns) {
        DragSlot(10, 0, 5, 2);
        StepSeconds(0.3f);
        EXPECT_EQ(locked->ShownTurnLeft(), turns);
        // At 0 the chain is hidden, so there is no number or picture left to compare.
        if (turns > 0) {
            EXPECT_EQ(locked->itemLeftText->text(), std::to_string(turns));
            EXPECT_EQ(locked->chainImage->sprite()->path(), "Grids/Locked/chain_" + std::to_string(turns));
        }
    }
    EXPECT_FALSE(locked->IsChainShown());
    EXPECT_FALSE(locked->padlock->activeSelf());
    EXPECT_FALSE(locked->goBackground->activeSelf());
    // Open: its items can be dragged now.
    DragSlot(0, 0, 5, 0);
    // The three matches used up units 5 and 10, so each prints as a single layer, and the only
    // item there is the 9 just dropped.
    EXPECT_EQ(Board(), "0:0-9-0|9-0-0 5:9-0-0 10:0-0-0");
}

// The test plays the part of the ad: the hook stores the callback, and calling it later stands for
// an ad watched to the end.
TEST_F(SpecialShelfViewTest, APressOnALockedShelfOffersTheAdAndTheAdOpensIt) {
    Build(KindMap(EGridType::Locked), "0:9-9-0|9-0-0 5:1-1-0 10:1-0-0");
    std::function<void()> unlock;
    int offers = 0;
    GridKindHooks::OfferLockedUnlock = [&](std::function<void()> done) {
        ++offers;
        unlock = std::move(done);
    };
    // This drag starts on the locked shelf, so its press raises the offer while the drag itself
    // moves nothing.
    DragSlot(0, 0, 5, 2);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(Board(), "0:9-9-0|9-0-0 5:1-1-0 10:1-0-0") << "nothing moved while locked";
    ASSERT_TRUE(unlock);
    unlock();
    Step(2);
    EXPECT_FALSE(As<GridUnitLocked>(0)->IsChainShown());
    // The ad takes the counter straight to 0 although no match was made on the board.
    EXPECT_EQ(Model().UnitState(0)->lockedTurnLeft, 0);
    DragSlot(0, 0, 5, 2);
    EXPECT_EQ(offers, 1) << "an open shelf offers nothing";
    EXPECT_EQ(Board(), "0:0-9-0|9-0-0 5:1-1-9 10:1-0-0");
}

// The door changes state once for each accepted drop. The three items are all different, so no
// match can clear a shelf and disturb the count of turns.
TEST_F(SpecialShelfViewTest, TheRollerDoorRollsDownAfterADropAndUpAfterTheNext) {
    Build(KindMap(EGridType::Roller), "0:4-0-0 5:1-0-0 10:2-0-0");
    auto* roller = As<GridUnitRoller>(0);
    ASSERT_TRUE(roller);
    EXPECT_FALSE(roller->door->activeSelf()) << "a roller starts open";
    DragSlot(5, 0, 10, 1);
    EXPECT_TRUE(roller->IsDoorShownClosed());
    EXPECT_EQ(roller->_roller->currentAnimation(), GridUnitRoller::CLOSE_ANIMATION);
    StepSeconds(GridUnitRoller::kRollSeconds / 2);
    const float halfway = roller->door->transform()->localScale().y;
    EXPECT_GT(halfway, 0.0f);
    // Together with the half roll before it, this is one and a half times the roll time, so the
    // scale must stop at exactly 1 and not run past it.
    StepSeconds(GridUnitRoller::kRollSeconds);
    EXPECT_FLOAT_EQ(roller->door->transform()->localScale().y, 1.0f) << "the door is down";
    // Slot 0 of unit 5 is free because the first drag emptied it, so this drop is accepted and
    // counts as the next turn.
    DragSlot(10, 0, 5, 0);
    EXPECT_FALSE(roller->IsDoorShownClosed());
    EXPECT_EQ(roller->_roller->currentAnimation(), GridUnitRoller::OPEN_ANIMATION);
    StepSeconds(GridUnitRoller::kRollSeconds * 1.5f);
    EXPECT_FALSE(roller->door->activeSelf());
    // A refused drop is no turn: the door stays as it is.
    DragSlot(5, 0, 5, 0);
    EXPECT_FALSE(roller->IsDoorShownClosed());
}

// Each of the five layers has one item in the middle slot, so every drag from slot 1 uses up a
// layer and brings the next forward. The items differ, so units 5 and 10 can take them without a
// match.
TEST_F(SpecialShelfViewTest, TheLimitedBarCountsTheItemsLeft) {
    Build(KindMap(EGridType::Limited), "0:0-1-0|0-2-0|0-3-0|0-4-0|0-5-0 5:0-0-0 10:0-0-0");
    auto* limited = As<GridUnitLimited>(0);
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->itemLeftText->text(), "5");
    EXPECT_EQ(limited->Nodes().size(), 5u);
    EXPECT_TRUE(limited->ControlsChildWidth()) << "more than four nodes share the bar";
    EXPECT_FALSE(limited->nextSetsHolder->activeSelf()) << "no preview before Reveal";
    DragSlot(0, 1, 5, 0);
    EXPECT_EQ(limited->itemLeftText->text(), "4");
    int shown = 0;
    // Counts the active nodes and not the size of the list, so a node that is switched off but
    // kept counts as gone.
    for (engine::GameObject* node : limited->Nodes()) shown += node->activeSelf();
    EXPECT_EQ(shown, 4);
    // Four nodes is the edge of the rule: five shared the bar's width, four no longer do.
    EXPECT_FALSE(limited->ControlsChildWidth());

    // Reveal: after the smoke, the item after the one on offer shows, until one item is left.
    GridUnitManager::I()->ShowNextSetGridLimited();
    EXPECT_FALSE(limited->nextSetsHolder->activeSelf());
    StepSeconds(GridUnitView::SMOKE_PARTICLE_TIME + 0.05f);
    EXPECT_TRUE(limited->nextSetsHolder->activeSelf());
    // Item 1 has been dragged away and 2 is on offer, so the preview holds 3.
    EXPECT_EQ(Preview(0, 1)->CurrentCellItem()->ItemId(), 3);
    DragSlot(0, 1, 5, 1);
    DragSlot(0, 1, 5, 2);
    // Items 2 and 3 are gone; 4 is on offer and 5 is still behind it, so the preview stays.
    EXPECT_EQ(limited->itemLeftText->text(), "2");
    EXPECT_TRUE(limited->nextSetsHolder->activeSelf());
    DragSlot(0, 1, 10, 0);
    EXPECT_EQ(limited->itemLeftText->text(), "1");
    EXPECT_FALSE(limited->nextSetsHolder->activeSelf()) << "the last item has no next";
    DragSlot(0, 1, 10, 1);
    EXPECT_FALSE(limited->m_LimitedObject->activeSelf()) << "an empty limited shelf hides its bar";
}

// The model adds the whole bonus at the match, while the marker only counts down for show, so
// points and text are checked at different times.
TEST_F(SpecialShelfViewTest, ABonusShelfCountsItsMarkerDownAndPaysOnce) {
    LevelData level = boardtest::MakeLevel(KindMap(EGridType::Bonus), "0:1-1-0|2-2-0 5:1-2-0 10:3-3-3");
    level.gridUnitDatas[0].value = 3;
    Build(std::move(level));
    auto* bonus = As<GridUnitBonus>(0);
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->m_TextValue->text(), "+3");
    int raised = 0;
    // The event is static and this handler captures locals, so it must be removed with its token
    // before the test returns.
    const auto token = GridUnitBonus::OnGridBonusMatched.Add([&](GridUnitBonus* shelf) {
        EXPECT_EQ(shelf, bonus);
        ++raised;
    });
    DragSlot(5, 0, 0, 2);
    EXPECT_EQ(raised, 1);
    // One point for the match itself and three from the shelf's value.
    EXPECT_EQ(Model().OwnScorer().Points(), 1 + 3) << "the bonus is added at the match";
    // The waits add up: the marker reads +2 at 0.3 s, +1 at 0.55 s and 0 at 0.8 s, the last
    // without a plus sign.
    const std::vector<std::pair<float, const char*>> texts = {{0.3f, "+2"}, {0.25f, "+1"}, {0.25f, "0"}};
    for (const auto& [seconds, text] : texts) {
        StepSeconds(seconds);
        EXPECT_EQ(bonus->m_TextValue->text(), text);
    }
    EXPECT_FALSE(bonus->m_BonusTransform->activeSelf());
    StepSeconds(0.5f);
    DragSlot(5, 1, 0, 2);
    EXPECT_EQ(raised, 1) << "a later match grants nothing more";
    // The second match scores 2 and no bonus, so 4 becomes 6.
    EXPECT_EQ(Model().OwnScorer().Points(), 4 + 2);
    GridUnitBonus::OnGridBonusMatched.Remove(token);
}

TEST_F(SpecialShelfViewTest, AnExtraShelfAddsThirtySecondsAtItsFirstMatchOnly) {
    Build(KindMap(EGridType::Extra), "0:1-1-0|2-2-0 5:1-2-0 10:3-3-3");
    std::vector<float> added;
    GridKindHooks::AddTime = [&](float seconds) { added.push_back(seconds); };
    auto* extra = As<GridUnitExtra>(0);
    ASSERT_TRUE(extra);
    EXPECT_TRUE(extra->extraTimeBar->activeSelf());
    DragSlot(5, 0, 0, 2);
    StepSeconds(0.3f);
    DragSlot(5, 1, 0, 2);
    // Comparing the whole list checks the amount and also that the second match, of the 2s, added
    // no entry.
    EXPECT_EQ(added, std::vector<float>{GameData::GRID_EXTRA_TIME});
    EXPECT_FALSE(extra->extraTimeBar->activeSelf());
}

// The three layers give three matches: the first offer is left unanswered, the second is accepted,
// and the third match must make none.
TEST_F(SpecialShelfViewTest, AnAdsShelfOffersItsGiftAtEachMatchUntilTaken) {
    Build(KindMap(EGridType::Ads), "0:1-1-0|2-2-0|4-4-0 5:1-2-4 10:3-3-3");
    std::vector<std::function<void()>> offers;
    GridKindHooks::OfferAdBreak = [&](std::function<void()> accepted) {
        offers.push_back(std::move(accepted));
    };
    auto* ads = As<GridUnitAds>(0);
    ASSERT_TRUE(ads);
    EXPECT_EQ(ads->coinText->text(), "+200");
    DragSlot(5, 0, 0, 2);
    ASSERT_EQ(offers.size(), 1u) << "the notice closed without confirming keeps the offer";
    StepSeconds(0.3f);
    DragSlot(5, 1, 0, 2);
    ASSERT_EQ(offers.size(), 2u);
    offers.back()();
    EXPECT_EQ(ads->AdsLeft(), 0);
    EXPECT_FALSE(ads->adsObject->activeSelf());
    StepSeconds(0.3f);
    DragSlot(5, 2, 0, 2);
    EXPECT_EQ(offers.size(), 2u) << "a taken offer is not made again";
}

// Units 0 and 10 start as Normal shelves. The new one may land on any empty position, so the
// checks count shelves and do not name a unit.
TEST_F(SpecialShelfViewTest, BoxAdderPutsAnEmptyShelfWhereThereWasNone) {
    Build("1-0-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-1-0 10:1-0-0");
    engine::SystemRandom random(5);
    GridUnitManager::I()->TransformRandomNoneGrid(random);
    Step();
    int normal = 0;
    for (int u = 0; u < Model().UnitCount(); ++u) normal += Model().Unit(u)->gridType == EGridType::Normal;
    EXPECT_EQ(normal, 3);
    const auto shelves = GridUnitManager::I()->GetGridViewType(EGridType::Normal);
    ASSERT_EQ(shelves.size(), 3u);
    for (GridUnitView* view : shelves) EXPECT_TRUE(view->sprite->gameObject()->activeSelf());
    // A replaced view keeps the count at 15; a view added beside the old one would make it 16.
    EXPECT_EQ(board->transform()->childCount(), 15) << "the new shelf takes the old position's place";
}

// Unit 0 is the only locked shelf, so the random choice can fall on nothing else.
TEST_F(SpecialShelfViewTest, KeyOpensALockedShelfAfterItsSparkle) {
    Build(KindMap(EGridType::Locked), "0:9-9-0|9-0-0 5:1-1-0 10:1-0-0");
    engine::SystemRandom random(1);
    auto* locked = As<GridUnitLocked>(0);
    GridUnitManager::I()->UnlockRandomLockedGrid(random);
    EXPECT_TRUE(locked->_goParticleForceUnlock->activeSelf());
    EXPECT_TRUE(locked->IsChainShown()) << "the chain goes after the sparkle";
    StepSeconds(GridUnitLocked::UNLOCK_PARTCLE_TIME + 0.05f);
    EXPECT_FALSE(locked->IsChainShown());
    EXPECT_FALSE(locked->_goParticleForceUnlock->activeSelf());
    EXPECT_TRUE(Model().CanPick(0, 0));
}

// Counting the back layers, there are three 2s and three 3s as well, but the fronts show only two
// 2s and one 3. The strike must therefore take the 1s.
TEST_F(SpecialShelfViewTest, StrikeVanishesTheSetThenTheShelvesDrawAgainAndMatch) {
    Build(boardtest::kTopRow, "0:1-2-0|3-3-0 5:1-2-0 10:1-3-0|2-0-0");
    engine::SystemRandom random(2);
    // The 1s are the only whole set in the fronts.
    const ChangeItemResponse response = GridUnitManager::I()->RemoveItemSets(1, random);
    ASSERT_EQ(response.items.size(), 3u);
    // The model drops the items at once, while the view keeps showing them until the vanish has
    // played.
    EXPECT_EQ(Board(), "0:0-2-0|3-3-0 5:0-2-0 10:0-3-0|2-0-0");
    EXPECT_NE(Front(0, 0)->CurrentCellItem(), nullptr) << "the vanish plays first";
    StepSeconds(2.0f);
    EXPECT_EQ(Front(0, 0)->CurrentCellItem(), nullptr);
    // The match check after the redraw finds no triple, so the board text is the same as before
    // the wait.
    EXPECT_EQ(Board(), "0:0-2-0|3-3-0 5:0-2-0 10:0-3-0|2-0-0");
}

}  // namespace
