// Rewards: each kind granted to its owner, a product's bundle as rewards, and the reward text form.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/ports/HomePorts.h"
#include "gameplay/profile/UserData.h"
#include "tests/gameplay/LevelFlowFakes.h"

namespace {

// Grants rewards through Utilities and checks where each one lands. The fixture builds a scene
// with real UserData and ItemManager components, while fakes record the shelf, theme, jigsaw and
// analytics calls, so a test makes one grant and then reads both sides. The remaining tests need
// only an Application: they inspect RewardData itself, or flatten the lists made by the bundle
// converter and the text parser with Describe and compare them as strings.
class RewardGrantingTest : public testing::Test {
protected:
    RewardGrantingTest() {
        engine::GameObject* main = engine::GameObject::Create("Main");
        user = main->AddComponent<UserData>();
        user->SetData(R"({"displayName":"Ana"})");
        items = main->AddComponent<ItemManager>();
        items->SetData("");
        // Shelf unlocks go through this port, so the fake must be wired before the first grant.
        WirePort<IShelfManager>(&fakes.shelves);
    }

    // Declared first, so the application exists before the constructor body creates its objects
    // and is destroyed after the other members.
    engine::Application app;
    flowtest::WiredFakes fakes;
    UserData* user = nullptr;
    ItemManager* items = nullptr;
};

TEST_F(RewardGrantingTest, EveryKindGoesToItsOwnerAndOnlyCoinsReportTheSource) {
    RewardData skin(RewardType::Skin, std::string("3"), false);
    // The string is the theme id and the 3 is the piece number, not an amount, which gives "piece
    // 2/3" below.
    RewardData piece(RewardType::JigsawPieces, std::string("2"), 3);
    Utilities::UpdateRewardToUserData(
        {RewardData(RewardType::Currency, CurrencyType::Coin, 100),
         RewardData(RewardType::Booster, BoosterType::Freeze, 2, false), RewardData(RewardType::Shelf, 4),
         RewardData(RewardType::Background, 6), skin, piece},
        "collection");
    EXPECT_EQ(user->Coin(), 100);
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Freeze), 2);
    EXPECT_EQ(fakes.shelves.unlocked, (std::vector<std::string>{"4"}));
    EXPECT_EQ(fakes.meta.calls, (std::vector<std::string>{"theme 6", "piece 2/3"}));
    EXPECT_TRUE(items->IsSkinUnlocked("3"));
    const auto earned = fakes.analytics.Named("earn_virtual_currency");
    // Six rewards were granted but one event is expected, from the coins. The assertion also stops
    // the test before earned[0] is read from an empty list.
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0]["source"], "collection");
}

TEST_F(RewardGrantingTest, ACurrencyRewardIsGrantedAsCoinsWhateverItsCurrency) {
    Utilities::UpdateRewardToUserData(RewardData(RewardType::Currency, CurrencyType::Star, 7), "daily_bonus");
    EXPECT_EQ(user->Coin(), 7);
    EXPECT_EQ(user->Star(), 0);
}

TEST_F(RewardGrantingTest, OwnedThingsAreNotGrantedTwiceAndTheirAmountIsIgnored) {
    RewardData shelf(RewardType::Shelf, 2);
    // Set after construction to show that a shelf with amount 5 still unlocks once.
    shelf.amount = 5;
    int unlocks = 0;
    // The event is static and the handler captures a local by reference, so it has to be removed
    // before the test returns.
    const auto t = ItemManager::OnNewSkinUnlocked.Add([&] { ++unlocks; });
    RewardData skin(RewardType::Skin, std::string("1"), false);
    skin.amount = 4;
    // The skin is listed twice with amount 4, yet one unlock event and one owned id are expected.
    Utilities::UpdateRewardToUserData({shelf, skin, skin}, "shop");
    EXPECT_EQ(fakes.shelves.unlocked, (std::vector<std::string>{"2"}));
    EXPECT_EQ(items->GetUserUnlockedSkins(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(unlocks, 1);
    ItemManager::OnNewSkinUnlocked.Remove(t);
}

TEST(RewardDataTest, DetailNamesTheBoosterOrTheCurrency) {
    engine::Application app;
    EXPECT_EQ(RewardData(RewardType::Booster, BoosterType::StarAdder, 1, false).DetailType(), "StarAdder");
    // A skin has neither booster nor currency, so the detail falls back to "Coin".
    EXPECT_EQ(RewardData(RewardType::Skin, std::string("3"), false).DetailType(), "Coin");
    EXPECT_EQ(RewardData(RewardType::Currency, CurrencyType::Star, 1).DetailType(), "Star");
    const RewardData shelf(RewardType::Shelf, 9);
    EXPECT_EQ(shelf.idShelf, 9);
    EXPECT_EQ(shelf.amount, 1);
    EXPECT_EQ(RewardData(RewardType::Background, 9).idBackground, 9);
    EXPECT_EQ(RewardData(RewardType::Skin, 9).idShelf, 0) << "the id form sets only shelves and backgrounds";
}

// Each reward as "Kind:detail:amount".
std::vector<std::string> Describe(const std::vector<RewardData>& rewards) {
    std::vector<std::string> out;
    for (const RewardData& r : rewards) {
        std::string detail;
        switch (r.rewardType) {
            case RewardType::Skin:
                // A missing id prints as empty text, so a mismatch shows up in the comparison.
                detail = r.idSkin.value_or("");
                break;
            case RewardType::Shelf:
                detail = std::to_string(r.idShelf);
                break;
            case RewardType::Background:
                detail = std::to_string(r.idBackground);
                break;
            case RewardType::JigsawPieces:
                detail = r.idTheme.value_or("") + "/" + std::to_string(r.idPieceNumber);
                break;
            default:
                detail = r.DetailType();
        }
        // The name lookup is dereferenced unchecked, so the kind must be a named enum value.
        out.push_back(std::string(*molvane::EnumName(r.rewardType)) + ":" + detail + ":" +
                      std::to_string(r.amount));
    }
    return out;
}

TEST(RewardDataTest, AProductBundleBecomesCoinsBoostersSkinsBackgroundsAndShelvesInThatOrder) {
    engine::Application app;
    IAPData product;
    // Filled in the reverse of the expected order, so the result proves that the converter sets
    // the order.
    product.reward.shelfs = {5};
    product.reward.backgrounds = {2};
    product.reward.skins = {11};
    product.reward.boosters = {{BoosterType::Refresh, 1}, {BoosterType::Freeze, 0}};
    product.reward.coin = 500;
    // A booster with amount 0 keeps its entry, whereas zero coins produce none, as the next check
    // shows.
    EXPECT_EQ(Describe(Utilities::convertIAPRewardToRewardData(&product)),
              (std::vector<std::string>{"Currency:Coin:500", "Booster:Refresh:1", "Booster:Freeze:0",
                                        "Skin:11:1", "Background:2:1", "Shelf:5:1"}));
    product.reward.coin = 0;
    EXPECT_EQ(Describe(Utilities::convertIAPRewardToRewardData(&product)).front(), "Booster:Refresh:1");
    EXPECT_TRUE(Utilities::convertIAPRewardToRewardData(nullptr).empty());
}

struct TextCase {
    const char* text;
    // The expected rewards in the form Describe gives, empty when the text yields none.
    std::vector<std::string> rewards;
};

class RewardTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(RewardTextTest, ReadsTheRewardTextForm) {
    engine::Application app;
    engine::LogCapture log;
    EXPECT_EQ(Describe(Utilities::ParseStringToListRewardData(GetParam().text)), GetParam().rewards);
}

// Some bad entries are skipped alone: after "Currency-Gems-100" or "9-x" the next booster is still
// read. Others end the reading but keep what came before:
// "Booster-Freeze-2;Chest-1;Currency-Coin-5" leaves just the booster, and the amount "two" also
// loses the coin after it. A kind may be given as a number, so "1-Coin-40" reads as 40 coins, and
// names are case-sensitive. Kinds written without an amount get 1, as in "Skin-7".
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardTextTest,
    testing::Values(TextCase{"Currency-Coin-100;Booster-Freeze-2", {"Currency:Coin:100", "Booster:Freeze:2"}},
                    TextCase{"Currency-Gems-100;Booster-Freeze-2", {"Booster:Freeze:2"}},
                    TextCase{"Chest-1;Booster-Freeze-2", {}}, TextCase{"", {}},
                    TextCase{"Booster-Freeze-2;Chest-1;Currency-Coin-5", {"Booster:Freeze:2"}},
                    TextCase{"Skin-7;Shelf-3;Background-4;JigsawPieces-2-3",
                             {"Skin:7:1", "Shelf:3:1", "Background:4:1", "JigsawPieces:2/3:1"}},
                    TextCase{"1-Coin-40;9-x;Booster-Key-1", {"Currency:Coin:40", "Booster:Key:1"}},
                    TextCase{"booster-Freeze-2", {}}, TextCase{"Booster-Freeze-two;Currency-Coin-1", {}}));

}  // namespace
