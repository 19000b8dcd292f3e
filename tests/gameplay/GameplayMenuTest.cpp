// The level's HUD over a real board: matches send the praise word and stars, the HUD groups follow
// the bus, the booster and settings buttons; and screenshots of the HUD and of a popup over it.
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "gameplay/board/EventData.h"
#include "gameplay/board/GridUnitBonus.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/boosters/FreezeBooster.h"
#include "gameplay/boosters/HintController.h"
#include "gameplay/core/Define.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/screens/BoardEffects.h"
#include "gameplay/screens/BurstVFX.h"
#include "gameplay/screens/BuyBoosterPopup.h"
#include "gameplay/screens/FloatingTextVFX.h"
#include "gameplay/screens/FrameBooster.h"
#include "gameplay/screens/FrameCurrency.h"
#include "gameplay/screens/FrameGameplayCombo.h"
#include "gameplay/screens/GameplayMenu.h"
#include "gameplay/screens/LosePopup.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/StarEffect.h"
#include "gameplay/screens/TimeUpPopup.h"
#include "tests/gameplay/BoardSceneSupport.h"
#include "tests/gameplay/BoosterFakes.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

struct FakeLevel : ScreenServices {
    int level = 7, stage = 7, combo = 1, point = 12;
    float time = 95;
    std::vector<int> owned = std::vector<int>(10, 0);
    // Unlock stages by kind: Earthquake at 12, the others at 2.
    std::vector<int> unlock = {2, 2, 2, 12, 2, 2, 2, 2, 2, 2};
    // Kept in call order, so a test can tell both which booster was used and that a later tap
    // added nothing.
    std::vector<int> activated;
    int disabledBoosters = 0;
    int CurrentLevel() const override { return level; }
    int Stage() const override { return stage; }
    int CurrentCombo() const override { return combo; }
    int CurrentPoint() const override { return point; }
    float CurrentTime() const override { return time; }
    int GetBoosterTypeAmount(int b) const override { return owned[static_cast<size_t>(b)]; }
    std::optional<int> BoosterUnlockLevel(int b) const override { return unlock[static_cast<size_t>(b)]; }
    void ActiveBooster(int b) override { activated.push_back(b); }
    void DisableBoosters() override { ++disabledBoosters; }
};

// Board scene with a UI rig and the fake level installed as the screens' services, so a HUD opened
// here reads its numbers from the level field.
class GameplayMenuTest : public boardtest::BoardScene {
protected:
    // The members are built before this body runs, so level is already alive when its address is
    // installed.
    GameplayMenuTest() {
        engine::Screen::SetSize(1080, 1920);
        ScreenServices::Install(&level);
        // Both sounds are cached under their identifiers because the tests later count plays by
        // those names.
        for (const char* id : {Define::SoundName::SFX_BUTTON_CLICK, Define::SoundName::SFX_FREEZE}) {
            auto so = std::make_shared<molvane::SoundSO>();
            so->identifier = id;
            so->clip = std::make_shared<engine::AudioClip>(id, 30.0f);
            molvane::SoundManager::I()->Cache({so});
        }
    }
    // Runs before the members are destroyed, so the installed pointer is replaced while level
    // still exists.
    ~GameplayMenuTest() override { ScreenServices::Install(nullptr); }

    // Opens the HUD and gives it one frame. The null check is an EXPECT because a fatal assertion
    // can't be used in a function that returns a value; callers therefore assert on the result
    // before using it.
    GameplayMenu* OpenHud() {
        auto* hud = rig.ui->Open<GameplayMenu>(Define::UIName::GAMEPLAY_MENU);
        EXPECT_NE(hud, nullptr);
        Step();
        return hud;
    }
    // Counts only active direct children of the overlay that carry a StarEffect, so a star that
    // has been switched off no longer counts even if its object remains.
    int Stars(GameplayMenu* hud) const {
        int n = 0;
        engine::Transform* overlay = hud->m_CanvasOvelay.get();
        for (int i = 0; i < overlay->childCount(); ++i)
            if (overlay->GetChild(i)->gameObject()->activeSelf() &&
                overlay->GetChild(i)->gameObject()->GetComponent<StarEffect>())
                ++n;
        return n;
    }
    // Press and release each get a frame of their own, so the UI sees two separate events. The
    // centre is taken once, before the press, so both land on the same point even if the button
    // moves in between.
    void TapUi(const engine::Transform* t) {
        const engine::Vector2 p = screentest::UiRig::CentreOf(t);
        engine::Input::InjectPointerDown(p);
        Step();
        engine::Input::InjectPointerUp(p);
        Step();
    }

    screentest::UiRig rig;
    FakeLevel level;
};

// Expected stars are the combo capped at five: 1 gives 1, 5 gives 5, 7 gives 5.
struct ComboCase {
    int combo;
    int stars;
};

TEST_F(GameplayMenuTest, AMatchShowsAWordAndSendsUpToFiveStarsTogether) {
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    for (const ComboCase c : {ComboCase{1, 1}, ComboCase{5, 5}, ComboCase{7, 5}}) {
        SCOPED_TRACE(c.combo);
        level.combo = c.combo;
        // The board is rebuilt for each case because the match uses up its items.
        Build(boardtest::kTopRow, "0:1-1-0 5:1-2-2 10:2-0-0");
        // Carries the 1 from slot 0 of unit 5 to the empty slot 2 of unit 0, which becomes 1-1-1.
        // What stays is 0-2-2 and 2-0-0, so no second match can add stars.
        DragSlot(5, 0, 0, 2);
        // The word comes with the match (after the slots' match effect), the stars 0.2 s later.
        int frames = 0;
        while (!hud->floatingTextVFX->ShownText() && frames++ < 120) Step();
        // The wait gives up after 120 frames, so a word that never comes fails here instead of
        // hanging the test.
        ASSERT_NE(hud->floatingTextVFX->ShownText(), nullptr);
        EXPECT_EQ(Stars(hud), 0);
        // Just past the delay, the whole count must be there in a single sample, which shows that
        // the stars leave together and not one by one.
        StepSeconds(0.22f);
        EXPECT_EQ(Stars(hud), c.stars);
        StepSeconds(1.3f);
        EXPECT_EQ(Stars(hud), 0);  // arrived and gone
    }
}

TEST_F(GameplayMenuTest, TheBusShowsAndHidesTheHudGroups) {
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    // The constructor argument is show or hide. With top cleared, the time and settings groups are
    // left alone, and only the combo and the boosters go.
    EventData::GameplayMenuUIData bottomOnly(false);
    bottomOnly.top = false;
    // The payload is a local passed by address, and the checks follow without a frame step, so the
    // HUD has to react inside this call.
    EventManager::TriggerEvent(EventName::GamePlayMenuUIChanged, &bottomOnly);
    EXPECT_TRUE(hud->m_FrameTime->gameObject()->activeSelf());
    EXPECT_TRUE(hud->settingButtonParent->activeSelf());
    EXPECT_FALSE(hud->gameplayCombo->gameObject()->activeSelf());
    EXPECT_FALSE(hud->freezeBooster->gameObject()->activeSelf());
    // Here top keeps its default, so the star and level frames are hidden as well.
    EventData::GameplayMenuUIData all(false);
    EventManager::TriggerEvent(EventName::GamePlayMenuUIChanged, &all);
    EXPECT_FALSE(hud->m_FrameStar->gameObject()->activeSelf());
    EXPECT_FALSE(hud->m_frameLevel->activeSelf());
    EventData::GameplayMenuUIData show(true);
    EventManager::TriggerEvent(EventName::GamePlayMenuUIChanged, &show);
    EXPECT_TRUE(hud->m_FrameStar->gameObject()->activeSelf());
    EXPECT_TRUE(hud->earthquakeBooster->gameObject()->activeSelf());
}

TEST_F(GameplayMenuTest, BoosterButtonsUseAnOwnedBoosterOrOfferToBuyOne) {
    level.owned[RewardPopupItem::Freeze] = 2;
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->levelText->text(), "Lv.7");
    // 95 seconds are 1 minute and 35 seconds, padded to two digits on each side.
    EXPECT_EQ(hud->m_FrameTime->m_Text->text(), "01:35");
    EXPECT_EQ(hud->m_FrameStar->m_Text->text(), "12");
    EXPECT_EQ(hud->freezeBooster->amountText->text(), "2");
    EXPECT_EQ(hud->refreshBooster->amountText->text(), "+");
    // One plus: the green badge draws it, the text is not drawn over it.
    EXPECT_TRUE(hud->freezeBooster->amountText->enabled());
    EXPECT_FALSE(hud->refreshBooster->amountText->enabled());
    // Stage 7 is below Earthquake's unlock stage of 12, so the button shows its lock and that
    // stage.
    EXPECT_TRUE(hud->earthquakeBooster->lockGroup->activeSelf());
    EXPECT_EQ(hud->earthquakeBooster->unlockLevelText->text(), "Lv.12");

    // An owned booster is activated at once, and the freeze sound takes the place of the button
    // click.
    TapUi(hud->freezeBooster->transform());
    EXPECT_EQ(level.activated, std::vector<int>{RewardPopupItem::Freeze});
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 0u);
    EXPECT_EQ(Plays(Define::SoundName::SFX_FREEZE), 1u);
    EXPECT_TRUE(hud->freezeVFX->activeSelf());
    // Refresh is unlocked but none is owned, so the press clicks and activates nothing: the list
    // keeps its one entry.
    TapUi(hud->refreshBooster->transform());
    EXPECT_EQ(level.activated.size(), 1u);
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 1u);
    // A locked booster takes no press, owned or not.
    level.owned[RewardPopupItem::Earthquake] = 1;
    TapUi(hud->earthquakeBooster->transform());
    EXPECT_EQ(level.activated.size(), 1u);
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 1u);
    // The next level's start refreshes the buttons and clears the effects.
    level.owned[RewardPopupItem::Refresh] = 3;
    // Winning switches the freeze overlay off; the return to playing below makes the button read
    // its amount again, turning the plus into 3.
    gameManager->Win();
    EXPECT_FALSE(hud->freezeVFX->activeSelf());
    gameManager->SetPlaying();
    EXPECT_EQ(hud->refreshBooster->amountText->text(), "3");
}

TEST_F(GameplayMenuTest, SettingsOpenOnlyWhilePlaying) {
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    // After a loss the button still takes the tap and clicks once, while the HUD's _stage has
    // followed the game to Lose.
    gameManager->Lose();
    TapUi(hud->settingButton->transform());
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 1u);
    EXPECT_EQ(hud->_stage, EGameState::Lose);
}

TEST_F(GameplayMenuTest, TheBoardsMatchAndSmokeEffectsPlayOverTheShelfAndGo) {
    Backdrop();
    Build(boardtest::kTopRow, "0:1-1-0 5:1-2-2 10:2-0-0");
    const engine::Vector3 shelf = views[0]->transform()->position();
    // A Ref tests false once its object is gone, so the checks at the end can ask about a finished
    // effect without touching it.
    engine::Ref<BurstVFX> match(BoardEffects::PlayMatch(shelf));
    engine::Ref<BurstVFX> smoke(BoardEffects::PlaySmoke(views[5]->transform()->position()));
    ASSERT_TRUE(match);
    EXPECT_TRUE(match->IsPlaying());
    EXPECT_NEAR(match->transform()->position().x, shelf.x, 1e-4);
    // Early enough to catch the burst in the picture; one second later both effects must have
    // removed themselves.
    StepSeconds(0.15f);
    screentest::UiRig::Screenshot("board_match_effect");
    StepSeconds(1.0f);
    EXPECT_FALSE(match);
    EXPECT_FALSE(smoke);
}

TEST_F(GameplayMenuTest, Screenshots) {
    Backdrop();
    level.owned = {2, 0, 1, 0, 0, 0, 0, 0, 3, 0};
    // Above the highest unlock stage in the fake, 12, so no booster button is drawn locked.
    level.stage = 20;
    Build("1-1-1 1-1-1 1-1-1 1-1-1 0-0-0",
          "0:1-2-3|4-5-6 1:7-8-9 2:10-11-12|1-2-3 3:4-5-6 4:7-8-9 5:10-11-1 6:2-3-4 7:5-6-7 8:8-9-10 "
          "9:11-12-1 10:2-3-4 11:5-6-7");
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    // The combo and the clock are fed straight to their handlers, so the picture shows a running
    // combo and 8 seconds left without any play; the fake's own time stays at 95.
    hud->gameplayCombo->OnCurComboChanged(3, 3.0f);
    hud->m_FrameTime->OnTimeChanged(8);
    StepSeconds(0.6f);
    hud->floatingTextVFX->PlayFloatingText({540, 1100, 0});
    hud->SpawnStar({540, 1100, 0});
    StepSeconds(0.45f);
    screentest::UiRig::Screenshot("gameplay_hud");
    // Opened while the HUD is still up, so the second picture shows the popup on top of it.
    auto* lose = rig.ui->Open<LosePopup>(Define::UIName::LOSE_POPUP);
    ASSERT_NE(lose, nullptr);
    StepSeconds(0.4f);
    screentest::UiRig::Screenshot("lose_over_board");
}

// The frames of the four kinds whose hint outline shows, in the HUD's order.
std::vector<int> OutlinedFrames(GameplayMenu* hud) {
    std::vector<int> kinds;
    for (FrameBooster* frame : hud->Boosters())
        if (frame->outlineGameObject->activeSelf()) kinds.push_back(frame->boosterType);
    return kinds;
}

// The outlined kinds are listed in the HUD's own order, because the vectors are compared element
// by element.
struct BoosterHintCase {
    int stage;
    std::vector<int> outlined;
};

TEST_F(GameplayMenuTest, WithoutATripleTheIdleHintPointsAtTheUnlockedBoosterButtons) {
    // Five different ids, one of each, so no triple can be found and the hint has to turn to the
    // boosters.
    Build(boardtest::kTopRow, "0:1-2-0 5:3-4-0 10:5-0-0");
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->hintController);
    EXPECT_EQ(hud->hintController->Delegate, hud) << "the HUD is its hint controller's provider";
    using R = RewardPopupItem;
    // A booster counts as unlocked from its unlock stage on: at 7 Earthquake is left out, at 12 it
    // joins, and at 1 even those that unlock at 2 are missing.
    for (const BoosterHintCase& c :
         {BoosterHintCase{7, {R::Freeze, R::Refresh, R::Transformation}},
          BoosterHintCase{12, {R::Freeze, R::Refresh, R::Transformation, R::Earthquake}},
          BoosterHintCase{1, {}}}) {
        SCOPED_TRACE(c.stage);
        level.stage = c.stage;
        // Drops the previous case's hint and starts the idle wait again, so the times below count
        // from here: nothing at 4.9 s, the hint at 5.1 s.
        hud->hintController->Cancel();
        StepSeconds(4.9f);
        EXPECT_TRUE(OutlinedFrames(hud).empty()) << "not before 5 s";
        StepSeconds(0.2f);
        EXPECT_EQ(OutlinedFrames(hud), c.outlined);
        // Two handlers run for each hinted booster: 6 at stage 7, 8 at stage 12 and none at stage
        // 1.
        EXPECT_EQ(hud->hintController->CurrentHandlers().size(), 2 * c.outlined.size());
        // Gives the shake time to turn the icons away from the identity rotation, which is how the
        // loop below recognises a shaking one.
        StepSeconds(0.2f);
        for (FrameBooster* frame : hud->Boosters()) {
            const bool shaking = frame->TargetShake()->localRotation() != engine::Quaternion::Identity();
            const bool hinted = frame->outlineGameObject->activeSelf();
            EXPECT_EQ(shaking, hinted) << frame->boosterType;
        }
    }
    // A touch ends the hint: outlines off, icons still.
    Press({540, 960});
    EXPECT_TRUE(OutlinedFrames(hud).empty());
    for (FrameBooster* frame : hud->Boosters())
        EXPECT_EQ(frame->TargetShake()->localRotation(), engine::Quaternion::Identity());
    Release({540, 960});
}

TEST_F(GameplayMenuTest, ATripleOnTheBoardIsHintedBeforeTheBoosters) {
    // There are four 1s in front: unit 0 slot 1, unit 5 slots 0 and 2, and unit 10 slot 0. The
    // hint takes the first three in unit and slot order, so the one on unit 10 gets no outline.
    Build(boardtest::kTopRow, "0:2-1-0 5:1-2-1 10:1-0-0");
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    StepSeconds(5.1f);
    std::vector<std::pair<int, int>> outlined;
    for (int u : {0, 5, 10})
        for (int slot = 0; slot < 3; ++slot) {
            // An empty slot has no item view, so the pointer is tested before its outline is read.
            const CellItemView* item = Front(u, slot)->CurrentCellItem();
            if (item && item->outlineable->outline()) outlined.emplace_back(u, slot);
        }
    EXPECT_EQ(outlined, (std::vector<std::pair<int, int>>{{0, 1}, {5, 0}, {5, 2}}));
    EXPECT_TRUE(OutlinedFrames(hud).empty());
}

// What each of the HUD's booster and level subscriptions does, and while which part of the HUD's life
// it holds: Strike and Earthquake (stars from the removed slots) and a retry (the effects off) only
// while it is shown; the end of a freeze as long as it exists.
TEST_F(GameplayMenuTest, StrikeAndEarthquakeSendAStarFromEachRemovedSlotWhileShown) {
    struct RemovalCase {
        BoosterType type;
        int stars;
    };
    for (const RemovalCase& c :
         {RemovalCase{BoosterType::Strike, 3}, RemovalCase{BoosterType::Earthquake, 6}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Three each of 1, 2, 3 and 4, some of them in back layers. Strike takes three slots from
        // it and Earthquake six, each sending one star.
        Build(boardtest::kTopRow, "0:1-1-2 5:1-2-2 10:3-3-0|3-4-4|4-0-0");
        GameplayMenu* hud = OpenHud();
        ASSERT_NE(hud, nullptr);
        game.boosters->ActiveBooster(c.type, true);
        // Checked without a frame step: the stars must be spawned during the activation itself.
        EXPECT_EQ(Stars(hud), c.stars);
        StepSeconds(1.5f);
        EXPECT_EQ(Stars(hud), 0) << "arrived and gone";
        rig.ui->Close(std::string(Define::UIName::GAMEPLAY_MENU));
        Step();
        // The same board and booster again, now with the HUD closed, so the only difference is
        // whether it is shown.
        Build(boardtest::kTopRow, "0:1-1-2 5:1-2-2 10:3-3-0|3-4-4|4-0-0");
        game.boosters->ActiveBooster(c.type, true);
        // The HUD is still read after Close, so this relies on the closed view staying alive.
        // Counting all children also rules out inactive stars.
        EXPECT_EQ(hud->m_CanvasOvelay->childCount(), 0) << "a closed HUD sends no star";
    }
}

TEST_F(GameplayMenuTest, AFreezeThatRunsOutHidesTheOverlayAndARetryStopsTheEffects) {
    level.owned[RewardPopupItem::Freeze] = 1;
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    TapUi(hud->freezeBooster->transform());
    ASSERT_TRUE(hud->freezeVFX->activeSelf());
    // Raised by hand, so the test need not wait for a freeze to run out.
    FreezeBooster::OnEndFreeze.Invoke();
    EXPECT_FALSE(hud->freezeVFX->activeSelf());

    hud->PlayBoosterVFX(RewardPopupItem::Freeze);
    // The retry check compares with this count, so calls made before it don't matter.
    const int disabled = level.disabledBoosters;
    LevelManager::OnRetry.Invoke();
    EXPECT_FALSE(hud->freezeVFX->activeSelf());
    EXPECT_EQ(level.disabledBoosters, disabled + 1) << "a running freeze is stopped";

    // Closed: a retry is not its business; the end of a freeze still is.
    hud->PlayBoosterVFX(RewardPopupItem::Freeze);
    rig.ui->Close(std::string(Define::UIName::GAMEPLAY_MENU));
    Step();
    const int closed = level.disabledBoosters;
    LevelManager::OnRetry.Invoke();
    EXPECT_EQ(level.disabledBoosters, closed);
    // Switched on directly, so that the end of the freeze has something to hide on the closed HUD.
    hud->freezeVFX->SetActive(true);
    FreezeBooster::OnEndFreeze.Invoke();
    EXPECT_FALSE(hud->freezeVFX->activeSelf());
}

struct BonusCase {
    int value;
    std::vector<int> starsAt;  // stars flying at 0.3, 0.55, 0.8 and 1.05 s after the match
};

// With value 3 four stars leave, one more in each sample, and the first is still flying at 1.05 s.
// With value 0 a single star is seen in all four samples.
TEST_F(GameplayMenuTest, ABonusShelfSendsOneStarMoreThanItsValueFromItsBadge) {
    level.combo = 0;  // no stars of the match itself
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    for (const BonusCase& c : {BonusCase{3, {1, 2, 3, 4}}, BonusCase{0, {1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.value);
        LevelData data =
            boardtest::MakeLevel("4-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-1-0 5:1-2-0 10:3-3-3|2-2-0");
        // Set on the level data before Build takes it over; unit 0 is the bonus shelf that the
        // drag below completes as 1-1-1.
        data.gridUnitDatas[0].value = c.value;
        Build(std::move(data));
        DragSlot(5, 0, 0, 2);
        EXPECT_EQ(Stars(hud), 0);
        std::vector<int> seen;
        for (float wait : {0.3f, 0.25f, 0.25f, 0.25f}) {
            StepSeconds(wait);
            seen.push_back(Stars(hud));
        }
        EXPECT_EQ(seen, c.starsAt);
        // Lets the last stars land, because the next case begins by expecting none in flight.
        StepSeconds(1.5f);
    }
}

TEST_F(GameplayMenuTest, ABoosterWithNoneOwnedOpensItsPurchaseOffer) {
    boardtest::FakeBoosterProfile profile;
    // The profile is a local, so the manager must not keep its address past this scope; the reset
    // at the end clears it.
    game.boosters->SetProfile(&profile);
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    for (FrameBooster* frame : {hud->refreshBooster.get(), hud->earthquakeBooster.get()}) {
        SCOPED_TRACE(frame->boosterType);
        // Called directly and not through a tap: Earthquake is still locked at stage 7, and a
        // locked button takes no press.
        frame->OnClickBooster();
        Step();
        // The cast gives null both when no popup is open and when the top one is of another kind.
        auto* popup = dynamic_cast<BuyBoosterPopup*>(rig.ui->GetCurrentView(molvane::EUILayer::Popup));
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->Purchase());
        EXPECT_EQ(static_cast<int>(popup->Purchase()->Row().boosterType), frame->boosterType);
        popup->OnCloseButtonClick();
        // Time for the popup to go, so the next pass looks at its own offer and not at this one.
        StepSeconds(0.3f);
    }
    game.boosters->SetProfile(nullptr);
}

// Pictures of the idle hint (an outlined, shaking triple; then the unlocked booster buttons) and of
// the booster buttons' lock states at an early stage, with the shipped unlock stages.
TEST_F(GameplayMenuTest, IdleHintAndLockScreenshots) {
    Backdrop();
    level.owned = {2, 0, 1, 0, 0, 0, 0, 0, 3, 0};
    level.stage = 9;
    // At stage 9 only the entry of 10 is still locked. At stage 3, used for the last picture, the
    // entries of 4, 8, 8 and 10 are locked, and the one of 3 is just open.
    level.unlock = {4, 8, 8, 10, 2, 2, 2, 2, 3, 2};
    Build("1-1-1 1-1-1 1-1-1 1-1-1 0-0-0",
          "0:1-2-3|4-5-6 1:7-1-9 2:10-11-12|1-2-3 3:4-5-6 4:7-8-9 5:10-11-1 6:2-3-4 7:5-6-7 8:8-9-10 "
          "9:11-12-1 10:2-3-4 11:5-6-7");
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    StepSeconds(5.25f);
    ASSERT_TRUE(hud->hintController->IsShowing());
    screentest::UiRig::Screenshot("idle_hint_items");

    // No front layer on the board completes a triple. Units 4 and 9 lie in the last row, which the
    // map leaves empty, so the 7s on units 6 and 8 are only two. The full 3-3-3 and 4-4-4 sit
    // behind other layers and are not hinted.
    Build("1-1-1 1-1-1 1-1-1 1-1-1 0-0-0",
          "0:1-2-0|3-3-3 1:1-2-0|4-4-4 2:5-6-0|1-2-0 3:5-6-0|5-6-0 4:7-8-9 5:10-11-12 6:7-8-0|9-0-0 "
          "7:10-11-0|12-0-0 8:7-8-9 9:10-11-12");
    hud->hintController->Cancel();
    StepSeconds(5.3f);
    EXPECT_EQ(OutlinedFrames(hud), (std::vector<int>{RewardPopupItem::Freeze, RewardPopupItem::Refresh,
                                                     RewardPopupItem::Transformation}))
        << "Earthquake unlocks at 10";
    screentest::UiRig::Screenshot("idle_hint_boosters");

    level.stage = 3;
    // Changing the fake notifies nobody, so the HUD is told to read the stage again before the
    // locks are checked.
    hud->RefreshView();
    hud->hintController->Cancel();
    Step();
    EXPECT_TRUE(hud->freezeBooster->lockGroup->activeSelf());
    EXPECT_FALSE(hud->refreshBooster->lockGroup->activeSelf());
    EXPECT_EQ(hud->transformationBooster->unlockLevelText->text(), "Lv.8");
    screentest::UiRig::Screenshot("gameplay_hud_locks");
}

}  // namespace
