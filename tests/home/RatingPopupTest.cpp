// The rating prompt: the first star decides, blocks input for a quarter of a second, ends the
// prompting for good, and hands three stars or more on to the store's review.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/startup/MainManager.h"
#include "home/settings/RatingPopup.h"
#include "home/settings/RatingPopupSub.h"
#include "services/review/ReviewClientManager.h"
#include "tests/home/ComposedGameFixture.h"
#include "tests/services/ReviewTestSupport.h"

namespace {

// Plays both rating popups in the composed game against a fake review service. The manager
// component is added in the composition callback, but its service is set in the constructor's
// body, because the base is built before the member that holds the fake. Going home and closing
// the AlwaysOnTop and Popup layers leaves nothing over the popup under test.
class RatingPopupTest : public hometest::ComposedGameFixture {
protected:
    RatingPopupTest()
        : ComposedGameFixture(11, [](GameComposition::Objects& o) {
              o.main->AddComponent<Velmora::Libs::ReviewClientManager>()->applicationIdentifier =
                  "com.shelfwise.game";
          }) {
        Velmora::Libs::ReviewClientManager::I()->SetService(reviews);
        game.manager->BackToHomeMenu(nullptr);
        game.ui->CloseAllInLayer(molvane::EUILayer::AlwaysOnTop);
        game.ui->CloseAllInLayer(molvane::EUILayer::Popup);
        app.StepFrames(30, kFrame);
    }

    // The thirty frames give the opening time to pass before a test taps a star.
    RatingPopup* Open() {
        auto* popup = game.ui->Open<RatingPopup>(Define::UIName::RATING_POPUP);
        app.StepFrames(30, kFrame);
        return popup;
    }
    // A null view counts as not shown, and so does a popup that is active itself but sits under an
    // inactive parent.
    bool Shown(const molvane::BaseUIView* view) const {
        return view && view->gameObject()->activeInHierarchy();
    }
    bool InputBlocked() const { return game.ui->CanInteract(); }
    // Reads each fill's own flag, so the count does not depend on whether the popup around it is
    // visible.
    int Filled(const std::vector<engine::Ref<engine::Image>>& fills) const {
        int n = 0;
        for (const auto& fill : fills) n += fill->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    // Shared with the review manager; record->flows adds up over the whole test.
    std::shared_ptr<reviewtest::FakeReviewService> reviews =
        std::make_shared<reviewtest::FakeReviewService>();
    reviewtest::OpenedUrls urls;
};

TEST_F(RatingPopupTest, AStarEndsThePromptingAndThreeOrMoreAskForTheReview) {
    // star is the button's index: 2 is the three-star button, so it must leave three fills on and
    // is the first to start a review flow.
    for (int star = 0; star < 5; ++star) {
        SCOPED_TRACE(star + 1);
        // Set again in each round, since a rated round leaves it at 0.
        game.user->SetRateShowRemain(1);
        RatingPopup* popup = Open();
        ASSERT_NE(popup, nullptr) << "the game's own template";
        ASSERT_EQ(popup->_starButtons.size(), 5u);
        EXPECT_EQ(Filled(popup->_starFills), 0) << "cleared at every opening";
        // The flow count runs on through the five rounds, so each round measures the difference.
        const int flowsBefore = reviews->record->flows;

        Tap(popup->_starButtons[static_cast<size_t>(star)].get());
        if (star == 2) screentest::UiRig::Screenshot("rating-popup");
        EXPECT_EQ(Filled(popup->_starFills), star + 1);
        EXPECT_TRUE(InputBlocked());
        EXPECT_EQ(game.user->RateShowRemain(), 1) << "not before the quarter second";

        // The extra 0.3 seconds give the popup time to close as well.
        app.RunFor(RatingPopup::kRateDelay + 0.3f, kFrame);
        EXPECT_FALSE(InputBlocked());
        EXPECT_EQ(game.user->RateShowRemain(), 0);
        EXPECT_FALSE(Shown(popup));
        EXPECT_EQ(reviews->record->flows - flowsBefore, star >= 2 ? 1 : 0);
    }
    EXPECT_TRUE(urls.List().empty()) << "every review was had; no store page";
}

// While the first star's quarter second runs, other stars change nothing: the first tap decides.
TEST_F(RatingPopupTest, TheFirstStarDecides) {
    RatingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Tap(popup->_starButtons[0].get());
    Tap(popup->_starButtons[4].get());
    // Called past the buttons: the handlers themselves must turn a later choice away, even where
    // no input block stands in front of them.
    popup->OnStarButtonClicked(4);
    popup->OnRemindLaterButtonClicked();
    EXPECT_EQ(Filled(popup->_starFills), 1);
    app.RunFor(1, kFrame);
    // Index 0 is one star and asks for nothing; had the fifth star counted, there would be one
    // flow.
    EXPECT_EQ(reviews->record->flows, 0);
    EXPECT_EQ(game.user->RateShowRemain(), 0);
}

TEST_F(RatingPopupTest, RemindLaterKeepsTheRemainingShowing) {
    game.user->SetRateShowRemain(1);
    RatingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Tap(popup->_remindLaterButton.get());
    app.StepFrames(30, kFrame);
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(game.user->RateShowRemain(), 1);
    EXPECT_EQ(reviews->record->flows, 0);
}

// Closed by someone else within the quarter second, the prompt leaves input free and asks nothing.
TEST_F(RatingPopupTest, AnEarlyCloseNeverLeavesInputBlocked) {
    RatingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Tap(popup->_starButtons[4].get());
    ASSERT_TRUE(InputBlocked());
    game.ui->Close(popup);
    app.StepFrames(2, kFrame);
    EXPECT_FALSE(InputBlocked());
    // Runs well past the quarter second, so a delayed step that had survived the closing would
    // show here as a flow.
    app.RunFor(1, kFrame);
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(reviews->record->flows, 0);

    // Opened again, it rates afresh.
    popup = Open();
    EXPECT_EQ(Filled(popup->_starFills), 0);
    // Index 3 is four stars, enough for the review; with no flow before it, the total itself must
    // be 1.
    Tap(popup->_starButtons[3].get());
    app.RunFor(1, kFrame);
    EXPECT_EQ(reviews->record->flows, 1);
    EXPECT_FALSE(InputBlocked());
}

// The plain variant: only the fifth star asks for the review; no counter changes.
TEST_F(RatingPopupTest, ThePlainVariantAsksOnlyForFiveStars) {
    // Indexes 3 and 4 are the four-star and five-star buttons, the two sides of this variant's
    // limit; four stars would already be enough in RatingPopup.
    for (int star : {3, 4}) {
        SCOPED_TRACE(star + 1);
        // A value above zero, so that a counter ended or lowered by this variant would show.
        game.user->SetRateShowRemain(2);
        auto* popup = game.ui->Open<RatingPopupSub>(RatingPopupSub::IDENTIFIER);
        ASSERT_NE(popup, nullptr);
        app.StepFrames(5, kFrame);
        const int flowsBefore = reviews->record->flows;
        Tap(popup->_starButtons[static_cast<size_t>(star)].get());
        EXPECT_TRUE(InputBlocked());
        app.RunFor(RatingPopupSub::kRateDelay + 0.2f, kFrame);
        EXPECT_FALSE(InputBlocked());
        EXPECT_FALSE(Shown(popup));
        EXPECT_EQ(reviews->record->flows - flowsBefore, star == 4 ? 1 : 0);
        EXPECT_EQ(game.user->RateShowRemain(), 2);
    }
}

}  // namespace
