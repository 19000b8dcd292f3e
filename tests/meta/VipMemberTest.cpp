// The VIP membership's daily bundle: once per local calendar day of the device clock, for members.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/time/DeviceClock.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/IAPData.h"
#include "gameplay/profile/UserData.h"
#include "meta/vip/VipMemberManager.h"
#include "services/iap/GameIAP.h"

namespace {

class VipMemberTest : public testing::Test {
protected:
    VipMemberTest() {
        clock->SetLocalNow(engine::DateTime(2024, 6, 10, 9, 30, 0));
        engine::DeviceClock::Set(clock);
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
        iap->SetCatalogue({&membership});
    }
    ~VipMemberTest() override {
        VipMemberManager::ResetForTests();
        engine::DeviceClock::Reset();
    }
    void BecomeMember() { iap->SetData(R"({"iapPurchased":["vipmember1"]})"); }
    int claims = 0;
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

struct DailyCase {
    const char* name;
    std::string stored;
    bool claimable;
};

class VipMemberDaily : public VipMemberTest, public testing::WithParamInterface<DailyCase> {};

TEST_P(VipMemberDaily, TheBundleIsClaimableOnAnotherCalendarDay) {
    vip->SetData(nlohmann::json{{"lastDailyClaimDateString", GetParam().stored}}.dump());
    EXPECT_EQ(vip->CanClaimDaily(), GetParam().claimable);
}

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
    const int32_t coins = user->Coin();
    Claim();
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(user->Coin(), coins + 100);
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Strike), 2);
    EXPECT_EQ(vip->Data().lastDailyClaimDateString, "2024-06-10T09:30:00");
    EXPECT_TRUE(vip->DataChanged());

    clock->SetLocalNow(engine::DateTime(2024, 6, 10, 23, 59, 0));
    Claim();
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(vip->Data().lastDailyClaimDateString, "2024-06-10T09:30:00");

    clock->SetLocalNow(engine::DateTime(2024, 6, 11, 0, 0, 5));
    Claim();
    EXPECT_EQ(claims, 2);
    EXPECT_EQ(user->Coin(), coins + 200);
}

TEST_F(VipMemberTest, APlayerWhoDidNotBuyTheMembershipGetsNothing) {
    const int32_t coins = user->Coin();
    Claim();
    EXPECT_EQ(claims, 0);
    EXPECT_EQ(user->Coin(), coins);
    EXPECT_TRUE(vip->Data().lastDailyClaimDateString.empty());
    EXPECT_FALSE(vip->DataChanged());
}

}  // namespace
