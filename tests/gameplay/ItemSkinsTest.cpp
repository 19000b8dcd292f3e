// The player's item skins: unlock, buy, apply and take off, and their saved record.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/profile/UserData.h"
#include "tests/gameplay/GameSceneSupport.h"
#include "tests/gameplay/LevelFlowFakes.h"

namespace {

// Puts a player profile and an item manager on one object, with a price table of two skins and an
// empty skin record, and counts the two events the manager raises.
class ItemSkinsTest : public testing::Test {
protected:
    ItemSkinsTest() {
        engine::GameObject* main = engine::GameObject::Create("Main");
        user = main->AddComponent<UserData>();
        user->SetData(R"({"displayName":"Ana"})");
        items = main->AddComponent<ItemManager>();
        // Skin 3 has a fractional price so that the buying cases show how it is turned into whole
        // coins. Init must follow SetDatas, because it sets up the lookup by id.
        items->SkinConfig().SetDatas({{"3", 99.5f, "Skins/skin_03", ""}, {"5", 500, "Skins/skin_05", ""}});
        items->SkinConfig().Init();
        items->SetData("");
        // Loading an empty record raises the changed flag; it is lowered here so that a test sees
        // only the changes it makes itself.
        items->SetDataChanged(false);
        selected = ItemManager::OnSelectedSkinChanged.Add([this] { ++selectedEvents; });
        unlocked = ItemManager::OnNewSkinUnlocked.Add([this] { ++unlockEvents; });
    }
    // The events are static and outlive the fixture. A handler left in them would still hold this
    // fixture's pointer when a later test raises the event.
    ~ItemSkinsTest() override {
        ItemManager::OnSelectedSkinChanged.Remove(selected);
        ItemManager::OnNewSkinUnlocked.Remove(unlocked);
    }
    void GiveCoins(int32_t coins) { user->AddCoin(coins, "test"); }

    // Members are built in this order and destroyed in reverse, so the application exists before
    // the constructor body creates objects and goes last.
    engine::Application app;
    flowtest::WiredFakes fakes;
    UserData* user = nullptr;
    ItemManager* items = nullptr;
    int selectedEvents = 0;
    int unlockEvents = 0;
    engine::Event<>::Token selected = 0, unlocked = 0;
};

TEST_F(ItemSkinsTest, ANewPlayerHasAnEmptyRecordThatIsWrittenAtTheNextSave) {
    items->SetData("");
    EXPECT_TRUE(items->DataChanged());
    EXPECT_EQ(items->GetData().dump(), R"({"selectedSkins":{},"unlockedSkins":[]})");
    EXPECT_EQ(items->GetDefaultData(), R"({"selectedSkins":{},"unlockedSkins":[]})");
}

TEST_F(ItemSkinsTest, UnlockingTwiceKeepsOneEntryAndAnnouncesOnce) {
    items->UnlockSkin("5");
    items->UnlockSkin("5");
    EXPECT_EQ(items->GetUserUnlockedSkins(), (std::vector<std::string>{"5"}));
    EXPECT_EQ(unlockEvents, 1);
    EXPECT_TRUE(items->IsHaveNewSkin);
    EXPECT_TRUE(items->DataChanged());
}

struct BuyCase {
    int32_t coins;
    const char* skin;
    bool bought;
    int32_t after;
};

class BuySkinTest : public ItemSkinsTest, public testing::WithParamInterface<BuyCase> {};

TEST_P(BuySkinTest, PaysTheWholeCoinsOfThePriceOnlyWhenThePlayerHasThem) {
    const BuyCase& c = GetParam();
    GiveCoins(c.coins);
    // Asked before buying, while the skin is still locked: the check and the purchase must agree,
    // and the balance below shows that only the purchase takes coins.
    EXPECT_EQ(items->CanUnlockSkin(c.skin), c.bought);
    EXPECT_EQ(items->BuySkin(c.skin), c.bought);
    EXPECT_EQ(user->Coin(), c.after);
    EXPECT_EQ(items->IsSkinUnlocked(c.skin), c.bought);
    const auto spent = fakes.analytics.Named("spend_virtual_currency");
    if (c.bought) {
        ASSERT_EQ(spent.size(), 1u);
        EXPECT_EQ(spent[0]["item_name"], std::string("Buy_Skin_") + c.skin);
    } else {
        EXPECT_TRUE(spent.empty());
    }
}

// Skin 3 costs 99.5: 100 coins are enough and 99 are taken, leaving 1, while 99 coins fall short.
// Exactly 500 is enough for skin 5. Skin 8 is not in the table and cannot be bought at any
// balance.
INSTANTIATE_TEST_SUITE_P(Cases, BuySkinTest,
                         testing::Values(BuyCase{100, "3", true, 1}, BuyCase{99, "3", false, 99},
                                         BuyCase{500, "5", true, 0}, BuyCase{1000, "8", false, 1000}));

TEST_F(ItemSkinsTest, ABoughtSkinIsNotSoldAgain) {
    GiveCoins(1000);
    ASSERT_TRUE(items->BuySkin("5"));
    // The 500 coins left would pay for it again, so the refusal comes from the skin being unlocked
    // already.
    EXPECT_FALSE(items->BuySkin("5"));
    EXPECT_EQ(user->Coin(), 500);
}

TEST_F(ItemSkinsTest, ApplyingMovesASkinAndChoosingTheWornOneTakesItOff) {
    // The skin comes first, then the item. Skin 3 was not unlocked here: UseItemSkin does not ask
    // for that, so callers must check it themselves.
    items->UseItemSkin("3", "12");
    EXPECT_EQ(items->GetSkinCurUsingItem("3"), "12");
    items->UseItemSkin("5", "12");  // the item wore 3: it comes off, 5 goes on
    EXPECT_EQ(items->GetSkinCurUsingItem("3"), "");
    EXPECT_EQ(items->IsItemAlreadyUseSkin("12"), (std::pair<bool, std::string>{true, "5"}));
    items->UseItemSkin("5", "7");  // 5 moves to item 7
    EXPECT_EQ(items->IsItemAlreadyUseSkin("12"), (std::pair<bool, std::string>{false, ""}));
    EXPECT_EQ(items->GetSkinCurUsingItem("5"), "7");
    items->UseItemSkin("5", "7");  // chosen again: off
    EXPECT_EQ(items->IsItemAlreadyUseSkin("7"), (std::pair<bool, std::string>{false, ""}));
    EXPECT_EQ(items->GetData().dump(), R"({"selectedSkins":{},"unlockedSkins":[]})");
    // Four choices raise five events, so a listener may be called more than once for a single
    // choice.
    EXPECT_EQ(selectedEvents, 5);
}

TEST_F(ItemSkinsTest, TheRecordWrittenAndLoadedGivesTheSameSelectionAndOrder) {
    items->UnlockSkin("5");
    items->UnlockSkin("3");
    items->UseItemSkin("3", "12");
    const std::string text = items->GetData().dump();
    // Unlocked skins keep the order in which they were unlocked, 5 before 3; they are not sorted.
    EXPECT_EQ(text, R"({"selectedSkins":{"3":"12"},"unlockedSkins":["5","3"]})");
    EXPECT_EQ(items->ExportData(), text);
    // The record is emptied first, so that the match below can come only from loading the text and
    // not from what was there before.
    items->SetData(R"({"selectedSkins":{},"unlockedSkins":[]})");
    items->SetData(text);
    EXPECT_EQ(items->GetData().dump(), text);
    items->SetDataChanged(false);
    // An import replaces the record and does not merge into it: the selection absent from this
    // text ends up empty, and skins 5 and 3 are gone.
    items->ImportData(R"({"unlockedSkins":["9"]})");
    EXPECT_EQ(items->GetData().dump(), R"({"selectedSkins":{},"unlockedSkins":["9"]})");
    EXPECT_FALSE(items->DataChanged()) << "a cloud import is not a local change";
}

TEST(ItemSkinTableTest, TheShippedSkinTablesLoadAndALaterRowWins) {
    boardtest::ShippedGameData data;
    engine::Application app;
    ItemSkinConfigSO skins;
    ASSERT_TRUE(skins.Load(ItemSkinConfigSO::PATH));
    ASSERT_FALSE(skins.Datas().empty());
    for (const auto& row : skins.Datas()) EXPECT_GT(row.buyPrice, 0) << row.id;
    CollectionItemSkinConfigSO collections;
    ASSERT_TRUE(collections.Load(CollectionItemSkinConfigSO::PATH));
    skins.Init();
    for (const auto& page : collections.Datas())
        for (const auto& skin : page.skins) EXPECT_NE(skins.GetItemSkinData(skin), nullptr) << skin;

    ItemSkinConfigSO table;
    table.SetDatas({{"4", 10, "a", ""}, {"4", 20, "b", ""}});
    // Without Init a repeated id gives its first row, with price 10; after Init it gives the last,
    // with price 20.
    EXPECT_EQ(table.GetItemSkinData("4")->buyPrice, 10) << "before Init the first row";
    table.Init();
    EXPECT_EQ(table.GetItemSkinData("4")->buyPrice, 20);
    EXPECT_EQ(table.GetItemSkinData("6"), nullptr);
}

}  // namespace

namespace {

TEST_F(ItemSkinsTest, ASelectedSkinThatTheTableNoLongerHasIsDroppedAndItsItemShowsItsOwnPicture) {
    boardtest::ShippedGameData data;
    items->SetData(R"({"selectedSkins":{"3":"12","77":"4"},"unlockedSkins":["3","77"]})");
    // Lowered so that the raised flag checked below can come only from Init dropping skin 77.
    items->SetDataChanged(false);
    engine::LogCapture log;
    items->Init();
    EXPECT_TRUE(log.Contains("Skin 77 is not in the skin table"));
    // Only the selection is cleaned up: 77 stays among the unlocked skins, and the sound pair of
    // skin 3 and item 12 is untouched.
    EXPECT_EQ(items->GetData().dump(), R"({"selectedSkins":{"3":"12"},"unlockedSkins":["3","77"]})");
    EXPECT_TRUE(items->DataChanged());
    EXPECT_FALSE(items->IsItemAlreadyUseSkin("4").first);
    EXPECT_EQ(items->IsItemAlreadyUseSkin("12").second, "3");
}

}  // namespace
