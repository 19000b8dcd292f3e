// The reward popup, its flights into the counter and the booster places, and the reward tooltip.
#include <string>
#include <vector>

#include "engine/render/SpriteLoader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/FlyCurrency.h"
#include "gameplay/screens/RewardDetailPopup.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/ScreenServices.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

using screentest::ScreenScene;

// Drives the reward popup and the reward tooltip through the real view manager: a test opens a
// view with a list of rewards, taps, steps a known number of frames, then reads the view's fields,
// the open flights and the count of click sounds. The profile is a ScreenServices whose coin total
// a test sets before it calls Show, because the popup works out its starting counter from it. The
// fixture keeps that profile installed for the length of one test and counts the popup's close
// callbacks in closedCalls.
struct FakeProfile : ScreenServices {
    int coins = 0;
    int UserCoin() const override { return coins; }
};

// Any kind gets the same Freeze picture; the tests tell boosters apart by where they fly, not by
// how they look.
RewardPopupItem Booster(int kind, int amount = 1) {
    RewardPopupItem r;
    r.rewardType = RewardPopupItem::Booster;
    r.booster = kind;
    r.amount = amount;
    r.icon = engine::SpriteLoader::Load("Image/Boosters/Freeze");
    return r;
}
RewardPopupItem Coins(int amount) {
    RewardPopupItem r;
    r.rewardType = RewardPopupItem::Currency;
    r.amount = amount;
    r.icon = engine::SpriteLoader::Load("Image/Shop/goldIcon");
    return r;
}

class RewardPopupTest : public ScreenScene {
protected:
    // The base has built the scene by now, so soundManager exists, and profile is already
    // constructed when its address is handed over.
    RewardPopupTest() {
        ScreenServices::Install(&profile);
        KnowSound(Define::SoundName::SFX_BUTTON_CLICK);
    }
    // This body runs before profile is destroyed, so the services never point at a dead object
    // while the base takes the scene down.
    ~RewardPopupTest() override { ScreenServices::Install(nullptr); }

    // Opens and fills the popup, then steps one frame before the caller looks at it. A failed open
    // is recorded and returned as null, so the tests assert on the result before they use it.
    RewardPopup* Show(const std::vector<RewardPopupItem>& rewards, bool chest = false) {
        auto* popup = ui->Open<RewardPopup>(Define::UIName::REWARD_POPUP);
        EXPECT_NE(popup, nullptr);
        if (popup)
            popup->Init(
                rewards, [this] { ++closedCalls; }, chest);
        Step();
        return popup;
    }
    size_t Flights() const { return ui->GetOpenedViewsWithIdentifier(Define::UIName::FLY_CURRENCY).size(); }
    bool Shown() const { return ui->IsSpecificViewShown(Define::UIName::REWARD_POPUP); }

    FakeProfile profile;
    int closedCalls = 0;
};

TEST_F(RewardPopupTest, OneBoosterFliesToItsPlaceAndThePopupClosesAfterASecond) {
    RewardPopup* popup = Show({Booster(RewardPopupItem::Earthquake)});
    ASSERT_NE(popup, nullptr);
    TapButton(popup->_btnOk.get());
    EXPECT_EQ(popup->countFlyes, 1);
    auto flights = ui->GetOpenedViewsWithIdentifier(Define::UIName::FLY_CURRENCY);
    ASSERT_EQ(flights.size(), 1u);
    auto* fly = dynamic_cast<FlyCurrency*>(flights[0]);
    // A second press does nothing more.
    TapButton(popup->_btnOk.get());
    EXPECT_EQ(Flights(), 1u);
    // The second tap took two frames, so this is about 0.83 s after the first tap ended (2 + 48
    // frames of 1/60 s). The flight has landed but the popup is still up; twelve more frames pass
    // the one second at which it closes.
    StepSeconds(0.8f);
    EXPECT_NEAR(fly->_itemImage->transform()->position().x, popup->_posBoosterEarthquake->position().x, 1);
    EXPECT_TRUE(Shown());
    StepSeconds(0.2f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(RewardPopupTest, CoinsCountUpInTwentyStepsWhileTheBoostersFly) {
    profile.coins = 250;  // 50 of them just granted
    RewardPopup* popup =
        Show({Coins(50), Booster(RewardPopupItem::Freeze), Booster(RewardPopupItem::Refresh, 3)});
    ASSERT_NE(popup, nullptr);
    // The profile holds the total after the grant, so the counter starts at 250 - 50 = 200 and
    // climbs back to 250.
    EXPECT_EQ(popup->_currencyText->text(), "200");
    TapButton(popup->_btnOk.get());
    EXPECT_EQ(Flights(), 3u);
    EXPECT_EQ(popup->countFlyes, 3);
    std::vector<int> shown;
    for (int i = 0; i < 80; ++i) {
        Step();
        const int v = std::stoi(popup->_currencyText->text());
        // Only changes are kept, so frames that show the same number collapse into one entry.
        if (shown.empty() || shown.back() != v) shown.push_back(v);
    }
    EXPECT_EQ(shown.back(), 250);
    // Samples are taken once a frame, so the check asks for at least ten distinct values and not
    // for exactly twenty.
    EXPECT_GE(shown.size(), 10u);
    // Equal neighbours were dropped above, so this fails only if the counter ever runs backwards.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
    // 80 + 6 frames are about 1.43 s after the tap, still open; nine more make about 1.58 s. With
    // coins the popup stays longer than the one second of a boosters-only reward.
    StepSeconds(0.1f);
    EXPECT_TRUE(Shown());
    StepSeconds(0.15f);  // 1.5 s after OK
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closedCalls, 1);
}

// userCoins is the total with the rewards already granted, and currencyRewards is in the order the
// popup receives them.
struct CoinCase {
    const char* name;
    int userCoins;
    std::vector<int> currencyRewards;
    int startShown;
    int endShown;
};

// The last currency reward alone sets the counter: 500 - 30 = 470, and the 100 before it is
// ignored. With 20 coins and a reward of 50 the difference would be -30, so the start is held at 0
// and the count ends at 0 + 50, not at the profile's 20.
TEST_F(RewardPopupTest, TheCounterStartsWhereThePlayerWasBeforeTheLastCurrencyReward) {
    const CoinCase cases[] = {
        {"the later currency reward is the one shown", 500, {100, 30}, 470, 500},
        {"fewer coins than the reward: from 0", 20, {50}, 0, 50},
    };
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        profile.coins = c.userCoins;
        std::vector<RewardPopupItem> rewards;
        for (int amount : c.currencyRewards) rewards.push_back(Coins(amount));
        RewardPopup* popup = Show(rewards);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_currencyText->text(), std::to_string(c.startShown));
        TapButton(popup->_btnOk.get());
        StepSeconds(1.6f);
        // The popup has closed by now, so this reads the text of a closed view that still exists.
        EXPECT_EQ(popup->_currencyText->text(), std::to_string(c.endShown));
        EXPECT_FALSE(Shown());
    }
}

TEST_F(RewardPopupTest, SevenRewardsTakeThreeColumnsAndASkinIsSmallerWithoutItsAmount) {
    std::vector<RewardPopupItem> seven;
    // The kinds run 0, 1, 2, 3, 0, 1, 2, so some boosters share a place.
    for (int i = 0; i < 7; ++i) seven.push_back(Booster(i % 4, 2));
    RewardPopup* popup = Show(seven);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_rewardIcons->constraintCount(), 3);
    EXPECT_EQ(popup->CellCount(), 7);
    TapButton(popup->_btnOk.get());
    StepSeconds(1.1f);
    // The second half opens the popup again and checks that old cells are cleared, so it makes
    // sense only once the first use has closed.
    ASSERT_FALSE(Shown());

    RewardPopupItem skin;
    skin.rewardType = RewardPopupItem::Skin;
    skin.booster = 99;  // no booster place of its own
    skin.amount = 1;
    skin.icon = engine::SpriteLoader::Load("Items/Skins/skin_01");
    popup = Show({skin, Booster(RewardPopupItem::Strike, 5)});
    EXPECT_EQ(popup->_rewardIcons->constraintCount(), 2);
    // An assert, because the children are fetched by index below; cells stand in reward order, the
    // skin first.
    ASSERT_EQ(popup->CellCount(), 2);  // the cells of the first use are gone
    engine::Transform* skinCell = popup->_rewardIcons->transform()->GetChild(0);
    EXPECT_FLOAT_EQ(skinCell->localScale().x, 1.2f);
    EXPECT_EQ(skinCell->Find("Amount")->gameObject()->GetComponent<engine::Text>()->text(), "");
    EXPECT_EQ(popup->_rewardIcons->transform()
                  ->GetChild(1)
                  ->Find("Amount")
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text(),
              "x5");
    TapButton(popup->_btnOk.get());
    auto flights = ui->GetOpenedViewsWithIdentifier(Define::UIName::FLY_CURRENCY);
    ASSERT_EQ(flights.size(), 2u);
    StepSeconds(0.8f);
    // The first flight is the skin's: kind 99 matches no place, so it lands at the transformation
    // booster's.
    EXPECT_NEAR(dynamic_cast<FlyCurrency*>(flights[0])->_itemImage->transform()->position().x,
                popup->_posBoosterTransformation->position().x, 1);
}

TEST_F(RewardPopupTest, NothingToFlyStillCloses) {
    RewardPopup* popup = Show({});
    ASSERT_NE(popup, nullptr);
    TapButton(popup->_btnOk.get());
    EXPECT_EQ(Flights(), 0u);
    // With no flights to wait for, the popup still closes after about a second and calls back
    // once.
    StepSeconds(1.05f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(RewardPopupTest, TheTooltipFadesInStaysAndGoesOrClosesWhenTapped) {
    auto* tip = ui->Open<RewardDetailPopup>(Define::UIName::REWARD_DETAIL_POPUP);
    ASSERT_NE(tip, nullptr);
    tip->Init({Booster(RewardPopupItem::Freeze, 2), Coins(300)}, 700);
    // The content is placed 115 above the height passed to Init: 700 + 115 = 815.
    EXPECT_NEAR(tip->content->position().y, 815, 1);
    EXPECT_EQ(tip->tfItemContainer->childCount(), 2);
    StepSeconds(1.05f);
    EXPECT_NEAR(tip->canvasGroup->alpha(), 1, 1e-3);
    // About 2.05 s in, the tooltip is still up; the next step takes it to about 3.1 s, when it has
    // closed by itself.
    StepSeconds(1.0f);
    EXPECT_TRUE(ui->IsSpecificViewShown(Define::UIName::REWARD_DETAIL_POPUP));
    StepSeconds(1.05f);
    EXPECT_FALSE(ui->IsSpecificViewShown(Define::UIName::REWARD_DETAIL_POPUP));
    // Nothing was tapped so far, so this one click sound comes from the tooltip itself.
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 1u);

    tip = ui->Open<RewardDetailPopup>(Define::UIName::REWARD_DETAIL_POPUP);
    tip->Init({Coins(10)}, 400);
    EXPECT_EQ(tip->tfItemContainer->childCount(), 1);
    StepSeconds(0.3f);
    Tap({100, 100});
    EXPECT_FALSE(ui->IsSpecificViewShown(Define::UIName::REWARD_DETAIL_POPUP));
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 2u);
    // Waits past the time at which it would have closed by itself: a tooltip closed early must not
    // close, and sound, a second time.
    StepSeconds(3.0f);
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 2u);
}

TEST_F(RewardPopupTest, Screenshot) {
    profile.coins = 1250;
    RewardPopup* popup =
        Show({Coins(50), Booster(RewardPopupItem::Freeze, 2), Booster(RewardPopupItem::Earthquake)});
    ASSERT_NE(popup, nullptr);
    StepSeconds(0.4f);
    Screenshot("reward_popup");
    TapButton(popup->_btnOk.get());
    StepSeconds(0.55f);
    Screenshot("reward_popup_flying");
    // Together with the 0.55 s above this outlasts the 1.5 s of a popup with coins, so the tooltip
    // is pictured without it.
    StepSeconds(1.2f);
    auto* tip = ui->Open<RewardDetailPopup>(Define::UIName::REWARD_DETAIL_POPUP);
    ASSERT_NE(tip, nullptr);
    tip->Init({Booster(RewardPopupItem::Freeze, 2), Coins(300)}, 900);
    StepSeconds(1.05f);
    Screenshot("reward_detail_popup");
}

}  // namespace
