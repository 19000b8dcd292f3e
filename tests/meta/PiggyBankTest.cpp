// The piggy bank: what a won level drops into it, when it is full or sells, when the win sequence
// shows it, and buying its content through the store.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/level/PopupManager.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/WinSpecialPopup.h"
#include "meta/piggybank/PiggyBankManager.h"
#include "meta/piggybank/PiggyBankPopup.h"
#include "meta/piggybank/PiggyBankWinPopup.h"
#include "services/iap/GameIAP.h"
#include "services/iap/IAPManager.h"
#include "tests/gameplay/ScreenSceneSupport.h"
#include "tests/services/PurchaseTestSupport.h"

namespace {

using purchasetest::FakeStore;

// In the order of the fields: the bank is full at 200, can be bought from 100, and gains 50 with
// each won level. The expected numbers in the tests below follow from these three.
constexpr PiggyBankData kRow{200, 100, 50};

// Sets up the player, the bank and the popup sequence on one object and the shop on another, with
// a fake store behind it. A purchase stays open until the test calls Deliver or Fail, which lets a
// test act while the store is still asking. Arrange then loads the state that a case starts from.
class PiggyBankTest : public screentest::ScreenScene {
protected:
    PiggyBankTest() {
        // The day stands still during a test, so "bought today" cannot lapse halfway through.
        clock->SetLocalNow(engine::DateTime(2024, 6, 10, 9, 30, 0));
        engine::DeviceClock::Set(clock);
        engine::GameObject* main = engine::GameObject::Create("Meta");
        user = main->AddComponent<UserData>();
        bank = main->AddComponent<PiggyBankManager>();
        popups = main->AddComponent<PopupManager>();
        // The row is in the table before Init runs, so the bank starts out with these numbers.
        bank->Table().SetDatas({kRow});
        bank->Init();
        product =
            purchasetest::Product(Define::IapID::PIGGYBANK, Velmora::Libs::ProductType::Consumable, 1.99f);
        // The popup shows this text as its price, not the 1.99f of the catalogue product.
        store->Offer(Define::IapID::PIGGYBANK, "US$ 1.99");
        engine::GameObject* shop = engine::GameObject::Create("GameIAP");
        shop->AddComponent<Velmora::Libs::IAPManager>()->SetStoreService(store);
        iap = shop->AddComponent<GameIAP>();
        // The catalogue takes the address of the product, which is why the product is a fixture
        // member and not a local here. Store, catalogue and effects are all set before Init.
        iap->SetCatalogue({&product});
        iap->SetEffects(&effects);
        iap->Init();
        Step();
    }
    // The device clock is shared by the whole process, so the fake must not stay behind for the
    // next test.
    ~PiggyBankTest() override { engine::DeviceClock::Reset(); }
    // A player at `stage` with `progress` coins in the bank and `bought` today.
    void Arrange(int stage, int progress, bool bought = false) {
        // The 1000 coins are the base of the later totals, such as 1150 after a bank of 150 is
        // paid out.
        user->SetData(nlohmann::json{{"stage", stage}, {"coin", 1000}}.dump());
        user->CheckNewDay();
        // Loaded after the day check, so the progress and the bought flag are the last thing
        // written before the test goes on.
        bank->SetData(nlohmann::json{{"progress", progress}, {"isPurchase", bought}}.dump());
    }
    template <class T>
    T* Shown(const char* id) const {
        // The pointer stays null when the view is not shown, and the cast also gives null for a
        // view of another type, so one null check covers both.
        molvane::BaseUIView* view = nullptr;
        ui->IsSpecificViewShown(id, view);
        return dynamic_cast<T*>(view);
    }

    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>();
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    purchasetest::RecordingEffects effects;
    IAPData product;
    UserData* user = nullptr;
    PiggyBankManager* bank = nullptr;
    PopupManager* popups = nullptr;
    GameIAP* iap = nullptr;
};

// An unlocked bank goes to min(progress + 50, 200): from 180 the sum would be 230 and is cut to
// 200. At stage 2 the win adds nothing.
TEST_F(PiggyBankTest, AWinDropsTheLevelsCoinsUpToTheMaximum) {
    struct Case {
        const char* name;
        int stage, progress, after;
    };
    const std::vector<Case> cases{
        {"locked at stage 2", 2, 0, 0},         {"open at stage 3", 3, 0, 50},
        {"one win short of full", 3, 150, 200}, {"the last win does not overfill", 3, 180, 200},
        {"full stays full", 3, 200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange(c.stage, c.progress);
        bank->UpdatePiggyBankProgress();
        EXPECT_EQ(bank->Progress(), c.after);
    }
}

// Both limits are inclusive, hence the pairs 99/100 and 199/200. The popup must agree with the
// manager in each case, and below the minimum its claim button is hidden altogether.
TEST_F(PiggyBankTest, FullAtTheMaximumAndForSaleFromTheMinimum) {
    struct Case {
        int progress;
        bool claimable, full;
    };
    for (const Case& c :
         {Case{99, false, false}, Case{100, true, false}, Case{199, true, false}, Case{200, true, true}}) {
        SCOPED_TRACE(c.progress);
        Arrange(3, c.progress);
        EXPECT_EQ(bank->IsClaimable(), c.claimable);
        EXPECT_EQ(bank->IsPiggyBankFull(), c.full);
        auto* popup = ui->Open<PiggyBankPopup>(Define::UIName::PIGGYBANK_POPUP);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->claimButton->gameObject()->activeSelf(), c.claimable);
        EXPECT_EQ(popup->piggyFull->activeSelf(), c.full);
        EXPECT_EQ(popup->piggyNormal->activeSelf(), !c.full);
        EXPECT_EQ(popup->priceText->text(), "US$ 1.99");
        // Closed before the next case, so that the next Open reads the new progress.
        ui->Close(popup, true);
        Step();
    }
}

// After a win the piggy popup comes first, if it can still fill, and the win popup follows. A bank
// that is locked, full or bought today is skipped, and the win popup is then already open after
// the fireworks.
TEST_F(PiggyBankTest, TheWinSequenceShowsTheBankOnlyWhileItCanFill) {
    struct Case {
        const char* name;
        int stage, progress;
        bool bought, shown;
        int after;
    };
    const std::vector<Case> cases{
        {"filling", 3, 100, false, true, 150},
        {"locked", 2, 0, false, false, 0},
        {"full", 5, 200, false, false, 200},
        {"bought today", 5, 0, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange(c.stage, c.progress, c.bought);
        popups->CurGameState_OnValueChanged(EGameState::Win);
        StepSeconds(2.1f);  // the fireworks
        auto* piggy = Shown<PiggyBankWinPopup>(Define::UIName::PIGGYBANK_WIN_POPUP);
        EXPECT_EQ(piggy != nullptr, c.shown);
        if (piggy) {
            // The literal numbers fit because "filling" is the one case that shows the popup: it
            // opens at 100 and counts up to 150.
            EXPECT_EQ(piggy->piggyBankProgressText->text(), "100/200");
            EXPECT_EQ(Shown<molvane::BaseUIView>(Define::UIName::WIN_SPECIAL_POPUP), nullptr)
                << "the win popup waits for the piggy bank";
            StepSeconds(2.2f);
            // By now the popup has closed itself; its text is still readable because closing a
            // view does not destroy it.
            EXPECT_EQ(piggy->piggyBankProgressText->text(), "150/200");
            EXPECT_EQ(Shown<PiggyBankWinPopup>(Define::UIName::PIGGYBANK_WIN_POPUP), nullptr);
        }
        EXPECT_EQ(bank->Progress(), c.after);
        auto* win = Shown<molvane::BaseUIView>(Define::UIName::WIN_SPECIAL_POPUP);
        ASSERT_NE(win, nullptr);
        // The win popup ends the sequence in every case and would otherwise still be open when the
        // next case begins.
        ui->Close(win, true);
        Step();
    }
}

TEST_F(PiggyBankTest, TheWinPopupsPiggyButtonOpensTheBank) {
    Arrange(4, 150);
    auto* win = ui->Open<WinSpecialPopup>(Define::UIName::WIN_SPECIAL_POPUP);
    ASSERT_NE(win, nullptr);
    // Leaves time for the popup to open before its button is tapped.
    StepSeconds(0.5f);
    TapButton(win->piggyBankButton.get());
    Step();
    auto* bankPopup = Shown<PiggyBankPopup>(Define::UIName::PIGGYBANK_POPUP);
    ASSERT_NE(bankPopup, nullptr);
    EXPECT_EQ(bankPopup->progressText->text(), "150/200");
}

// From 100 to 150 in four steps makes 12.5 each: 112.5, 125, 137.5, 150. The fraction is cut off,
// not rounded, so 137.5 reads 137.
TEST_F(PiggyBankTest, TheCounterRisesInFourEqualSteps) {
    // The steps may fall between coins: the counter shows whole coins.
    EXPECT_EQ(PiggyBankWinPopup::CounterText(112.5f, 200), "112/200");
    EXPECT_EQ(PiggyBankWinPopup::CounterText(125.0f, 200), "125/200");
    EXPECT_EQ(PiggyBankWinPopup::CounterText(137.5f, 1500), "137/1500");
}

TEST_F(PiggyBankTest, BuyingPaysTheShownCoinsOnceAndEmptiesTheBankForTheDay) {
    Arrange(4, 150);
    int announced = 0;
    auto token = PiggyBankManager::OnPurchasePiggyBank.Add([&] { ++announced; });
    auto* popup = ui->Open<PiggyBankPopup>(Define::UIName::PIGGYBANK_POPUP);
    ASSERT_NE(popup, nullptr);
    Step();
    // The click only starts the purchase. Coins, the emptied bank and the bought flag come with
    // the delivery, so the second click must not start another purchase in between.
    popup->OnClickClaimButton();
    popup->OnClickClaimButton();  // a second tap while the store asks
    ASSERT_EQ(store->initiated, std::vector<std::string>{Define::IapID::PIGGYBANK});
    store->Deliver(Define::IapID::PIGGYBANK, "T1");
    Step();
    EXPECT_EQ(user->Coin(), 1150);
    EXPECT_EQ(bank->Progress(), 0);
    EXPECT_TRUE(bank->IsPurchase());
    EXPECT_EQ(announced, 1);
    auto* reward = Shown<RewardPopup>(Define::UIName::REWARD_POPUP);
    ASSERT_NE(reward, nullptr);
    // The amount has to be taken before the bank is emptied: Progress() is already 0 here, yet the
    // popup shows 150.
    EXPECT_EQ(reward->_rewardCoin, 150);
    EXPECT_FALSE(bank->CanShowPiggyBank()) << "closed for the rest of the day";
    bank->UpdatePiggyBankProgress();
    EXPECT_EQ(bank->Progress(), 50) << "the bank itself still fills; the win sequence no longer shows it";
    PiggyBankManager::OnPurchasePiggyBank.Remove(token);
}

// A purchase paid before the game stopped comes back as a delivery with no purchase under way: the
// bank pays what it holds, once, and closes for the day, as the purchase itself would have.
TEST_F(PiggyBankTest, APurchasePaidBeforeARestartPaysTheContentOnce) {
    Arrange(4, 150);
    // Nothing was clicked, so the bank must pay out with no popup waiting for the answer. The
    // second delivery carries the same transaction id and must add neither coins nor a second
    // entry to the history.
    store->Deliver(Define::IapID::PIGGYBANK, "T1");
    store->Deliver(Define::IapID::PIGGYBANK, "T1");  // delivered again before the store heard back
    Step();
    EXPECT_EQ(user->Coin(), 1150);
    EXPECT_EQ(bank->Progress(), 0);
    EXPECT_TRUE(bank->IsPurchase());
    EXPECT_FALSE(bank->CanShowPiggyBank()) << "not sold again today";
    EXPECT_EQ(iap->GetUserPurchaseHistory(), std::vector<std::string>{Define::IapID::PIGGYBANK});
}

// Nothing is taken when the purchase starts, so a failure has nothing to give back: coins,
// progress and flag still hold the values from Arrange, and the player can try again.
TEST_F(PiggyBankTest, AFailedPurchaseLeavesTheBankAsItWas) {
    Arrange(4, 150);
    auto* popup = ui->Open<PiggyBankPopup>(Define::UIName::PIGGYBANK_POPUP);
    ASSERT_NE(popup, nullptr);
    Step();
    popup->OnClickClaimButton();
    store->Fail(Define::IapID::PIGGYBANK);
    Step();
    EXPECT_EQ(user->Coin(), 1000);
    EXPECT_EQ(bank->Progress(), 150);
    EXPECT_FALSE(bank->IsPurchase());
    EXPECT_NE(Shown<PiggyBankPopup>(Define::UIName::PIGGYBANK_POPUP), nullptr) << "the popup stays open";
}

}  // namespace

namespace {

TEST_F(PiggyBankTest, Screenshots) {
    Arrange(4, 150);
    auto* shop = ui->Open<PiggyBankPopup>(Define::UIName::PIGGYBANK_POPUP);
    ASSERT_NE(shop, nullptr);
    StepSeconds(0.5f);
    Screenshot("piggy_bank_popup");
    ui->Close(shop, true);
    Step();
    Arrange(4, 100);
    ASSERT_NE(ui->Open(Define::UIName::PIGGYBANK_WIN_POPUP), nullptr);
    // Well inside the 2.2 seconds after which the win sequence test finds this popup closed.
    StepSeconds(0.65f);
    Screenshot("piggy_bank_win_popup");
}

}  // namespace
