// The not-enough-coins popup in the game as the tests compose it: its ad pays the coins once and only
// when watched, and the level's booster purchase popup opens it when the player cannot pay.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/BuyBoosterPopup.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/startup/GameComposition.h"
#include "home/shop/NotEnoughCurrencyPopup.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"
#include "tests/gameplay/LevelFlowFakes.h"
#include "tests/gameplay/ScreenSceneSupport.h"
#include "tests/home/ComposedGameFixture.h"

namespace {

// Rewarded ads answered by the test: each request keeps its callback, to be run when the test says
// the ad was watched to its end.
struct FakeAds : ScreenServices {
    std::vector<std::string> placements;
    std::vector<std::function<void()>> watched;
    void ShowReward(Action onClosed, const std::string& placement) override {
        placements.push_back(placement);
        watched.push_back(std::move(onClosed));
    }
};

class NotEnoughCurrencyPopupTest : public hometest::ComposedGameFixture {
protected:
    NotEnoughCurrencyPopupTest() : ComposedGameFixture(3) {
        ScreenServices::Install(&ads);
        WirePort<IFirebaseManager>(&analytics);
        game.user->SpendCoin(game.user->Coin(), "test");
        analytics.events.clear();
    }
    ~NotEnoughCurrencyPopupTest() override {
        UnwirePort<IFirebaseManager>(&analytics);
        ScreenServices::Install(nullptr);
    }

    NotEnoughCurrencyPopup* Open() {
        auto* popup = game.ui->Open<NotEnoughCurrencyPopup>(Define::UIName::NOT_ENOUGH_CURRENCY_POPUP);
        app.StepFrames(30, kFrame);
        return popup;
    }
    // The coins the analytics heard of, as "amount source".
    std::vector<std::string> Earned() const {
        std::vector<std::string> earned;
        for (const auto& e : analytics.Named("earn_virtual_currency"))
            earned.push_back(std::to_string(e["value"].get<int>()) + " " + e["source"].get<std::string>());
        return earned;
    }
    static bool Shown(const NotEnoughCurrencyPopup* popup) {
        return popup->gameObject()->activeInHierarchy();
    }

    FakeAds ads;
    flowtest::FakeAnalytics analytics;
};

TEST_F(NotEnoughCurrencyPopupTest, AWatchedAdPaysThreeHundredCoinsOnceAndThenCloses) {
    NotEnoughCurrencyPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtButton->text(), "+300");
    EXPECT_EQ(popup->txtNotice->text(), "You need more coins. Watch a short video to get free coins!");
    screentest::UiRig::Screenshot("not-enough-currency-popup");

    Tap(popup->adsButton.get());
    EXPECT_EQ(ads.placements, std::vector<std::string>{"not_enough_currency_ads"});
    app.StepFrames(30, kFrame);
    EXPECT_EQ(game.user->Coin(), 0) << "nothing while the ad plays";
    EXPECT_TRUE(Shown(popup));
    EXPECT_FALSE(popup->IsClosing());

    ASSERT_EQ(ads.watched.size(), 1u);
    ads.watched[0]();
    ads.watched[0]();
    EXPECT_EQ(game.user->Coin(), 300);
    EXPECT_EQ(Earned(), std::vector<std::string>{"300 not_enough_currency_ads"});
    EXPECT_TRUE(popup->IsClosing());
    app.StepFrames(30, kFrame);
    EXPECT_FALSE(Shown(popup));
}

// However an ad ends without being watched from the open popup, it pays nothing: an ad that was
// closed early or could not be shown (it never answers), one that answers after the player closed
// the popup, and one asked for in an earlier opening.
TEST_F(NotEnoughCurrencyPopupTest, AnAdThatWasNotWatchedFromTheOpenPopupPaysNothing) {
    struct Case {
        const char* what;
        std::function<void(NotEnoughCurrencyPopup*)> meanwhile;
        bool answers;
        bool staysOpen;
    };
    const std::vector<Case> cases{
        {"never answers", [](NotEnoughCurrencyPopup*) {}, false, true},
        {"answers after the close",
         [this](NotEnoughCurrencyPopup* popup) {
             Tap(popup->closeButton.get());
             app.StepFrames(30, kFrame);
         },
         true, false},
        {"answers in a later opening",
         [this](NotEnoughCurrencyPopup* popup) {
             popup->CloseSelf();
             app.StepFrames(30, kFrame);
             EXPECT_EQ(Open(), popup) << "the closed popup is opened again";
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ads.placements.clear();
        ads.watched.clear();
        NotEnoughCurrencyPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        Tap(popup->adsButton.get());
        ASSERT_EQ(ads.watched.size(), 1u);
        c.meanwhile(popup);
        if (c.answers) ads.watched[0]();
        app.StepFrames(30, kFrame);
        EXPECT_EQ(game.user->Coin(), 0);
        EXPECT_TRUE(Earned().empty());
        EXPECT_EQ(Shown(popup), c.staysOpen);
        if (!c.staysOpen) continue;
        EXPECT_FALSE(popup->IsClosing());
        Tap(popup->adsButton.get());
        EXPECT_EQ(ads.placements.size(), 2u) << "the player may ask again";
        ads.watched.back()();
        EXPECT_EQ(game.user->Coin(), 300) << "and the new ad pays";
        app.StepFrames(30, kFrame);
        EXPECT_FALSE(Shown(popup));
        game.user->SpendCoin(game.user->Coin(), "test");
        analytics.events.clear();
    }
}

TEST_F(NotEnoughCurrencyPopupTest, ItActsOnOnePressOnly) {
    NotEnoughCurrencyPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->OnCloseButtonClick();
    ASSERT_TRUE(popup->IsClosing());
    popup->OnAdsButtonClick();
    popup->OnCloseButtonClick();
    EXPECT_TRUE(ads.placements.empty()) << "no ad is asked for while it closes";
    app.StepFrames(30, kFrame);
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(game.user->Coin(), 0);
}

// The level's purchase popup opens this popup over itself when the coins are short; the coins of
// the ad then pay for the booster.
TEST_F(NotEnoughCurrencyPopupTest, TheBoosterPurchaseWithTooFewCoinsOpensItAndItsCoinsBuyTheBooster) {
    auto* buy = game.ui->Open<BuyBoosterPopup>(BuyBoosterPopup::ID);
    ASSERT_NE(buy, nullptr);
    buy->Init(BoosterType::Freeze);
    app.StepFrames(30, kFrame);
    const BoosterData* row = game.boosters->Config().GetBoosterData(BoosterType::Freeze);
    ASSERT_NE(row, nullptr);
    ASSERT_LE(row->price, Define::ADS_COIN_REWARD);
    const int owned = game.user->GetBoosterTypeAmount(BoosterType::Freeze);

    Tap(buy->_btnBuyX1);
    app.StepFrames(30, kFrame);
    auto* popup = dynamic_cast<NotEnoughCurrencyPopup*>(game.ui->GetCurrentView(molvane::EUILayer::Popup));
    ASSERT_NE(popup, nullptr) << "the game's own template";
    EXPECT_TRUE(buy->gameObject()->activeInHierarchy());
    screentest::UiRig::Screenshot("not-enough-currency-over-purchase");

    Tap(popup->adsButton.get());
    ASSERT_EQ(ads.watched.size(), 1u);
    ads.watched[0]();
    app.StepFrames(30, kFrame);
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(buy->_txtPriceX1->color(), engine::Color(1, 1, 1, 1)) << "the price is payable now";
    Tap(buy->_btnBuyX1);
    EXPECT_EQ(game.user->GetBoosterTypeAmount(BoosterType::Freeze), owned + 1);
    EXPECT_EQ(game.user->Coin(), Define::ADS_COIN_REWARD - row->price);
}

}  // namespace
