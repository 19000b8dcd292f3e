// The win popup against a fake profile: the stars and the climb, the chest at five wins and only
// once, the bonus arrow's multiplier, the claims paying once, and the way to the next stage.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/ChestButton.h"
#include "gameplay/screens/ChestRewardPopup.h"
#include "gameplay/screens/NextStagePopup.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/WinLeaderboardItemView.h"
#include "gameplay/screens/WinSpecialPopup.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

using screentest::ScreenScene;

// Runs the win popup and the older chest view on a fake ScreenServices that holds the whole
// profile in plain fields. A test sets those fields, opens the popup, steps frames past its timed
// animations, taps buttons, and then reads both the popup's widgets and what the fake recorded.
// Claims, grants and interstitials are answered at once, while the callbacks of reward ads are
// kept until the test runs them. The fixture installs the fake for the length of one test.
struct FakeWin : ScreenServices {
    int stage = 5, points = 8, chest = 1, coins = 1000;
    bool starAdder = false;
    // The player must stay at index 3: the tests write board[3] directly to change the stars or
    // the name.
    std::vector<LeaderboardEntry> board{{"Mia", 40, 120, false},
                                        {"Leo", 30, 95, false},
                                        {"Ana", 25, 60, false},
                                        {"You", 20, 55, true},
                                        {"Kai", 10, 20, false}};
    std::vector<int> claims;
    std::vector<std::string> grants;
    std::vector<Action> ads;
    int interstitials = 0;

    int Stage() const override { return stage; }
    int CurrentPoint() const override { return points; }
    int UserCoin() const override { return coins; }
    bool IsUsingStarAdder() const override { return starAdder; }
    int WinChestProgress() const override { return chest; }
    // Takes a change, not a new value: a full chest of 5 is emptied by -5.
    void ModifyWinChestProgress(int d) override { chest += d; }
    std::vector<LeaderboardEntry> LeaderboardData() const override {
        // Sorts a copy, so the player keeps index 3 in the board after climbing. The stable sort
        // leaves equal stars in board order, which puts a player added last behind a rival with
        // the same stars.
        auto sorted = board;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.star > b.star; });
        return sorted;
    }
    void AddPlayerLeaderboardStars(int s) override {
        for (auto& e : board)
            if (e.isPlayer) e.star += s;
    }
    void UpdateRewardToUserData(const std::vector<RewardPopupItem>& rewards,
                                const std::string& where) override {
        // Recorded as the reward type's number, then the place that granted it, as in
        // "1@winpopup_special_chest".
        for (const auto& r : rewards) grants.push_back(std::to_string(r.rewardType) + "@" + where);
    }
    void ClaimReward(int multiplier, std::function<void(int)> onClaimed) override {
        claims.push_back(multiplier);
        // The callback runs inside the call, with 50 coins per multiplier step: 3 gives 150.
        onClaimed(50 * multiplier);
    }
    // Only stores the callback, so that a test decides when the ad ends and can even end it twice.
    void ShowReward(Action onClosed, const std::string&) override { ads.push_back(std::move(onClosed)); }
    void ShowInterstitial(Action onClosed, const std::string&) override {
        ++interstitials;
        onClosed();
    }
};

class WinSpecialPopupTest : public ScreenScene {
protected:
    WinSpecialPopupTest() { ScreenServices::Install(&fake); }
    // This body runs before the fake is destroyed and before the base fixture is torn down, so the
    // services don't point at a dead object meanwhile.
    ~WinSpecialPopupTest() override { ScreenServices::Install(nullptr); }

    // The fake's values have to be set before this call, which also runs the popup's first frame.
    // A failed opening is recorded here but still returns null, hence the ASSERT in the callers.
    WinSpecialPopup* Open() {
        auto* popup = ui->Open<WinSpecialPopup>(Define::UIName::WIN_SPECIAL_POPUP);
        EXPECT_NE(popup, nullptr);
        Step();
        return popup;
    }
    RewardPopup* Reward() const {
        // Starts as null, so the cast gives null when no reward popup is shown.
        molvane::BaseUIView* view = nullptr;
        ui->IsSpecificViewShown(Define::UIName::REWARD_POPUP, view);
        return dynamic_cast<RewardPopup*>(view);
    }
    // Moves the arrow into the zone of `multiplier` and lets the popup read it.
    void ArrowAt(WinSpecialPopup* popup, int multiplier) {
        for (const auto& zone : popup->bonusItems)
            if (zone.multiplier == multiplier) {
                // Stops the arrow first, so that its own movement doesn't compete with the
                // position set here.
                popup->StopMoveArrow();
                // 20 units left of the zone's right edge, inside the zone rather than on the
                // border with the next one.
                popup->bonusArrow->SetAnchoredPosition({zone.maxPosX - 20, 0});
                // The flag is raised for a single frame, in which the popup reads the zone under
                // the arrow. Stopping again right after keeps the arrow there while the test taps.
                popup->_isArrowMoving = true;
                Step();
                popup->StopMoveArrow();
                return;
            }
    }

    FakeWin fake;
};

TEST_F(WinSpecialPopupTest, TheStarsAreShownAndThePlayerClimbs) {
    for (bool adder : {false, true}) {
        SCOPED_TRACE(adder);
        // The fake adds won stars to the board itself, so the second pass has to start from 55
        // again.
        fake.board[3].star = 55;
        fake.points = 25;
        fake.starAdder = adder;
        WinSpecialPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        const int stars = adder ? 50 : 25;
        EXPECT_EQ(popup->starRewardText->text(), std::to_string(stars));
        EXPECT_EQ(popup->ShownPlayerRow()->starText->text(), std::to_string(55 + stars));
        EXPECT_EQ(popup->_oldRank, 4);
        // 55 + 25 = 80 passes Ana's 60 for rank 3; with the adder 55 + 50 = 105 also passes Leo's
        // 95 for rank 2.
        EXPECT_EQ(popup->_newRank, adder ? 2 : 3);
        // Long enough for the climb to end; the row shows the new rank only then.
        StepSeconds(2.2f);
        EXPECT_EQ(popup->ShownPlayerRow()->rankText->text(), std::to_string(popup->_newRank));
        EXPECT_EQ(popup->avatarTop1->nameText->text(), "Mia");
        ui->Close(popup);
    }
}

TEST_F(WinSpecialPopupTest, TheAdClaimPaysTheZoneUnderTheArrowOnce) {
    WinSpecialPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->claimAdsButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->claimButton->gameObject()->activeSelf());
    // The plain claim comes about three seconds after the ad claim, so it can't be tapped earlier.
    StepSeconds(3.05f);
    EXPECT_TRUE(popup->claimButton->gameObject()->activeSelf());
    ArrowAt(popup, 3);
    EXPECT_EQ(popup->multiplierText->text(), "X3");
    EXPECT_EQ(popup->rewardAdsText->text(), "150");
    TapButton(popup->claimAdsButton.get());
    ASSERT_EQ(fake.ads.size(), 1u);
    fake.ads[0]();
    fake.ads[0]();  // the ad answering twice
    TapButton(popup->claimButton.get());
    // Three attempts, two ad answers and a plain tap, must leave one claim, the one with the
    // arrow's multiplier.
    EXPECT_EQ(fake.claims, std::vector<int>{3});
    RewardPopup* reward = Reward();
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->Rewards().size(), 1u);
    EXPECT_EQ(reward->Rewards()[0].amount, 150);
    TapButton(reward->_btnOk.get());
    // The next stage popup follows the OK tap after a delay, not in the same frame.
    StepSeconds(1.6f);
    EXPECT_TRUE(ui->IsSpecificViewShown(Define::UIName::NEXT_STAGE_POPUP));
}

TEST_F(WinSpecialPopupTest, ThePlainClaimSkipsTheInterstitialUpToStageTwo) {
    for (int stage : {2, 3}) {
        SCOPED_TRACE(stage);
        fake.stage = stage;
        // The fake outlives each pass, so its records are emptied to count one stage at a time.
        fake.claims.clear();
        fake.interstitials = 0;
        WinSpecialPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        StepSeconds(3.05f);
        TapButton(popup->claimButton.get());
        EXPECT_EQ(fake.claims, std::vector<int>{1});
        // Stage 2 is the last without an interstitial, stage 3 the first with one. The claim is
        // paid once either way.
        EXPECT_EQ(fake.interstitials, stage > 2 ? 1 : 0);
        // Closes the whole layer, since the claim may have left more than the win popup open.
        ui->CloseAllInLayer(molvane::EUILayer::Popup);
        Step();
    }
}

TEST_F(WinSpecialPopupTest, AFullChestOpensByItselfOnceAndThenTheClaimsShow) {
    fake.chest = 5;
    WinSpecialPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // A full chest holds back both the ad claim and the arrow's bar until its reward has been
    // taken.
    EXPECT_FALSE(popup->claimAdsButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->gachaBar->activeSelf());
    EXPECT_TRUE(popup->chestButton->openChest->activeSelf());
    // A press on the chest while the bar fills opens it; the bar's end then opens nothing more.
    StepSeconds(0.5f);
    TapButton(popup->chestButton->button.get());
    // 1.7 seconds after opening, past the end of the bar, where a second opening would show as
    // four grants and a chest below zero.
    StepSeconds(1.2f);
    EXPECT_EQ(fake.chest, 0);
    EXPECT_EQ(popup->progressText->text(), "0/5");
    ASSERT_EQ(fake.grants.size(), 2u);  // 300 coins (no piece left) and a booster
    EXPECT_EQ(fake.grants[0], "1@winpopup_special_chest");
    EXPECT_EQ(fake.grants[1], "0@winpopup_special_chest");
    RewardPopup* reward = Reward();
    ASSERT_NE(reward, nullptr);
    // Still hidden under the reward popup; its OK button is what lets the claims and the arrow
    // start.
    EXPECT_FALSE(popup->claimAdsButton->gameObject()->activeSelf());
    TapButton(reward->_btnOk.get());
    StepSeconds(1.6f);
    EXPECT_TRUE(popup->claimAdsButton->gameObject()->activeSelf());
    EXPECT_TRUE(popup->_isArrowMoving);
    StepSeconds(3.05f);
    EXPECT_TRUE(popup->claimButton->gameObject()->activeSelf());
    // The empty chest does nothing when pressed.
    TapButton(popup->chestButton->button.get());
    EXPECT_EQ(fake.grants.size(), 2u);
}

TEST_F(WinSpecialPopupTest, TheClimbUsesTheTopOneListOnlyWhenThePlayerEndsFirst) {
    struct Case {
        const char* name;
        int points;
        int newRank;
    };
    // From 55 stars: 100 more make 155, above Mia's 120; 1 more makes 56, still under Ana's 60; 45
    // more make 100, between Leo's 95 and Mia's 120.
    for (const Case& c : {Case{"to the top", 100, 1}, Case{"stays fourth", 1, 4}, Case{"to second", 45, 2}}) {
        SCOPED_TRACE(c.name);
        fake.board[3].star = 55;
        fake.points = c.points;
        WinSpecialPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        const bool top = c.newRank == 1;
        EXPECT_EQ(popup->scrollerTop1->gameObject()->activeSelf(), top);
        EXPECT_EQ(popup->playerLeaderboardItemViewTop1->gameObject()->activeSelf(), top);
        EXPECT_EQ(popup->scroller->gameObject()->activeSelf(), !top);
        EXPECT_EQ(popup->playerLeaderboardItemView->gameObject()->activeSelf(), !top);
        // Gives the row that belongs to whichever of the two lists is in use, so the checks below
        // serve both.
        WinLeaderboardItemView* row = popup->ShownPlayerRow();
        EXPECT_EQ(row->rankText->text(), "4") << "the old rank first";
        StepSeconds(2.2f);
        EXPECT_EQ(row->rankText->text(), std::to_string(c.newRank));
        engine::RecyclingList* list = popup->ShownScroller();
        // List rows count from 0 and ranks from 1, hence the minus one.
        EXPECT_FLOAT_EQ(list->ScrollOffset(), list->OffsetShowingRowAtBottom(c.newRank - 1));
        EXPECT_EQ(popup->avatarTop1->nameText->text(), top ? "You" : "Mia");
        fake.board[3].star = 55;
        ui->Close(popup);
        StepSeconds(0.5f);
    }
}

TEST_F(WinSpecialPopupTest, ALongLeaderboardScrollsWithAFewRowViews) {
    fake.board.clear();
    // The rivals hold 1000 down to 601 stars. 301 of them have 700 or more and 251 have 750 or
    // more, which gives the two ranks below.
    for (int i = 0; i < 400; ++i) fake.board.push_back({"Rival" + std::to_string(i), 10, 1000 - i, false});
    fake.board.push_back({"You", 9, 700, true});  // behind the rival with 700: rank 302
    fake.points = 50;                             // 750: behind the rival with 750, rank 252
    WinSpecialPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_oldRank, 302);
    EXPECT_EQ(popup->_newRank, 252);
    engine::RecyclingList* list = popup->ShownScroller();
    EXPECT_EQ(list->NumberOfCells(), 401);
    int most = 0;
    for (int i = 0; i < 130; ++i) {
        Step();
        // Taken after each frame, because views pile up while the list scrolls past fifty rows,
        // not once it rests.
        most = std::max(most, list->CreatedCellCount());
    }
    EXPECT_LT(most, 8) << "a row view only for the rows in sight";
    EXPECT_FLOAT_EQ(list->ScrollOffset(), list->OffsetShowingRowAtBottom(251));
    engine::RectTransform* cell = list->CellViewOf(251);
    // A row out of sight has no view, so this also shows that the scroll ended on the player.
    ASSERT_NE(cell, nullptr);
    auto* row = cell->gameObject()->GetComponent<WinLeaderboardItemView>();
    EXPECT_EQ(row->nameText->text(), "You");
    EXPECT_EQ(row->rankText->text(), "252");
    EXPECT_EQ(row->starText->text(), "750");
}

// A long name (a new player's "Player_" and seven digits) is drawn smaller on its row, on one line,
// and stops before the row's "Lv." caption.
TEST_F(WinSpecialPopupTest, ALongNameStaysOnItsRowBeforeTheLevelCaption) {
    fake.board[3].name = "Player_5103778";
    fake.board[0].name = "Maximiliana Wolkenstein";
    WinSpecialPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The player's own row is separate from the list, so it is added by hand before the list's
    // visible rows.
    std::vector<WinLeaderboardItemView*> rows{popup->ShownPlayerRow()};
    engine::RecyclingList* list = popup->ShownScroller();
    for (int i = 0; i < list->NumberOfCells(); ++i)
        if (engine::RectTransform* cell = list->CellViewOf(i))
            rows.push_back(cell->gameObject()->GetComponent<WinLeaderboardItemView>());
    int longNames = 0;
    for (WinLeaderboardItemView* row : rows) {
        ASSERT_NE(row, nullptr);
        engine::Text* name = row->nameText.get();
        SCOPED_TRACE(name->text());
        const engine::Rect box = name->rectTransform()->WorldRect();
        EXPECT_LE(name->Measure(0).x, name->rectTransform()->rect().width + 0.5f);
        engine::Transform* caption = row->transform()->Find("LevelCaption");
        ASSERT_NE(caption, nullptr);
        EXPECT_LE(box.xMax(), caption->GetComponent<engine::RectTransform>()->WorldRect().x);
        // Adds 1 for a name of more than 12 characters; "Player_5103778" has 14. The check after
        // the loop keeps the test from passing on short names alone.
        longNames += name->text().size() > 12;
    }
    EXPECT_GE(longNames, 1);
}

TEST_F(WinSpecialPopupTest, TheLightDotRunsToTheProgressAndHidesEachOpening) {
    // The second pass also shows that the dot, hidden at the end of the first, is visible again.
    for (int chest : {2, 4}) {
        SCOPED_TRACE(chest);
        fake.chest = chest;
        WinSpecialPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        engine::RectTransform* dot = popup->lightDot.get();
        EXPECT_TRUE(dot->gameObject()->activeSelf());
        StepSeconds(0.5f);
        EXPECT_GT(dot->localPosition().x, popup->initPosLightDot.x) << "on its way";
        StepSeconds(0.8f);
        EXPECT_FALSE(dot->gameObject()->activeSelf()) << "hidden at the end";
        const float start = popup->startLightDot->localPosition().x;
        const float end = popup->endLightDot->localPosition().x;
        // The dot stops at the chest's share of the track: 2 of 5 wins is 0.4 of the way, 4 of 5
        // is 0.8. Its position can be read although it is hidden.
        EXPECT_NEAR(dot->localPosition().x, start + (end - start) * static_cast<float>(chest) / 5.0f, 0.5f);
        ui->Close(popup);
        StepSeconds(0.5f);
        EXPECT_EQ(popup->fillAmount, static_cast<float>(chest) / 5.0f);
    }
}

TEST_F(WinSpecialPopupTest, TheOlderChestViewFillsOneWinThenClosesOrShowsTheChest) {
    for (bool reward : {false, true}) {
        SCOPED_TRACE(reward);
        fake.chest = 3;
        auto* popup = ui->Open<ChestRewardPopup>(Define::UIName::CHEST_REWARD_POPUP);
        ASSERT_NE(popup, nullptr);
        // Called after opening and before the first frame, to choose between the plain ending and
        // the one with the chest.
        popup->Init(reward);
        Step();
        EXPECT_EQ(popup->progressText->text(), "3/5");
        // The text already counts the new win, while the bar starts one win back: 2/5 = 0.4,
        // filling to 3/5 = 0.6.
        EXPECT_FLOAT_EQ(popup->fillBarImage->fillAmount(), 0.4f);
        EXPECT_FLOAT_EQ(popup->chestTransform->localScale().x, 0.2f);
        if (!reward) Screenshot("chest-reward-popup");
        StepSeconds(1.55f);
        EXPECT_FLOAT_EQ(popup->fillBarImage->fillAmount(), 0.6f);
        EXPECT_TRUE(ui->IsSpecificViewShown(Define::UIName::CHEST_REWARD_POPUP));
        // With a reward the bar gives way to the chest, which grows from 0.2 to 0.5 and moves to
        // the centre before the view closes; without one the view closes straight after the fill.
        if (reward) {
            StepSeconds(0.6f);
            EXPECT_FALSE(popup->mainFill->activeSelf());
            StepSeconds(1.0f);
            EXPECT_NEAR(popup->chestTransform->localScale().x, 0.5f, 1e-3);
            EXPECT_NEAR(popup->chestTransform->localPosition().x, 0.0f, 1e-3);
        }
        StepSeconds(0.7f);
        EXPECT_FALSE(ui->IsSpecificViewShown(Define::UIName::CHEST_REWARD_POPUP));
    }
}

TEST_F(WinSpecialPopupTest, Screenshot) {
    fake.chest = 3;
    WinSpecialPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    StepSeconds(1.1f);
    Screenshot("win_special_popup");
}

}  // namespace
