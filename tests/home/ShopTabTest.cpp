// The shop tab, its cards and the offer popups, over a store whose answers the test gives.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/TimeUpPopup.h"
#include "gameplay/startup/MainManager.h"
#include "home/HomeMenu.h"
#include "home/shop/AdItemView.h"
#include "home/shop/GeneralItemView.h"
#include "home/shop/HomeShop.h"
#include "home/shop/LimitedItemPopup.h"
#include "home/shop/RemoveAdsPopup.h"
#include "home/shop/ShopTab.h"
#include "home/shop/SpecialItemView.h"
#include "home/shop/TimePackManager.h"
#include "services/ads/GameAds.h"
#include "services/iap/GameIAP.h"
#include "services/iap/IAPManager.h"
#include "services/iap/ShopConfig.h"
#include "tests/home/ComposedGameFixture.h"
#include "tests/services/PurchaseTestSupport.h"

namespace {

// Tests the shop from the player's tap to the granted goods, over a fake store that answers only
// when a test tells it to. The constructor builds the purchase, ads and timed-pack services on one
// object, and OpenShop then takes the game to its shop tab. A test taps a card, calls Deliver or
// Fail on the store, steps some frames so the answer can work through, and reads the profile, the
// cards and the popups. The store is shared between the test and the services, so both sides see
// the same purchases.
class ShopTabTest : public hometest::ComposedGameFixture {
protected:
    ShopTabTest() : ComposedGameFixture(8) {
        game.ui->Close(std::string(Define::UIName::TUTORIAL_MATCH_THREE));
        UseEnglishTexts();
        products.LoadTable();
        shop.Load(products);
        // The store holds back its answer to Init until a test calls Ready, which lets a test see
        // the cards with their default prices first.
        store->answerInit = false;
        // Each price is made from the length of the product's id, so a test can work out the text
        // it expects: "removeads" has nine letters and costs "US$ 9", "generalpack1" has twelve
        // characters and costs "US$ 12".
        for (const IAPData& row : products.Datas())
            store->Offer(row.id, "US$ " + std::to_string(row.id.size()));
        engine::GameObject* services = engine::GameObject::Create("Shop");
        // The object stays inactive while its components are added and given their store,
        // catalogue and shop config. Activating it before that would start the services half
        // wired.
        services->SetActive(false);
        services->AddComponent<Velmora::Libs::IAPManager>()->SetStoreService(store);
        iap = services->AddComponent<GameIAP>();
        iap->SetCatalogue(products.Catalogue());
        ads = services->AddComponent<GameAds>();
        services->AddComponent<HomeShop>()->SetShopConfig(&shop);
        packs = services->AddComponent<TimePackManager>();
        services->SetActive(true);
        packs->SetData("");
        iap->Init();
        app.StepFrames(3, kFrame);
    }

    template <class T>
    T* Shown(const char* id) const {
        // Starts as null so that a view that is not shown gives null, and the cast gives null as
        // well when the id belongs to a view of another type. Callers can therefore check both
        // with one test.
        molvane::BaseUIView* view = nullptr;
        game.ui->IsSpecificViewShown(id, view);
        return dynamic_cast<T*>(view);
    }
    // Gets to the shop by the game's own route: back to the home menu, through the start-up
    // popups, then the tab change. Returns null when the home menu is not shown, so callers assert
    // on the result before using it.
    ShopTab* OpenShop() {
        game.user->SetStage(9);
        game.manager->BackToHomeMenu(nullptr);
        app.StepFrames(10, kFrame);
        auto* home = Shown<HomeMenu>(Define::UIName::HOME_MENU);
        // The start-up chain offers its popups one at a time and ends on the Home tab: each is closed.
        for (int frames = 0; home && frames < 60 * 60 &&
                             (home->CurrentTabType() != HomeTabType::Home || game.ui->IsPopupShown());
             ++frames) {
            app.StepFrames(1, kFrame);
            if (!game.ui->IsPopupShown()) continue;
            // A popup gets thirty frames before it is closed and thirty after. Such a pass steps
            // 61 frames but raises the counter by one, so the limit of 3600 counts passes, not
            // frames.
            app.StepFrames(30, kFrame);
            game.ui->CloseCurrentInLayer(molvane::EUILayer::Popup);
            app.StepFrames(30, kFrame);
        }
        app.StepFrames(30, kFrame);
        // Raised only after the loop, since the start-up chain itself ends by selecting the Home
        // tab.
        HomeMenu::RaiseTabTypeChanged(HomeTabType::Shop);
        app.StepFrames(3, kFrame);
        return home ? home->gameObject()->GetComponentsInChildren<ShopTab>(true).front() : nullptr;
    }
    // The cards in the list's order: each card's id, the free-coins card as "free", the coin grid
    // as "grid(...)".
    static std::vector<std::string> Cards(const ShopTab* tab) {
        std::vector<std::string> ids;
        engine::Transform* list = tab->shopContainer->transform();
        for (int i = 0; i < list->childCount(); ++i) {
            engine::GameObject* child = list->GetChild(i)->gameObject();
            // The order of the checks decides the label: a sellable card first, then the
            // free-coins card, and whatever remains is taken for the coin grid. Each child of that
            // grid must carry a ShopItemView, because its id is read without a null check.
            if (auto* card = child->GetComponent<ShopItemView>())
                ids.push_back(card->id);
            else if (child->GetComponent<AdItemView>())
                ids.push_back("free");
            else {
                // The space goes before every id but the first, so two cards give "grid(coinpack1
                // coinpack2)".
                std::string grid = "grid(";
                for (int j = 0; j < child->transform()->childCount(); ++j)
                    grid += (j ? " " : "") +
                            child->transform()->GetChild(j)->gameObject()->GetComponent<ShopItemView>()->id;
                ids.push_back(grid + ")");
            }
        }
        return ids;
    }
    // Searches the whole subtree, so the coin packs inside the grid are found too. Cards waiting
    // to be destroyed are skipped: after a rebuild the old and the new card with the same id can
    // both still be under the tab. Returns null when no live card has the id.
    static ShopItemView* Card(const ShopTab* tab, const std::string& id) {
        for (ShopItemView* card : tab->gameObject()->GetComponentsInChildren<ShopItemView>(true))
            if (card->id == id && !card->gameObject()->IsPendingDestroy()) return card;
        return nullptr;
    }
    std::string NoticeText() const {
        auto* notice = Shown<NoticePopup>(Define::UIName::NOTICE_POPUP);
        return notice ? notice->txtNotice->text() : std::string("(no notice)");
    }

    IAPConfigSO products;
    ShopConfig shop;
    // Handed to IAPManager as a shared pointer, so the purchases the game starts appear in the
    // same object the test answers from.
    std::shared_ptr<purchasetest::FakeStore> store = std::make_shared<purchasetest::FakeStore>();
    // These three pointers are borrowed: the components belong to the "Shop" object made in the
    // constructor and are not deleted here.
    GameIAP* iap = nullptr;
    GameAds* ads = nullptr;
    TimePackManager* packs = nullptr;
};

TEST_F(ShopTabTest, TheCardsFollowTheTableAndTheirPricesFollowTheStore) {
    ShopTab* tab = OpenShop();
    ASSERT_NE(tab, nullptr);
    // The four coin packs share one grid, which takes a single place, so the list has eleven
    // entries for fourteen products and the free card.
    const std::vector<std::string> expected = {
        "removeads",    "generalpack1", "generalpack2",
        "free",         "flashsale1",   "grid(coinpack1 coinpack2 coinpack3 coinpack4)",
        "generalpack3", "generalpack4", "generalpack5",
        "generalpack6", "timeuppack"};
    EXPECT_EQ(Cards(tab), expected);
    EXPECT_EQ(Card(tab, "generalpack1")->txtPrice->text(), "4.99$")
        << "the default price until the store answers";
    store->Ready();
    app.StepFrames(2, kFrame);
    // The ids pick a card from the top, a bundle, a card inside the grid and the last card, so a
    // price update that missed the nested cards would show.
    for (const char* id : {"removeads", "generalpack1", "coinpack4", "timeuppack"})
        EXPECT_EQ(Card(tab, id)->txtPrice->text(), "US$ " + std::to_string(std::string(id).size())) << id;
    HomeMenu::RaiseTabTypeChanged(HomeTabType::Shop);
    screentest::UiRig::Screenshot("home-tab-shop");
    tab->scrollRect->SetVerticalNormalizedPosition(0.45f);
    app.StepFrames(2, kFrame);
    screentest::UiRig::Screenshot("home-tab-shop-coins");
}

TEST_F(ShopTabTest, TheBoosterGridTakesItsColumnsFromTheNumberOfBoosters) {
    struct Case {
        int entries, columns;
    };
    // The expected count is half the entries rounded up, held between 1 and 4: 0 gives 1, 3 gives
    // 2, 7 gives 4, and 9 would give 5 but stops at 4.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 2}, Case{5, 3}, Case{6, 3},
                         Case{7, 4}, Case{8, 4}, Case{9, 4}, Case{12, 4}})
        EXPECT_EQ(GeneralItemView::ColumnCount(c.entries), c.columns) << c.entries;
    ShopTab* tab = OpenShop();
    ASSERT_NE(tab, nullptr);
    // The trailing underscore matters: a local type called Card would hide the fixture's Card
    // function, which the loop below calls.
    struct Card_ {
        const char* id;
        int columns, cells;
        bool coins;
    };
    for (const Card_ c : {Card_{"generalpack1", 2, 3, true}, Card_{"generalpack2", 2, 4, true},
                          Card_{"generalpack5", 4, 9, true}}) {
        // The cast passes a null on, so the assertion below catches both a missing card and one of
        // another kind.
        auto* card = dynamic_cast<GeneralItemView*>(Card(tab, c.id));
        ASSERT_NE(card, nullptr) << c.id;
        auto* grid = card->boosterContainer->gameObject()->GetComponent<engine::GridLayoutGroup>();
        EXPECT_EQ(grid->constraintCount(), c.columns) << c.id;
        EXPECT_EQ(card->boosterContainer->transform()->childCount(), c.cells) << c.id;
        EXPECT_EQ(card->goCoin->activeSelf(), c.coins) << c.id;
    }
}

TEST_F(ShopTabTest, ABundleBoughtIsGrantedShownAndTheShopRebuiltAFailureOnlyTold) {
    store->Ready();
    ShopTab* tab = OpenShop();
    ASSERT_NE(tab, nullptr);
    const int coins = game.user->Coin();
    const int freeze = game.user->GetBoosterTypeAmount(BoosterType::Freeze);
    ShopItemView* card = Card(tab, "generalpack1");
    // The second tap comes before the store has answered, so the card must ignore it while its
    // purchase is pending.
    Tap(card->btnBuy.get());
    Tap(card->btnBuy.get());
    EXPECT_EQ(store->initiated, std::vector<std::string>{"generalpack1"}) << "one purchase a card";
    store->Deliver("generalpack1", "t-1");
    app.StepFrames(3, kFrame);
    EXPECT_EQ(game.user->Coin(), coins + 1500);
    EXPECT_EQ(game.user->GetBoosterTypeAmount(BoosterType::Freeze), freeze + 2);
    EXPECT_NE(Shown<RewardPopup>(Define::UIName::REWARD_POPUP), nullptr);
    // The old card may already be destroyed here, so its pointer is only compared and not read
    // through.
    EXPECT_NE(Card(tab, "generalpack1"), card) << "the list was built again";
    game.ui->CloseAllInLayer(molvane::EUILayer::Popup);
    app.StepFrames(60, kFrame);

    Card(tab, "coinpack2")->OnClickBuy();  // further down the list
    store->Fail("coinpack2");
    app.StepFrames(3, kFrame);
    EXPECT_EQ(NoticeText(), "Your Payment was not successful");
    // Still only the first bundle's 1500 above the start: the failed coin pack added nothing.
    EXPECT_EQ(game.user->Coin(), coins + 1500);
    game.ui->CloseAllInLayer(molvane::EUILayer::Popup);
    app.StepFrames(60, kFrame);

    // Remove-ads: the notice, the ads off and its card gone at the rebuild.
    Tap(Card(tab, "removeads")->btnBuy.get());
    store->Deliver("removeads", "t-2");
    app.StepFrames(3, kFrame);
    EXPECT_EQ(NoticeText(), "Removes Ads has successfully");
    EXPECT_TRUE(ads->IsRemovedAds());
    // The remove-ads card headed the list, so the next card moving to the front shows that it is
    // gone.
    EXPECT_EQ(Cards(tab).front(), "generalpack1");
}

TEST_F(ShopTabTest, TheFreeCoinsCardPaysForAnAdWhileViewsAreLeft) {
    // Set above the daily ten before the shop opens, so the text and the profile can both be
    // checked for the lowered value.
    game.user->SetAdViewsPerDay(14);
    ShopTab* tab = OpenShop();
    ASSERT_NE(tab, nullptr);
    AdItemView* free = tab->adItemView.get();
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(game.user->AdViewsPerDay(), 10) << "lowered to the day's views";
    EXPECT_EQ(free->_txtAmountAdView->text(), "10/10");
    const int coins = game.user->Coin();
    free->OnClickFreeReward();  // further down the list
    app.StepFrames(3, kFrame);
    EXPECT_EQ(game.user->Coin(), coins + 300);
    EXPECT_EQ(free->_txtAmountAdView->text(), "9/10");
    game.ui->CloseAllInLayer(molvane::EUILayer::Popup);
    app.StepFrames(60, kFrame);
    // Set straight to zero instead of watching the nine views that remain. The next click must
    // then give the notice and no coins.
    game.user->SetAdViewsPerDay(0);
    free->OnClickFreeReward();
    EXPECT_EQ(NoticeText(), "You have claimed every free reward for today. Come back tomorrow!");
    EXPECT_EQ(game.user->Coin(), coins + 300);
}

TEST_F(ShopTabTest, TheOfferPopupsOpenByTheirIdsAndPayAsTheySell) {
    store->Ready();
    app.StepFrames(2, kFrame);
    // Remove-ads outside the shop.
    auto* removeAds = game.ui->Open<RemoveAdsPopup>(Define::UIName::REMOVE_ADS_POPUP);
    ASSERT_NE(removeAds, nullptr);
    app.StepFrames(30, kFrame);
    EXPECT_EQ(removeAds->txtPrice->text(), "US$ 9");
    screentest::UiRig::Screenshot("remove-ads-popup");
    Tap(removeAds->btnBuy.get());
    store->Fail("removeads");
    app.StepFrames(3, kFrame);
    EXPECT_EQ(NoticeText(), "Your payment was not successful.");
    EXPECT_TRUE(removeAds->gameObject()->activeInHierarchy()) << "a failure leaves it open";
    // Only the notice is closed, by its id. Closing the whole popup layer would also take away the
    // remove-ads popup, which the next tap needs.
    game.ui->Close(std::string(Define::UIName::NOTICE_POPUP));
    // The same button is used again, so a failed purchase must leave it ready for another try.
    Tap(removeAds->btnBuy.get());
    store->Deliver("removeads", "t-3");
    app.StepFrames(60, kFrame);
    EXPECT_TRUE(ads->IsRemovedAds());
    EXPECT_FALSE(removeAds->gameObject()->activeInHierarchy());
    game.ui->CloseAllInLayer(molvane::EUILayer::Popup);
    app.StepFrames(60, kFrame);

    // The limited pack: its bundle, and the welcome pack marked bought.
    auto* limited = game.ui->Open<LimitedItemPopup>(Define::UIName::LIMITED_PACK_POPUP);
    ASSERT_NE(limited, nullptr);
    // Counts the calls instead of setting a flag, so a callback run twice for one purchase would
    // fail the check below.
    int callbacks = 0;
    limited->Init([&] { ++callbacks; });
    app.StepFrames(30, kFrame);
    EXPECT_EQ(limited->rewardContainer->transform()->childCount(), 4) << "coins and three boosters";
    screentest::UiRig::Screenshot("limited-item-popup");
    const int coins = game.user->Coin();
    Tap(limited->buyButton.get());
    store->Deliver(LimitedItemPopup::PRODUCT_ID, "t-4");
    app.StepFrames(3, kFrame);
    EXPECT_EQ(game.user->Coin(), coins + 2000);
    EXPECT_EQ(callbacks, 1);
    // The manager is the one the fixture made, so this checks that a purchase in the popup reaches
    // the timed pack's record.
    EXPECT_FALSE(packs->isCanShow(NamePack::WelcomePack)) << "bought in this period";
}

TEST_F(ShopTabTest, TheTimeUpPopupsBundleCardBuysAndPaysOnce) {
    store->Ready();
    app.StepFrames(2, kFrame);
    auto* timeUp = game.ui->Open<TimeUpPopup>(Define::UIName::TIME_UP_POPUP);
    ASSERT_NE(timeUp, nullptr);
    app.StepFrames(30, kFrame);
    ASSERT_EQ(timeUp->_limitedTimeItemView->transform()->childCount(), 1);
    auto* card =
        timeUp->_limitedTimeItemView->transform()->GetChild(0)->gameObject()->GetComponent<GeneralItemView>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->id, "timeuppack");
    screentest::UiRig::Screenshot("time-up-popup");
    const int clocks = game.user->GetBoosterTypeAmount(BoosterType::ExtraTime);
    Tap(card->btnBuy.get());
    Tap(card->btnBuy.get());
    EXPECT_EQ(store->initiated.size(), 1u);
    store->Deliver("timeuppack", "t-5");
    // The same transaction is delivered twice. Only the first may pay, so the extra-time boosters
    // rise by 3 and not by 6.
    store->Deliver("timeuppack", "t-5");
    app.StepFrames(3, kFrame);
    EXPECT_EQ(game.user->GetBoosterTypeAmount(BoosterType::ExtraTime), clocks + 3);
    EXPECT_TRUE(timeUp->gameObject()->activeInHierarchy()) << "the popup stays open";
}

}  // namespace

namespace {

TEST(LimitedItemPopupTime, TheOfferEndsAtMidnightTwoDaysAhead) {
    struct Case {
        engine::DateTime now;
        double hoursLeft;
    };
    // From 10:00 there are 14 hours to the first midnight and 24 more to the second, 38 in all.
    // Exactly at midnight the full 48 remain, and at 23:30 on the last day of the year 0.5 + 24 =
    // 24.5, with the end falling in the next year.
    for (const Case c :
         {Case{engine::DateTime(2024, 6, 10, 10, 0, 0), 38}, Case{engine::DateTime(2024, 6, 10, 0, 0, 0), 48},
          Case{engine::DateTime(2024, 12, 31, 23, 30, 0), 24.5}}) {
        const engine::DateTime end = LimitedItemPopup::TargetTime(c.now);
        EXPECT_DOUBLE_EQ((end - c.now).TotalSeconds() / 3600, c.hoursLeft) << c.hoursLeft;
        EXPECT_EQ(end.TimeOfDay().TotalSeconds(), 0);
    }
}

}  // namespace
