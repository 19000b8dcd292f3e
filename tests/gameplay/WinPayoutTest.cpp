// The payout of a won level when the player claims it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/level/PointManager.h"
#include "gameplay/level/WinPopupManager.h"
#include "gameplay/profile/UserData.h"
#include "tests/gameplay/LevelFlowFakes.h"

namespace {

// Claims a won level through WinPopupManager and checks where each part of the payout lands: coins
// and stars on the profile, the coin amount in the callback, the streak and spin calls on the meta
// fake, and two analytics events. Each table row holds the inputs and the expected gains. The
// points come from PointManager and the doubling flag from BoosterManager, so both must be set
// before the claim. PointManager is reset in each setup because its points would otherwise reach
// the next test.
struct PayoutCase {
    const char* name;
    int32_t multiplier;
    int32_t points;
    bool starAdder;
    // Gains, not totals. Coins are 50 times the multiplier; stars are the points, doubled by the
    // star adder and untouched by the multiplier: 12 points at 3 with the adder give 150 coins and
    // 24 stars.
    int32_t coins;
    int32_t stars;
    const char* source;
    std::vector<std::string> calls;  // of the win streak and the spin wheel
};

class WinPayoutTest : public testing::TestWithParam<PayoutCase> {
protected:
    WinPayoutTest() {
        engine::GameObject* main = engine::GameObject::Create("Main");
        user = main->AddComponent<UserData>();
        // Both balances start above zero, so a payout that overwrote them instead of adding would
        // fail.
        user->SetData(R"({"displayName":"Ana","coin":10,"star":100})");
        boosters = main->AddComponent<BoosterManager>();
        PointManager::ResetForTests();
    }
    engine::Application app;
    flowtest::WiredFakes fakes;
    UserData* user = nullptr;
    BoosterManager* boosters = nullptr;
};

TEST_P(WinPayoutTest, PaysCoinsStarsStreakPointsAndOneSpinPoint) {
    const PayoutCase& c = GetParam();
    PointManager::I()->AddPoint(c.points);
    boosters->SetIsUsingStarAdder(c.starAdder);
    std::vector<int32_t> calledBack;
    WinPopupManager::I()->ClaimReward(c.multiplier, [&](int32_t coins) { calledBack.push_back(coins); });
    EXPECT_EQ(user->Coin(), 10 + c.coins);
    EXPECT_EQ(user->Star(), 100 + c.stars);
    // Comparing the whole list catches a missing callback as well as a second one.
    EXPECT_EQ(calledBack, (std::vector<int32_t>{c.coins}));
    EXPECT_EQ(fakes.meta.calls, c.calls);
    EXPECT_FALSE(boosters->IsUsingStarAdder()) << "the flag is cleared by the payout";
    const auto earned = fakes.analytics.Named("earn_virtual_currency");
    ASSERT_EQ(earned.size(), 2u);
    // The comparison is on the dumped text, so the order of the fields counts too.
    EXPECT_EQ(earned[0].dump(), std::string(R"({"virtual_currency_name":"Coin","value":)") +
                                    std::to_string(c.coins) + R"(,"source":")" + c.source + R"("})");
    EXPECT_EQ(earned[1].dump(), std::string(R"({"virtual_currency_name":"Star","value":)") +
                                    std::to_string(c.stars) + R"(,"source":")" + c.source + R"("})");
}

// Without points the streak gets no call, yet the spin point is paid and the star event is still
// sent, with value 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinPayoutTest,
    testing::Values(
        PayoutCase{"PlainClaim", 1, 7, false, 50, 7, "win_claim_normal", {"streak+7", "spin+1"}},
        PayoutCase{"AdClaimWithStarAdder", 3, 12, true, 150, 24, "win_claim_ads", {"streak+24", "spin+1"}},
        PayoutCase{
            "PlainClaimWithStarAdder", 1, 5, true, 50, 10, "win_claim_normal", {"streak+10", "spin+1"}},
        PayoutCase{"NoPoints", 2, 0, false, 100, 0, "win_claim_ads", {"spin+1"}},
        PayoutCase{"NoPointsWithStarAdder", 1, 0, true, 50, 0, "win_claim_normal", {"spin+1"}}),
    [](const testing::TestParamInfo<PayoutCase>& info) { return info.param.name; });

TEST(WinPayoutTwiceTest, ASecondClaimPaysSingleStars) {
    engine::Application app;
    flowtest::WiredFakes fakes;
    engine::GameObject* main = engine::GameObject::Create("Main");
    UserData* user = main->AddComponent<UserData>();
    user->SetData(R"({"displayName":"Ana"})");
    main->AddComponent<BoosterManager>()->SetIsUsingStarAdder(true);
    PointManager::ResetForTests();
    PointManager::I()->AddPoint(4);
    WinPopupManager::I()->ClaimReward(1, {});
    WinPopupManager::I()->ClaimReward(1, {});
    // The first claim clears the flag but leaves the points: 4 doubled is 8, then a plain 4, 12 in
    // all.
    EXPECT_EQ(user->Star(), 8 + 4);
}

}  // namespace
