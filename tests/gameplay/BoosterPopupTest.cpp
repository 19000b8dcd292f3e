// The booster popups: the purchase (for coins, one or three, or for a rewarded ad) and the popup that
// applies the level-start boosters when a level starts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/SoftwareCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/boosters/LevelBoosterPopup.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/BuyBoosterPopup.h"
#include "gameplay/screens/FrameHomeCurrency.h"
#include "gameplay/screens/LevelBoosterButton.h"
#include "gameplay/screens/ScreenServices.h"
#include "tests/gameplay/BoardSceneSupport.h"
#include "tests/gameplay/BoosterFakes.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

// One costs 100 coins and three cost 250. The cases below are built around these two prices.
const BoosterData kRow{BoosterType::Strike, "Image/Boosters/Strike", 100, 250, 5, ""};

struct BuyCase {
    int coins;
    // True buys one at the single price, false buys three at theirs.
    bool single;
    BoosterPurchase::EResult result;
    int coinsAfter;
    int stockAfter;
};

TEST(BoosterPurchase, BuysForCoinsOnlyWhenThePlayerCanPay) {
    // Each price is tried exactly and one coin short, since having just enough must succeed. The
    // last case shows the change: 300 - 250 leaves 50.
    for (const BuyCase& c :
         std::vector<BuyCase>{{100, true, BoosterPurchase::EResult::Bought, 0, 1},
                              {99, true, BoosterPurchase::EResult::NotEnoughCoins, 99, 0},
                              {250, false, BoosterPurchase::EResult::Bought, 0, 3},
                              {249, false, BoosterPurchase::EResult::NotEnoughCoins, 249, 0},
                              {300, false, BoosterPurchase::EResult::Bought, 50, 3}}) {
        SCOPED_TRACE(c.coins);
        boardtest::FakeBoosterProfile profile;
        profile.coins = c.coins;
        BoosterPurchase purchase(profile, kRow);
        EXPECT_EQ(purchase.Buy(c.single), c.result);
        EXPECT_EQ(profile.coins, c.coinsAfter);
        EXPECT_EQ(profile.amounts[BoosterType::Strike], c.stockAfter);
        if (c.result == BoosterPurchase::EResult::Bought) {
            EXPECT_EQ(profile.spent, std::vector<std::string>{"Strike"}) << "the spending names the kind";
            // After paying 100 out of 100 the player has no coins left, and the answer is still
            // AlreadyDone and not NotEnoughCoins, so the check for a finished purchase comes
            // before the one for coins.
            EXPECT_EQ(purchase.Buy(c.single), BoosterPurchase::EResult::AlreadyDone)
                << "a second press buys nothing";
            EXPECT_EQ(profile.coins, c.coinsAfter);
        }
    }
    boardtest::FakeBoosterProfile profile;
    BoosterPurchase purchase(profile, kRow);
    // The profile has no coins, which shows that the reward is free. It is still limited to one
    // per purchase object, like buying.
    EXPECT_EQ(purchase.GrantAdReward(), BoosterPurchase::EResult::Bought);
    EXPECT_EQ(purchase.GrantAdReward(), BoosterPurchase::EResult::AlreadyDone);
    EXPECT_EQ(profile.amounts[BoosterType::Strike], 1);
}

// The rewarded ads the popups ask for, answered by the test.
struct FakeAds : ScreenServices {
    std::vector<std::string> placements;
    // Kept and not called at once, so that a test decides when the ad counts as watched, and can
    // also answer late or twice.
    std::function<void()> rewarded;
    void ShowReward(Action onClosed, const std::string& placement) override {
        placements.push_back(placement);
        rewarded = std::move(onClosed);
    }
};

class BoosterPopupTest : public boardtest::BoardScene {
protected:
    BoosterPopupTest() {
        ui = rig.ui;
        // Installed before any popup opens, because the popups reach the ads through this global
        // service.
        ScreenServices::Install(&ads);
        boosters = game.boosters;
        boosters->SetProfile(&profile);
        boosters->SetCountdown(&countdown);
        // A minimal view registered in place of the real popup, with just enough for the view
        // manager to open it on the Popup layer and report its identifier.
        engine::Resources::RegisterPrefab("UI/Popup/NotEnoughCurrencyPopup", [](engine::Transform* parent) {
            engine::GameObject* object = engine::GameObject::Create("NotEnoughCurrencyPopup", parent);
            object->AddComponent<engine::RectTransform>();
            object->AddComponent<molvane::BaseUIView>()->SetUILayer(molvane::EUILayer::Popup);
            return object;
        });
    }
    // The body of a destructor runs before the members are destroyed, so the global service is
    // cleared while ads still exists.
    ~BoosterPopupTest() override { ScreenServices::Install(nullptr); }

    BuyBoosterPopup* Open(BoosterType type) {
        auto* popup = ui->Open<BuyBoosterPopup>(BuyBoosterPopup::ID);
        EXPECT_NE(popup, nullptr);
        // Opening gives the view, and Init gives it the kind to sell and with it a new purchase.
        // The frame that follows lets the popup start its opening animation. On failure the result
        // is null, so callers check it before use.
        if (popup) popup->Init(type);
        Step();
        return popup;
    }

    screentest::UiRig rig;  // the view manager and the shipped texts in English
    FakeAds ads;
    boardtest::FakeBoosterProfile profile;
    boardtest::FakeCountdown countdown;
    molvane::UIManager* ui = nullptr;
    BoosterManager* boosters = nullptr;
};

TEST_F(BoosterPopupTest, BuyingThreeWithExactlyTheirPriceLeavesNoCoins) {
    const BoosterData* row = boosters->Config().GetBoosterData(BoosterType::StarAdder);
    ASSERT_NE(row, nullptr);
    // Reads the price from the table instead of writing a number, so a change of prices does not
    // break the test.
    profile.coins = row->priceX3;
    BuyBoosterPopup* popup = Open(BoosterType::StarAdder);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_txtPriceX1->text(), std::to_string(row->price));
    EXPECT_EQ(popup->_txtPriceX3->text(), std::to_string(row->priceX3));
    // White marks a price the player can pay and red one that is out of reach.
    EXPECT_EQ(popup->_txtPriceX1->color(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(popup->_txtPriceX3->color(), engine::Color(1, 1, 1, 1));
    popup->OnBuyButtonClick(false);
    EXPECT_EQ(profile.coins, 0);
    EXPECT_EQ(profile.amounts[BoosterType::StarAdder], 3);
    // The colours are refreshed by the purchase itself: with 0 coins left even the single price is
    // now red.
    EXPECT_EQ(popup->_txtPriceX1->color(), engine::Color(1, 0, 0, 1));
    EXPECT_FALSE(boosters->IsLevelStartBoosterSelected(BoosterType::StarAdder)) << "buying chooses nothing";
    // The popup closes with an animation, so it stays active for some frames after the purchase.
    Step(20);
    EXPECT_FALSE(popup->gameObject()->activeInHierarchy()) << "the popup closes";
}

TEST_F(BoosterPopupTest, WithoutEnoughCoinsTheNotEnoughCurrencyPopupOpens) {
    // One coin is less than the price in the table, so both the colour and the press take the path
    // for missing coins.
    profile.coins = 1;
    BuyBoosterPopup* popup = Open(BoosterType::Freeze);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_txtPriceX1->color(), engine::Color(1, 0, 0, 1));
    popup->OnBuyButtonClick(true);
    Step();
    // The current view is the one opened last on the layer. The purchase popup is on the same
    // layer but no longer on top.
    EXPECT_EQ(ui->GetCurrentView(molvane::EUILayer::Popup)->Identifier(), "Popup/NotEnoughCurrencyPopup");
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy()) << "the purchase popup stays beneath it";
    EXPECT_EQ(profile.coins, 1);
    EXPECT_TRUE(profile.amounts.empty());
}

TEST_F(BoosterPopupTest, AWatchedAdGivesOne) {
    BuyBoosterPopup* popup = Open(BoosterType::Key);
    ASSERT_NE(popup, nullptr);
    popup->OnAdsButtonClick();
    EXPECT_EQ(ads.placements, std::vector<std::string>{"buy_booster_free_ads"});
    EXPECT_TRUE(profile.amounts.empty()) << "nothing until the ad was watched";
    ASSERT_TRUE(ads.rewarded);
    ads.rewarded();
    // A service that reports the same ad twice must not pay twice; the amount below stays at 1.
    ads.rewarded();
    EXPECT_EQ(profile.amounts[BoosterType::Key], 1);
    // The reward itself starts the closing, without a press on the close button.
    EXPECT_TRUE(popup->IsClosing());
    Step(20);
    EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
}

TEST_F(BoosterPopupTest, AnAdThatAnswersAfterTheOfferChangedGivesNothing) {
    BuyBoosterPopup* popup = Open(BoosterType::Key);
    ASSERT_NE(popup, nullptr);
    popup->OnAdsButtonClick();
    // Takes a copy of the callback that belongs to the offer for Key, so it can be answered after
    // the popup has moved on.
    std::function<void()> late = ads.rewarded;
    // A second Init puts a new offer in the open popup. The old callback belongs to the replaced
    // one, so it neither adds a Key or Reveal nor closes the popup.
    popup->Init(BoosterType::Reveal);
    late();
    EXPECT_TRUE(profile.amounts.empty());
    EXPECT_FALSE(popup->IsClosing());
}

TEST_F(BoosterPopupTest, PricesAndCoinsFollowTheCoinsWhileThePopupIsOpen) {
    const BoosterData* row = boosters->Config().GetBoosterData(BoosterType::Freeze);
    ASSERT_NE(row, nullptr);
    struct CoinCase {
        int coins;
        engine::Color single;
        engine::Color triple;
    };
    const engine::Color white(1, 1, 1, 1), red(1, 0, 0, 1);
    profile.coins = 0;
    BuyBoosterPopup* popup = Open(BoosterType::Freeze);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_coinCurrencyBar, nullptr);
    // The coins stop just below the single price, on it and on the price for three, then fall back
    // to 0, so the colours are seen changing in both directions.
    for (const CoinCase& c : {CoinCase{row->price - 1, red, red}, CoinCase{row->price, white, red},
                              CoinCase{row->priceX3, white, white}, CoinCase{0, red, red}}) {
        SCOPED_TRACE(c.coins);
        profile.coins = c.coins;
        // The fake profile raises no event when its coins change, so the test raises the one the
        // popup listens to. The coins are set first, so the two agree if the popup asks the
        // profile.
        UserData::OnUserCoinChanged.Invoke(c.coins);
        EXPECT_EQ(popup->_txtPriceX1->color(), c.single);
        EXPECT_EQ(popup->_txtPriceX3->color(), c.triple);
        EXPECT_EQ(popup->_coinCurrencyBar->currencyText->text(), std::to_string(c.coins));
    }
}

TEST_F(BoosterPopupTest, ItOpensAsAPopupAndIgnoresPressesWhileItCloses) {
    // More than enough for either purchase, so that a refusal further down can only come from the
    // closing popup and not from a lack of coins.
    profile.coins = 10000;
    BuyBoosterPopup* popup = Open(BoosterType::Freeze);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->content);
    // One frame after opening the content is still growing, and 0.4 s later it has reached its
    // full size.
    EXPECT_LT(popup->content->localScale().x, 1.0f) << "it scales in";
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(popup->content->localScale().x, 1.0f);
    ASSERT_TRUE(popup->fadeBackground) << "over the dimmed backdrop";

    popup->OnCloseButtonClick();
    EXPECT_TRUE(popup->IsClosing());
    // Between the press on close and the end of the animation the buttons are still there. All
    // three are pressed to show that no path buys or asks for an ad.
    popup->OnBuyButtonClick(true);
    popup->OnBuyButtonClick(false);
    popup->OnAdsButtonClick();
    EXPECT_EQ(profile.coins, 10000) << "nothing is bought while it closes";
    EXPECT_TRUE(profile.amounts.empty());
    EXPECT_TRUE(ads.placements.empty());
    Step(20);
    EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
}

// Star adder and extra time fly in together and act when they land; the popup closes about 1.25 s
// after it opened. Key acts at once and the popup closes on the next frames.
TEST_F(BoosterPopupTest, TheLevelStartPopupAppliesTheChosenBoosters) {
    profile.amounts = {{BoosterType::StarAdder, 1}, {BoosterType::ExtraTime, 1}};
    boosters->SelectLevelBooster(BoosterType::StarAdder);
    boosters->SelectLevelBooster(BoosterType::ExtraTime);
    Build(boardtest::kTopRow, "0:1-0-0 5:1-0-0 10:1-0-0");
    auto* popup = ui->Open<LevelBoosterPopup>(LevelBoosterPopup::ID);
    ASSERT_NE(popup, nullptr);
    // The reads at 0.7 s and 0.8 s bracket the landing. Nothing may act before it, so both the
    // doubling and the countdown are still untouched here.
    StepSeconds(0.7f);
    EXPECT_FALSE(boosters->IsUsingStarAdder()) << "not before the star lands";
    EXPECT_FLOAT_EQ(countdown.added, 0);
    StepSeconds(0.1f);
    EXPECT_TRUE(boosters->IsUsingStarAdder());
    EXPECT_FLOAT_EQ(countdown.added, 60);
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    // This makes 1.4 s since opening, past the 1.25 s after which the popup closes.
    StepSeconds(0.6f);
    EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(profile.amounts[BoosterType::StarAdder], 1) << "spent at the level's end, not here";

    // Ending the level spends the chosen boosters. Each kind had one, so the stock is used up and
    // both choices are dropped, which also leaves none selected for the second half.
    gameManager->Lose();
    EXPECT_EQ(profile.amounts[BoosterType::StarAdder], 0);
    EXPECT_FALSE(boosters->IsUsingLevelBooster());

    profile.amounts = {{BoosterType::Key, 2}};
    // Units 0 and 10 are locked, so after Key has opened one of them a single locked shelf remains
    // to be counted.
    const LevelData coming =
        boardtest::MakeLevel("2-1-2 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-0-0 5:1-0-0 10:1-0-0");
    boosters->SetLevelLookup([&coming](int) { return std::optional<LevelData>(coming.DeepClone()); });
    ASSERT_TRUE(boosters->CanChooseLevelBooster(BoosterType::Key)) << "locked shelves ahead";
    boosters->SelectLevelBooster(BoosterType::Key);
    // Plays a copy, so opening a shelf does not alter the level that the lookup still returns.
    Build(coming.DeepClone());
    popup = ui->Open<LevelBoosterPopup>(LevelBoosterPopup::ID);
    ASSERT_NE(popup, nullptr);
    // Read before any frame is stepped, because Key has no flight animation to wait for.
    EXPECT_EQ(GridUnitManager::I()->GetLockedGridRemains().size(), 1u) << "one locked shelf opened at once";
    Step(3);
    EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
}

// A picture of the purchase popup over the board, for a look at its layout
// (build-test/screens/BuyBoosterPopup.png).
TEST_F(BoosterPopupTest, ThePurchasePopupIsDrawnOverTheBoard) {
    profile.coins = 250;  // one, not three
    Build(boardtest::kTopRow, "0:1-2-0 5:1-2-0 10:1-2-0");
    ASSERT_NE(Open(BoosterType::Earthquake), nullptr);
    // Lets the opening animation finish, so that the picture shows the popup at full size.
    Step(30);
    engine::DrawList frame;
    engine::DrawRegistry::BuildFrame(frame);
    bool priceDrawn = false;
    // Looks for the price among the texts really drawn, which also proves that the popup got into
    // the frame. The wanted text comes from the table and follows a change of price.
    for (const auto& command : frame.Commands()) {
        for (const auto& run : command.runs)
            priceDrawn |=
                run.text == std::to_string(boosters->Config().GetBoosterData(BoosterType::Earthquake)->price);
    }
    EXPECT_TRUE(priceDrawn);
    const std::filesystem::path file =
        std::filesystem::path(SHELFWISE_BINARY_DIR) / "screens" / "BuyBoosterPopup.png";
    // The folder may not exist in a fresh build directory, and the picture is written into it.
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(engine::SoftwareCanvas::Screenshot(frame, {1080, 1920}, file));
}

// Builds a button without its template, with only the parts its code touches.
LevelBoosterButton* MakeLevelBoosterButton(BoosterType type) {
    engine::GameObject* root = engine::GameObject::Create("LevelBoosterButton");
    // The button reads its state when it is shown, so the object stays inactive until the kind and
    // all the parts are in place. Active from the start, it would do so with its pointers still
    // unset.
    root->SetActive(false);
    auto* button = root->AddComponent<LevelBoosterButton>();
    button->_type = type;
    auto part = [root](const char* name) { return engine::GameObject::Create(name, root->transform()); };
    button->_goUnlock = part("Unlock");
    button->_goLock = part("Lock");
    button->_goSelected = part("Selected");
    button->_goUnSelected = part("UnSelected");
    button->_goDisable = part("Disable");
    button->_canvasGroup = part("Guide");
    button->_txtAmount = part("Amount")->AddComponent<engine::Text>();
    button->_txtUnlockLevel = part("UnlockLevel")->AddComponent<engine::Text>();
    root->SetActive(true);
    return button;
}

TEST_F(BoosterPopupTest, ALevelBoosterButtonShowsItsStateAndTogglesTheChoice) {
    const LevelData coming =
        boardtest::MakeLevel("2-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-0-0 5:1-0-0 10:1-0-0");
    // The button asks whether the kind is of use in the coming level, and this level has one
    // locked shelf, so Key can be chosen.
    boosters->SetLevelLookup([&coming](int) { return std::optional<LevelData>(coming.DeepClone()); });
    profile.amounts[BoosterType::Key] = 2;
    LevelBoosterButton* key = MakeLevelBoosterButton(BoosterType::Key);
    EXPECT_EQ(key->_txtAmount->text(), "2");
    EXPECT_EQ(key->_txtUnlockLevel->text(),
              "Lv." + std::to_string(boosters->Config().GetBoosterData(BoosterType::Key)->unlockLevel));
    EXPECT_TRUE(key->_goUnlock->activeSelf());
    EXPECT_FALSE(key->_goDisable->activeSelf());
    // Owning a booster does not choose it; the button starts unselected and the first press
    // selects it. The second press takes the choice back.
    EXPECT_TRUE(key->_goUnSelected->activeSelf());
    key->OnButtonBoosterClicked();
    EXPECT_TRUE(boosters->IsLevelStartBoosterSelected(BoosterType::Key));
    EXPECT_TRUE(key->_goSelected->activeSelf());
    key->OnButtonBoosterClicked();
    EXPECT_FALSE(boosters->IsLevelStartBoosterSelected(BoosterType::Key));
    EXPECT_FALSE(key->_goSelected->activeSelf());

    // No Limited shelf ahead: Reveal is disabled, and a choice made before is dropped.
    profile.amounts[BoosterType::Reveal] = 1;
    // Put straight into the list, since choosing it the normal way would be refused for this
    // level. It stands for a choice made before a level in which the kind was of use.
    boosters->LevelStartBooster.push_back(BoosterType::Reveal);
    // Just showing the button drops the useless choice, so no press is needed before the checks.
    LevelBoosterButton* reveal = MakeLevelBoosterButton(BoosterType::Reveal);
    EXPECT_TRUE(reveal->_goDisable->activeSelf());
    EXPECT_FALSE(reveal->_goSelected->activeSelf());
    EXPECT_FALSE(boosters->IsLevelStartBoosterSelected(BoosterType::Reveal));
    reveal->OnButtonBoosterClicked();
    EXPECT_FALSE(boosters->IsLevelStartBoosterSelected(BoosterType::Reveal))
        << "an unusable kind cannot be chosen";

    // Locked at this stage: shows its lock and cannot be chosen.
    profile.stage = 1;
    // With one in stock, only the lock can be the reason the press chooses nothing.
    profile.amounts[BoosterType::StarAdder] = 1;
    LevelBoosterButton* star = MakeLevelBoosterButton(BoosterType::StarAdder);
    EXPECT_TRUE(star->_goLock->activeSelf());
    star->OnButtonBoosterClicked();
    EXPECT_FALSE(boosters->IsLevelStartBoosterSelected(BoosterType::StarAdder));

    // None owned: "+", and a press opens the purchase popup for the kind.
    LevelBoosterButton* boxAdder = MakeLevelBoosterButton(BoosterType::BoxAdder);
    EXPECT_EQ(boxAdder->_txtAmount->text(), "+");
    boxAdder->OnButtonBoosterClicked();
    Step();
    // The cast gives null if another kind of popup is on top, which the next check catches.
    auto* popup = dynamic_cast<BuyBoosterPopup*>(ui->GetCurrentView(molvane::EUILayer::Popup));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->Purchase());
    // The offer in the popup has to be for the kind of the button pressed, not merely some
    // purchase.
    EXPECT_EQ(popup->Purchase()->Row().boosterType, BoosterType::BoxAdder);
    EXPECT_FALSE(boosters->IsLevelStartBoosterSelected(BoosterType::BoxAdder));
}

TEST_F(BoosterPopupTest, ALevelBoosterButtonFollowsTheOwnedAmount) {
    LevelBoosterButton* button = MakeLevelBoosterButton(BoosterType::ExtraTime);
    EXPECT_EQ(button->_txtAmount->text(), "+");
    for (int amount : {3, 1, 0}) {
        SCOPED_TRACE(amount);
        profile.amounts[BoosterType::ExtraTime] = amount;
        // The fake profile raises no event either, so the test announces each change. The amounts
        // end at 0, where the text turns from a number back to the plus sign.
        UserData::OnUserBoosterChanged.Invoke();
        EXPECT_EQ(button->_txtAmount->text(), amount > 0 ? std::to_string(amount) : std::string("+"));
    }
    // A button that is not shown follows nothing; it reads the amount again when it is shown.
    button->gameObject()->SetActive(false);
    // The change to 5 is announced while the button is hidden, so the old plus sign stays. Only
    // being shown again makes it read the amount.
    profile.amounts[BoosterType::ExtraTime] = 5;
    UserData::OnUserBoosterChanged.Invoke();
    EXPECT_EQ(button->_txtAmount->text(), "+");
    button->gameObject()->SetActive(true);
    EXPECT_EQ(button->_txtAmount->text(), "5");
}

TEST_F(BoosterPopupTest, TheHelpPressShowsTheGuideForASecondAndRestarts) {
    LevelBoosterButton* button = MakeLevelBoosterButton(BoosterType::ExtraTime);
    button->OnButtonQuestionClicked();
    EXPECT_TRUE(button->_canvasGroup->activeSelf());
    StepSeconds(0.7f);
    button->OnButtonQuestionClicked();
    // Now 1.4 s have passed since the first press but only 0.7 s since the second. A timer left
    // over from the first press would have hidden the guide at 1 s.
    StepSeconds(0.7f);
    EXPECT_TRUE(button->_canvasGroup->activeSelf()) << "the second press restarted the second";
    // This makes 1.1 s since the second press, so the restarted second is over.
    StepSeconds(0.4f);
    EXPECT_FALSE(button->_canvasGroup->activeSelf());
}

}  // namespace
