// The VIP membership's daily bundle: once per local calendar day of the device clock, for members.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/IAPData.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/RewardPopup.h"
#include "meta/vip/VipMemberManager.h"
#include "meta/vip/VipMemberPopup.h"
#include "services/iap/GameIAP.h"
#include "services/iap/IAPManager.h"
#include "tests/meta/PopupSceneSupport.h"
#include "tests/services/PurchaseTestSupport.h"

namespace {

// Pins the clock to 10 June 2024, 09:30, and builds a profile, a purchase record and a one-product
// catalogue worth 100 coins and two Strike boosters. The manager is not handed user or iap, so a
// claim has to reach both by itself. Tests start as a non-member and call BecomeMember when they
// need the membership.
class VipMemberTest : public testing::Test {
protected:
    VipMemberTest() {
        clock->SetLocalNow(engine::DateTime(2024, 6, 10, 9, 30, 0));
        engine::DeviceClock::Set(clock);
        // The instance is fetched after the reset, so progress left by an earlier test is dropped
        // and vip refers to the instance this test works on.
        VipMemberManager::ResetForTests();
        vip = VipMemberManager::I();
        vip->SetData("");
        engine::GameObject* main = engine::GameObject::Create("Main");
        user = main->AddComponent<UserData>();
        user->SetData("");
        iap = main->AddComponent<GameIAP>();
        membership.id = Define::IapID::VIP_MEMBER;
        membership.reward.coin = 100;
        membership.reward.boosters = {{BoosterType::Strike, 2}};
        // The catalogue receives the address of a fixture member, so membership is filled in first
        // and lives as long as the test.
        iap->SetCatalogue({&membership});
    }
    ~VipMemberTest() override {
        VipMemberManager::ResetForTests();
        engine::DeviceClock::Reset();
    }
    // Loads a saved purchase list instead of going through a store. The id in the text has to
    // match Define::IapID::VIP_MEMBER, or the manager would still see a non-member.
    void BecomeMember() { iap->SetData(R"({"iapPurchased":["vipmember1"]})"); }
    int claims = 0;
    // The callback runs when a bundle is handed out, so claims counts grants and not attempts. Its
    // two rewards are the coins and the Strike boosters, the two boosters being one entry with an
    // amount of 2.
    void Claim() {
        vip->TryClaimDailyVipMemberReward([this](const std::vector<RewardData>& rewards) {
            ++claims;
            EXPECT_EQ(rewards.size(), 2u);
        });
    }

    engine::Application app;
    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>();
    IAPData membership;
    VipMemberManager* vip = nullptr;
    UserData* user = nullptr;
    GameIAP* iap = nullptr;
};

// One saved claim date and whether the bundle is claimable at the fixture's time. The name becomes
// part of the test's name, so it must be unique and hold only characters that GoogleTest accepts
// there.
struct DailyCase {
    const char* name;
    std::string stored;
    bool claimable;
};

class VipMemberDaily : public VipMemberTest, public testing::WithParamInterface<DailyCase> {};

TEST_P(VipMemberDaily, TheBundleIsClaimableOnAnotherCalendarDay) {
    // The date goes in through the save text, so reading the save is covered too. BecomeMember is
    // not called, yet true is expected in several cases: CanClaimDaily judges the date alone, and
    // membership matters in the claim itself.
    vip->SetData(nlohmann::json{{"lastDailyClaimDateString", GetParam().stored}}.dump());
    EXPECT_EQ(vip->CanClaimDaily(), GetParam().claimable);
}

// Now is 2024-06-10 09:30:00. A claim at 00:00:01 today is 9 h 29 min 59 s old and blocks, while
// one at 23:59:59 yesterday is two seconds older and does not: the calendar day decides, not the
// elapsed time. A stored date in the future is also just another day, so turning the clock back
// does not lock the bundle.
INSTANTIATE_TEST_SUITE_P(
    Cases, VipMemberDaily,
    testing::Values(DailyCase{"NeverClaimed", "", true},
                    DailyCase{"EarlierToday", "2024-06-10T00:00:01", false},
                    DailyCase{"LateYesterday", "2024-06-09T23:59:59", true},
                    DailyCase{"TomorrowAfterTheClockWentBack", "2024-06-11T08:00:00", true},
                    // A text in another form (an older culture's) does not lock the reward for ever.
                    DailyCase{"AnUnreadableTextIsClaimable", "10/06/2024 08:00", true},
                    DailyCase{"NotADateAtAll", "yesterday", true}),
    [](const testing::TestParamInfo<DailyCase>& info) { return std::string(info.param.name); });

TEST_F(VipMemberTest, AMemberGetsTheBundleOncePerDay) {
    BecomeMember();
    // The balance is read first, so the test does not depend on what an empty save starts with.
    const int32_t coins = user->Coin();
    Claim();
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(user->Coin(), coins + 100);
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Strike), 2);
    // The stamp is the device's local time without a zone, in the same form the daily cases load.
    // The changed flag tells that there is something to save.
    EXPECT_EQ(vip->Data().lastDailyClaimDateString, "2024-06-10T09:30:00");
    EXPECT_TRUE(vip->DataChanged());

    // More than 14 hours after the claim but still 10 June, so it is refused. The refused attempt
    // must also leave the stamp at 09:30.
    clock->SetLocalNow(engine::DateTime(2024, 6, 10, 23, 59, 0));
    Claim();
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(vip->Data().lastDailyClaimDateString, "2024-06-10T09:30:00");

    // Only 65 seconds after the refused attempt, but the date is now 11 June, so a second bundle
    // of 100 coins is due.
    clock->SetLocalNow(engine::DateTime(2024, 6, 11, 0, 0, 5));
    Claim();
    EXPECT_EQ(claims, 2);
    EXPECT_EQ(user->Coin(), coins + 200);
}

// No date is stamped for a non-member, so a refused attempt does not use up the day: someone who
// joins later the same day can still claim.
TEST_F(VipMemberTest, APlayerWhoDidNotBuyTheMembershipGetsNothing) {
    const int32_t coins = user->Coin();
    Claim();
    EXPECT_EQ(claims, 0);
    EXPECT_EQ(user->Coin(), coins);
    EXPECT_TRUE(vip->Data().lastDailyClaimDateString.empty());
    EXPECT_FALSE(vip->DataChanged());
}

// The bundle's contents come from the catalogue's product, so a member without it has nothing to
// receive. The date stays empty, which keeps the day's claim open until the product is listed.
TEST_F(VipMemberTest, WithoutTheProductInTheCatalogueNothingIsClaimed) {
    BecomeMember();
    iap->SetCatalogue({});
    // The capture has to exist before Claim, or the message would be missed.
    engine::LogCapture log;
    const int32_t coins = user->Coin();
    Claim();
    EXPECT_EQ(claims, 0);
    EXPECT_EQ(user->Coin(), coins);
    EXPECT_TRUE(vip->Data().lastDailyClaimDateString.empty());
    EXPECT_TRUE(log.Contains("[VipMemberManager] the product \"vipmember1\" is not in the catalogue"));
}

// The offer: a purchase through the store, the payment notice, and its confirm's first claim.
class VipMemberPopupTest : public metatest::PopupScene {
protected:
    VipMemberPopupTest() : PopupScene(engine::DateTime(2024, 6, 10, 9, 30, 0)) {
        // The manager outlives a single test, so it is reset here and again in the destructor.
        VipMemberManager::ResetForTests();
        VipMemberManager::I()->SetData("");
        engine::GameObject* main = engine::GameObject::Create("Main");
        user = main->AddComponent<UserData>();
        // A start of 10 coins tells an untouched balance (10) from one with a single bundle (110)
        // and from one with two (210).
        user->SetData(R"({"coin": 10})");
        membership = purchasetest::Product(Define::IapID::VIP_MEMBER,
                                           Velmora::Libs::ProductType::Subscription, 4.99f, 100);
        membership.reward.boosters = {{BoosterType::Strike, 2}};
        store->Offer(Define::IapID::VIP_MEMBER, "US$ 4.99");
        engine::GameObject* shop = engine::GameObject::Create("GameIAP");
        shop->AddComponent<Velmora::Libs::IAPManager>()->SetStoreService(store);
        iap = shop->AddComponent<GameIAP>();
        iap->SetCatalogue({&membership});
        iap->SetEffects(&effects);
        // Init comes after the store service, the catalogue and the effects are in place, so the
        // shop starts with everything it is given here.
        iap->Init();
        // Records the addresses instead of opening them, so the policy button can be checked
        // without a browser.
        engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
        bought = VipMemberManager::OnBought.Add([this] { ++boughtCount; });
        Step();
    }
    ~VipMemberPopupTest() override {
        // OnBought and the URL opener are static and their callbacks capture this, so both are
        // detached before the fixture goes. Otherwise a later test could call into a destroyed
        // object.
        VipMemberManager::OnBought.Remove(bought);
        engine::Application::SetUrlOpener(nullptr);
        VipMemberManager::ResetForTests();
    }
    VipMemberPopup* Open() { return PopupScene::Open<VipMemberPopup>(); }

    std::shared_ptr<purchasetest::FakeStore> store = std::make_shared<purchasetest::FakeStore>();
    purchasetest::RecordingEffects effects;
    IAPData membership;
    UserData* user = nullptr;
    GameIAP* iap = nullptr;
    std::vector<std::string> opened;
    int boughtCount = 0;
    engine::Event<>::Token bought = 0;
};

TEST_F(VipMemberPopupTest, APurchaseThenTheNoticesConfirmHandsOutTheFirstBundle) {
    VipMemberPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_txtPrice->text(), "Become a VIP member for US$ 4.99");
    TapButton(popup->_btnSubscribe.get());
    // Only one request may reach the store, so the list checked next holds the product once
    // although the button was tapped twice.
    TapButton(popup->_btnSubscribe.get());  // a second tap while the store asks
    ASSERT_EQ(store->initiated, std::vector<std::string>{Define::IapID::VIP_MEMBER});
    EXPECT_EQ(user->Coin(), 10) << "nothing before the store answered";
    // The delivery makes the player a member and raises OnBought, but hands out no coins. The 0.4
    // seconds give the offer time to close and the notice time to appear.
    store->Deliver(Define::IapID::VIP_MEMBER, "T1");
    StepSeconds(0.4f);
    EXPECT_EQ(boughtCount, 1);
    EXPECT_TRUE(VipMemberManager::IsMember());
    EXPECT_EQ(Shown<VipMemberPopup>(Define::UIName::VIP_MEMBER_POPUP), nullptr) << "the offer closed";
    auto* notice = Shown<NoticePopup>(Define::UIName::NOTICE_POPUP);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->txtNotice->text(), "Payment successful. Thank you!");
    EXPECT_EQ(user->Coin(), 10) << "the first bundle waits for the notice's confirm";

    // Confirming the notice runs the ordinary daily claim: 10 + 100 = 110 coins, and today's date
    // is stamped. That stamp is what makes the repeated claim at the end of the test pay nothing.
    TapButton(notice->confirmButton.get());
    StepSeconds(0.4f);
    EXPECT_EQ(user->Coin(), 110);
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Strike), 2);
    EXPECT_EQ(VipMemberManager::I()->Data().lastDailyClaimDateString, "2024-06-10T09:30:00");
    auto* reward = Shown<RewardPopup>(Define::UIName::REWARD_POPUP);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->Rewards().size(), 2u);

    // The home screen's daily check the same day finds nothing more to claim.
    VipMemberManager::I()->TryClaimDailyVipMemberReward(&VipMemberPopup::ShowGranted);
    EXPECT_EQ(user->Coin(), 110);
}

// Failure uses the same notice popup with another text, but its confirm must not claim. The offer
// stays open, so the player can try again.
TEST_F(VipMemberPopupTest, AFailedPurchaseSaysSoAndGrantsNothing) {
    VipMemberPopup* popup = Open();
    TapButton(popup->_btnSubscribe.get());
    store->Fail(Define::IapID::VIP_MEMBER);
    StepSeconds(0.4f);
    auto* notice = Shown<NoticePopup>(Define::UIName::NOTICE_POPUP);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->txtNotice->text(), "Your payment was not successful.");
    TapButton(notice->confirmButton.get());
    StepSeconds(0.4f);
    EXPECT_EQ(user->Coin(), 10);
    EXPECT_EQ(boughtCount, 0);
    EXPECT_NE(Shown<VipMemberPopup>(Define::UIName::VIP_MEMBER_POPUP), nullptr) << "the offer stays";
}

// Compares with the popup's own constant, so the test checks the wiring of the button and not the
// address itself.
TEST_F(VipMemberPopupTest, ThePolicyButtonOpensThePrivacyPage) {
    VipMemberPopup* popup = Open();
    TapButton(popup->_btnPolicy.get());
    EXPECT_EQ(opened, std::vector<std::string>{VipMemberPopup::PRIVACY_POLICY_URL});
}

TEST_F(VipMemberPopupTest, Screenshot) {
    ASSERT_NE(Open(), nullptr);
    // Lets the popup's opening run on before the picture is taken.
    StepSeconds(0.3f);
    Screenshot("vip_member_popup");
}

}  // namespace
