// The collection, win-streak, shelf-skin, theme and red-dot rules on small tables of their own.

#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/profile/UserData.h"
#include "meta/collection/CollectionItemSetsManager.h"
#include "meta/reddot/RedDotListener.h"
#include "meta/reddot/RedDotManager.h"
#include "meta/shelf/ShelfManager.h"
#include "meta/theme/ThemeManager.h"
#include "meta/winstreak/WinStreakManager.h"

namespace {

// These tests check the rules for collections, win streaks, shelves, themes and red dots against
// small tables written in the tests. The fixture puts the managers on one "Meta" object beside a
// profile with 1000 coins. A test loads rows as JSON text through a manager's Config, calls Init
// to check them and settle the saved record against them, then acts and reads the outcome from
// getters, exported data and the changed flag. Where a test sets a saved record before Init, that
// order matters, since Init is what repairs it. Events and red-dot flags are static, so handlers
// are removed and flags cleared by hand.
class MetaRecordsTest : public testing::Test {
protected:
    MetaRecordsTest() {
        main = engine::GameObject::Create("Meta");
        user = main->AddComponent<UserData>();
        user->SetData(R"({"displayName":"Ana","coin":1000})");
        items = main->AddComponent<ItemManager>();
        collection = main->AddComponent<CollectionItemSetsManager>();
        streak = main->AddComponent<WinStreakManager>();
        shelves = main->AddComponent<ShelfManager>();
        themes = main->AddComponent<ThemeManager>();
    }
    ~MetaRecordsTest() override { RedDotManager::Clear(); }

    // Items "1" (3 matches), "2" (2) and "3" (1); set "A" holds 1 and 2, set "B" holds 3.
    void LoadCollections() {
        // A failed ASSERT leaves this helper but not the test that called it, so the test would go
        // on with the tables half loaded.
        ASSERT_TRUE(items->MatchConfig().LoadFromText(R"([
            {"id": "1", "matchTime": 3, "rewardDataString": "Currency-Coin-40"},
            {"id": "2", "matchTime": 2, "rewardDataString": "Booster-Freeze-1"},
            {"id": "3", "matchTime": 1, "rewardDataString": "Currency-Coin-10"}])",
                                                      "items"));
        // The item table is ready before the collection starts, because a set is dropped when it
        // names an item that the item table lacks.
        items->MatchConfig().Init();
        ASSERT_TRUE(collection->Config().LoadFromText(R"([
            {"id": "A", "itemSetString": "1;2", "rewardDataString": "Currency-Coin-200"},
            {"id": "B", "itemSetString": "3", "rewardDataString": "Currency-Coin-100"}])",
                                                      "sets"));
        collection->Init();
    }

    // Milestones needing `points` each, the first paying 2 Freeze, the others 50 coins and 1 Freeze.
    void LoadMilestones(const std::vector<int>& points) {
        // For {8, 12} this gives two rows: 8 points for 2 Freeze, and 12 points for 50 coins and 1
        // Freeze. Freeze is in both, so receiving them together has something to merge.
        std::string text = "[";
        for (size_t i = 0; i < points.size(); ++i)
            text += std::string(i ? "," : "") + R"({"pointRequire": )" + std::to_string(points[i]) +
                    R"(, "rewardString": ")" +
                    (i == 0 ? "Booster-Freeze-2" : "Currency-Coin-50;Booster-Freeze-1") + "\"}";
        ASSERT_TRUE(streak->Config().LoadFromText(text + "]", "milestones"));
        streak->Init();
    }

    // As a member, the application is built before the constructor's body runs, so it already
    // exists when the "Meta" object is created, and it is still there when the destructor's body
    // runs.
    engine::Application app;
    engine::GameObject* main = nullptr;
    UserData* user = nullptr;
    ItemManager* items = nullptr;
    CollectionItemSetsManager* collection = nullptr;
    WinStreakManager* streak = nullptr;
    ShelfManager* shelves = nullptr;
    ThemeManager* themes = nullptr;
};

TEST_F(MetaRecordsTest, ItemStatusesChestsAndTheRedDotFollowTheCounts) {
    LoadCollections();
    EXPECT_EQ(collection->FirstItemDataReady(), nullptr);
    // The second argument is added to the item's count and the last one says whether this is a
    // claim. Item 2 needs 2 matches, so it now has enough but is still unclaimed, which is what
    // lights the red dot.
    collection->ModifyCollectionProgress("2", 2, false);
    EXPECT_EQ(collection->ItemMatchStatus("2"), CollectionItemMatchStatus::Enough);
    EXPECT_EQ(collection->ItemMatchStatus("1"), CollectionItemMatchStatus::NotEnough);
    EXPECT_TRUE(collection->IsHaveReddotCollection());
    ASSERT_NE(collection->FirstItemDataReady(), nullptr);
    EXPECT_EQ(collection->FirstItemDataReady()->id, "2");
    // Item 2 already counts towards set A before its reward is claimed, while the chest stays shut
    // because item 1 has no matches yet.
    EXPECT_EQ(collection->GetCollectionProgress("A"), 1);
    EXPECT_FALSE(collection->IsCollectionChestClaimable("A"));

    // Adding 0 marks the item claimed and leaves its count at 2. The later call adds 4, which
    // makes the 6 checked below.
    collection->ModifyCollectionProgress("2", 0, true);  // the claim
    collection->ModifyCollectionProgress("1", 3, false);
    collection->ModifyCollectionProgress("1", 0, true);
    collection->ModifyCollectionProgress("2", 4, true);  // counts go on after the claim
    EXPECT_EQ(collection->ItemMatchStatus("2"), CollectionItemMatchStatus::Claimed);
    EXPECT_EQ(collection->GetItemMatchProgressData("2").matchTime, 6);
    // Both items of set A are claimed now, which opens its chest.
    EXPECT_TRUE(collection->IsCollectionChestClaimable("A"));
    EXPECT_FALSE(collection->IsHaveReddotCollection()) << "a claimable chest alone lights no red dot";
    // Asked about one set, the red dot does count a claimable chest, unlike the check over the
    // whole collection.
    EXPECT_TRUE(collection->isHaveReddotCollectionItem("A"));
    // A claimed chest is recorded in the player's profile, not in the collection's own record, yet
    // the collection reads it from there.
    user->AddToClaimedCollectionList("A");
    EXPECT_TRUE(collection->IsCollectionChestClaimed("A"));
    EXPECT_FALSE(collection->IsCollectionChestClaimable("A"));
    EXPECT_EQ(collection->CollectionItemMatchReward("1").at(0).amount, 40);
}

TEST_F(MetaRecordsTest, QueriesLeaveTheRecordAsItIsAndHandOutCopies) {
    LoadCollections();
    collection->ModifyCollectionProgress("1", 1, false);
    // The flag is cleared after the setup, so if it is set at the end, one of the queries did it.
    collection->SetDataChanged(false);
    const std::string before = collection->ExportData();
    ItemMatchProgress held = collection->GetItemMatchProgressData("1");
    // No table row or record has the id "99". The answer must be an empty record, with no entry
    // added for it.
    const ItemMatchProgress unseen = collection->GetItemMatchProgressData("99");
    (void)collection->ItemMatchStatus("3");
    (void)collection->GetAllItemMatchData();
    (void)collection->FirstItemDataReady();
    (void)collection->IsCollectionChestClaimable("B");
    EXPECT_EQ(unseen.matchTime, 0);
    EXPECT_FALSE(unseen.isClaimed);
    EXPECT_EQ(collection->ExportData(), before);
    EXPECT_FALSE(collection->DataChanged());

    // A cloud import replaces the record: what a caller held is its own copy.
    collection->ImportData(collection->GetDefaultData());
    EXPECT_EQ(held.matchTime, 1);
    EXPECT_EQ(collection->ExportData(), R"({"collectionProgressDic":{}})");

    // The same rule holds for themes: looking up the pieces of an unknown theme must neither
    // create an entry nor ask for a save.
    themes->SetDataChanged(false);
    const std::string themesBefore = themes->ExportData();
    EXPECT_TRUE(themes->GetCollectedPieces("7").empty());
    EXPECT_FALSE(themes->IsPieceUnlocked("7", 1));
    EXPECT_EQ(themes->ExportData(), themesBefore) << "asking for a theme's pieces adds no entry";
    EXPECT_FALSE(themes->DataChanged());
}

// One streak: the table, the points and milestone index before receiving, and what must be left
// after. Indexes count from 0, so index 1 is the second milestone.
struct StreakCase {
    const char* name;
    std::vector<int> milestones;
    int points;
    int index;
    bool received;
    // The merged list as "kind-detail-amount".
    std::vector<std::string> merged;
    int pointsAfter;
    int indexAfter;
};

// Turns rewards into text such as "Currency-Coin-50", so that a failed comparison prints readable
// lists. A type without a name becomes "?".
std::vector<std::string> Describe(const std::vector<RewardData>& rewards) {
    std::vector<std::string> out;
    for (const RewardData& r : rewards)
        out.push_back(std::string(molvane::EnumName(r.rewardType).value_or("?")) + "-" + r.DetailType() +
                      "-" + std::to_string(r.amount));
    return out;
}

// Each case runs as a test of its own with a new fixture, so neither coins nor streak carry over
// from one case to another.
class WinStreakCaseTest : public MetaRecordsTest, public testing::WithParamInterface<StreakCase> {};

TEST_P(WinStreakCaseTest, ReceivesEveryReachedMilestoneMerged) {
    const StreakCase& c = GetParam();
    // The table is loaded before the points and index are set, because Init sends an index beyond
    // the table back to 0.
    LoadMilestones(c.milestones);
    streak->SetCurrentWinStreakPoint(c.points);
    streak->SetCurrentWinStreakReward(c.index);
    const int coins = user->Coin();
    std::vector<RewardData> list;
    EXPECT_EQ(streak->TryReceiveWinTreakReward(list), c.received);
    EXPECT_EQ(Describe(list), c.merged);
    EXPECT_EQ(streak->CurrentWinStreakPoint(), c.pointsAfter);
    EXPECT_EQ(streak->CurrentWinStreakReward(), c.indexAfter);
    // The coins expected in the profile are added up from the case's own list: "Currency-Coin-" is
    // 14 characters long, so the amount starts at position 14. Other rewards are left out of the
    // sum.
    int paid = 0;
    for (const std::string& r : c.merged)
        if (r.rfind("Currency-Coin-", 0) == 0) paid += std::stoi(r.substr(14));
    EXPECT_EQ(user->Coin(), coins + paid);
    // The table's own amounts are untouched by the merge.
    EXPECT_EQ(Describe(streak->GetMilestoneRewardsByIndex(0)),
              (std::vector<std::string>{"Booster-Freeze-2"}));
}

// The first milestone's 2 Freeze and the second's 1 merge into 3, listed before the coins because
// Freeze came first. 10 points are enough for a milestone of 10, while 9 change nothing. In the
// last case 27 points pay the final milestone of 20, and the 7 left over are dropped as the streak
// wraps. The case names become test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinStreakCaseTest,
    testing::Values(
        // 25 points over milestones of 8 and 12: both at once, 5 points left for the third.
        StreakCase{
            "TwoAtOnceOfThree", {8, 12, 30}, 25, 0, true, {"Booster-Freeze-3", "Currency-Coin-50"}, 5, 2},
        // With only those two the streak starts again at the first, with no points.
        StreakCase{
            "TwoAtOnceOfTwoWraps", {8, 12}, 25, 0, true, {"Booster-Freeze-3", "Currency-Coin-50"}, 0, 0},
        StreakCase{"ExactlyEnough", {10, 20}, 10, 0, true, {"Booster-Freeze-2"}, 0, 1},
        StreakCase{"NotEnough", {10, 20}, 9, 0, false, {}, 9, 0},
        StreakCase{"TheLastWrapsAndDropsTheRest",
                   {10, 20},
                   27,
                   1,
                   true,
                   {"Currency-Coin-50", "Booster-Freeze-1"},
                   0,
                   0}),
    [](const testing::TestParamInfo<StreakCase>& info) { return std::string(info.param.name); });

TEST_F(MetaRecordsTest, ReceivingTheSameMilestonesAgainPaysTheTablesAmounts) {
    LoadMilestones({10, 20});
    // 30 points pay both milestones, 10 + 20, and wrap. If the merge wrote into the table's own
    // reward, the first round would leave 3 Freeze there and the second would pay 4.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        streak->AddWinStreakPoint(30);
        std::vector<RewardData> list;
        ASSERT_TRUE(streak->TryReceiveWinTreakReward(list));
        EXPECT_EQ(Describe(list), (std::vector<std::string>{"Booster-Freeze-3", "Currency-Coin-50"}));
        int progress = 0, target = 0;
        streak->GetProgress(progress, target);
        EXPECT_EQ(progress, 0);
        EXPECT_EQ(target, 10) << "after the wrap the first milestone is the target";
    }
}

TEST_F(MetaRecordsTest, ASavedMilestoneBeyondAShortenedTableStartsAgainWithItsPoints) {
    // The saved record comes in before the table, as index 7 can be judged only once the table is
    // known to have three rows. The 14 points survive the reset, although they already cover the
    // first milestone's 10.
    streak->SetData(R"({"currentWinStreakPoint":14,"currentWinStreakReward":7})");
    LoadMilestones({10, 20, 30});
    EXPECT_EQ(streak->CurrentWinStreakReward(), 0);
    EXPECT_EQ(streak->CurrentWinStreakPoint(), 14);
    // The corrected index has to be saved, so the repair marks the record as changed.
    EXPECT_TRUE(streak->DataChanged());
    // The table is loaded by now, so an import is checked at once: index 5 is beyond the last
    // valid index, 2.
    streak->ImportData(R"({"currentWinStreakPoint":3,"currentWinStreakReward":5})");
    EXPECT_EQ(streak->CurrentWinStreakReward(), 0) << "a cloud copy too";
    EXPECT_EQ(streak->CurrentWinStreakPoint(), 3);
}

// A table row left out at load, and why.
struct RefusedRow {
    const char* name;
    // Holds a LoadRows function for one table type, which lets a single suite cover tables of
    // different types.
    std::function<std::vector<molvane::ConfigRefusal>(const std::string&)> load;
    const char* text;
    const char* field;
    const char* reason;
};

// Loads the text into a table of its own and returns the rows it refused. The refusals are
// returned by value because the table is gone when the function ends.
template <class Table>
std::vector<molvane::ConfigRefusal> LoadRows(const std::string& text) {
    Table table;
    table.LoadFromText(text, "table");
    return table.Refusals();
}

class RefusedRowTest : public testing::TestWithParam<RefusedRow> {};

TEST_P(RefusedRowTest, IsLeftOutWithItsReason) {
    const RefusedRow& c = GetParam();
    // The capture starts before the load, since the reason has to reach the log as well as the
    // list of refusals.
    engine::LogCapture log;
    const auto refusals = c.load(c.text);
    // Each text is one row that breaks one rule, so a second refusal would mean that the same row
    // was reported twice.
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].field, c.field);
    EXPECT_THAT(refusals[0].reason, testing::HasSubstr(c.reason));
    EXPECT_TRUE(log.Contains(c.reason));
}

// Match counts and point requirements must be above 0, so both 0 and -2 are refused, while a shelf
// price is refused for being below 0. In "JigsawPieces-2-5" the last number is the piece, and 5 is
// outside 1 to 4. Streak rewards are narrower than others: a skin or time is refused there even
// when the text is well formed.
INSTANTIATE_TEST_SUITE_P(
    Tables, RefusedRowTest,
    testing::Values(RefusedRow{"MatchCountZero", LoadRows<ItemMatchConfigSO>,
                               R"([{"id":"1","matchTime":0,"rewardDataString":"Currency-Coin-5"}])",
                               "matchTime", "not above 0"},
                    RefusedRow{"MatchCountNegative", LoadRows<ItemMatchConfigSO>,
                               R"([{"id":"1","matchTime":-2,"rewardDataString":"Currency-Coin-5"}])",
                               "matchTime", "not above 0"},
                    RefusedRow{"ItemWithoutReward", LoadRows<ItemMatchConfigSO>,
                               R"([{"id":"1","matchTime":3}])", "rewardDataString", "no reward"},
                    RefusedRow{"PieceOutOfRange", LoadRows<ItemMatchConfigSO>,
                               R"([{"id":"1","matchTime":3,"rewardDataString":"JigsawPieces-2-5"}])",
                               "rewardDataString", "outside 1 to 4"},
                    RefusedRow{"EmptySet", LoadRows<CollectionItemSetConfigSO>,
                               R"([{"id":"1","itemSetString":"","rewardDataString":"Currency-Coin-5"}])",
                               "itemSetString", "no item"},
                    RefusedRow{"SetWithoutReward", LoadRows<CollectionItemSetConfigSO>,
                               R"([{"id":"1","itemSetString":"1;2"}])", "rewardDataString", "no reward"},
                    RefusedRow{"StreakPaysASkin", LoadRows<WinStreakConfigSO>,
                               R"([{"pointRequire":5,"rewardString":"Skin-3"}])", "rewardString",
                               "boosters, coins and stars only"},
                    RefusedRow{"StreakPaysTime", LoadRows<WinStreakConfigSO>,
                               R"([{"pointRequire":5,"rewardString":"Currency-Time-60"}])", "rewardString",
                               "boosters, coins and stars only"},
                    RefusedRow{"StreakOfZeroPoints", LoadRows<WinStreakConfigSO>,
                               R"([{"pointRequire":0,"rewardString":"Currency-Coin-5"}])", "pointRequire",
                               "not above 0"},
                    RefusedRow{"ShelfBelowZero", LoadRows<ShelfConfigSO>, R"([{"id":"1","unlockPrice":-1}])",
                               "unlockPrice", "below 0"}),
    [](const testing::TestParamInfo<RefusedRow>& info) { return std::string(info.param.name); });

// Two rows with the same requirement would make the list longer than the lookup by points. The
// loader accepts both rows, and Init leaves out the second.
TEST(WinStreakTableTest, ARepeatedRequirementIsLeftOutSoPlacesAndLookupsAgree) {
    WinStreakConfigSO table;
    ASSERT_TRUE(table.LoadFromText(R"([{"pointRequire":10,"rewardString":"Currency-Coin-5"},
        {"pointRequire":10,"rewardString":"Currency-Coin-7"},{"pointRequire":20,"rewardString":"Currency-Coin-9"}])",
                                   "milestones"));
    // The capture starts after the load, so the message it finds must come from Init.
    engine::LogCapture log;
    table.Init();
    EXPECT_TRUE(log.Contains("an earlier milestone needs the same points"));
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.WinStreakConfig().size(), 2u);
    // The first row with 10 points stays, so its reward is 5 coins and not 7. The row with 20
    // points then moves up from the third place to index 1.
    EXPECT_EQ(table.GetWinStreakMilestoneDataByIndex(0)->rewards[0].amount, 5);
    EXPECT_EQ(table.GetWinStreakMilestoneDataByIndex(1)->pointRequire, 20);
}

TEST(CollectionSetTableTest, ASetNamingAnItemOutsideTheItemTableIsLeftOut) {
    ItemMatchConfigSO items;
    ASSERT_TRUE(
        items.LoadFromText(R"([{"id":"1","matchTime":2,"rewardDataString":"Currency-Coin-5"}])", "items"));
    // The items are set up first because the sets are checked against them in the next Init.
    items.Init();
    CollectionItemSetConfigSO sets;
    ASSERT_TRUE(sets.LoadFromText(R"([{"id":"A","itemSetString":"1","rewardDataString":"Currency-Coin-5"},
        {"id":"B","itemSetString":"1;8","rewardDataString":"Currency-Coin-5"}])",
                                  "sets"));
    engine::LogCapture log;
    sets.Init(items);
    // Set B also names item 1, which exists, but one unknown item is enough to drop the whole set.
    // Set A is not affected.
    EXPECT_TRUE(log.Contains("item \"8\""));
    EXPECT_NE(sets.GetItemSetData("A"), nullptr);
    EXPECT_EQ(sets.GetItemSetData("B"), nullptr);
}

TEST_F(MetaRecordsTest, SavedPiecesOutsideOneToFourAreDroppedAndNewOnesRefused) {
    engine::LogCapture log;
    // Of the saved pieces 0, 2, 9 and 2, the 0 and the 9 are out of range and the second 2 is a
    // repeat, so one piece is left. The cleaned list differs from the save, so the record counts
    // as changed.
    themes->SetData(R"({"curSelectedTheme":"1","unlockedThemes":["1"],)"
                    R"("themeCollectedPieces":{"1":{"pieces":[1,2,3,4]},"2":{"pieces":[0,2,9,2]}}})");
    EXPECT_EQ(themes->GetCollectedPieces("2"), (std::vector<int32_t>{2}));
    EXPECT_TRUE(themes->DataChanged());
    EXPECT_TRUE(log.Contains("saved piece 9 is outside 1 to 4"));
    // Of the three saves below, 5 is out of range and 2 is already held, so 3 is the one that
    // raises the event.
    int events = 0;
    const auto t = ThemeManager::OnThemeCollectedPiecesChanged.Add([&] { ++events; });
    themes->SaveJigsawPiece("2", 5);
    themes->SaveJigsawPiece("2", 2);  // already there
    themes->SaveJigsawPiece("2", 3);
    // The event is static and the handler refers to a local counter, so it must be removed before
    // the test ends. The same holds for the other handlers in these tests, and is why nothing
    // between adding and removing them may return early.
    ThemeManager::OnThemeCollectedPiecesChanged.Remove(t);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(themes->GetCollectedPieces("2"), (std::vector<int32_t>{2, 3}));
}

// Adds a theme table with a row for each kind of theme that the random draw has to tell apart.
class ThemeTableTest : public MetaRecordsTest {
protected:
    // "1" default; "2" and "3" jigsaw; "4" a shop theme; "5" jigsaw, coming soon.
    void LoadThemes() {
        ASSERT_TRUE(themes->Config().LoadFromText(R"([
            {"id":"1"},{"id":"2","isJigSaw":true},{"id":"3","isJigSaw":true},{"id":"4"},
            {"id":"5","isJigSaw":true,"isComingSoon":true}])",
                                                  "themes"));
        themes->Init();
    }
    // Gathers the different theme and piece pairs seen in `count` draws. The seed is fixed, so the
    // outcome repeats from run to run, and each call starts the same sequence again.
    std::set<std::pair<std::string, int32_t>> Draws(int count) {
        std::set<std::pair<std::string, int32_t>> seen;
        engine::SystemRandom random(11);
        for (int i = 0; i < count; ++i) seen.insert(themes->UnlockRandomThemePiece(random));
        return seen;
    }
};

TEST_F(ThemeTableTest, TheRandomPieceIsAMissingPieceOfALockedJigsawThemeThatIsNotComingSoon) {
    LoadThemes();
    themes->SaveJigsawPiece("2", 2);
    // Theme 3 is unlocked while it lacks pieces, which takes it out of the draw. The empty
    // callback shows that a caller may pass none.
    themes->UnlockTheme("3", {});
    // 200 draws over three possible pieces are plenty for each of them to turn up. Theme 1 is the
    // default, 4 has no jigsaw and 5 is coming soon, so what remains is theme 2 without its piece
    // 2.
    const auto seen = Draws(200);
    EXPECT_EQ(seen, (std::set<std::pair<std::string, int32_t>>{{"2", 1}, {"2", 3}, {"2", 4}}));
    EXPECT_EQ(themes->GetCollectedPieces("2"), (std::vector<int32_t>{2})) << "the draw records nothing";

    // With these, theme 2 has all four pieces and the draw has nothing to give, which it reports
    // as an empty id and piece 0. The theme is complete but not yet unlocked, so it can be
    // unlocked and lights the red dot.
    for (int piece : {1, 3, 4}) themes->SaveJigsawPiece("2", piece);
    EXPECT_EQ(Draws(20), (std::set<std::pair<std::string, int32_t>>{{"", 0}})) << "none left";
    EXPECT_TRUE(themes->CanUnlockTheme("2"));
    EXPECT_TRUE(themes->IsHaveReddot());
}

TEST_F(ThemeTableTest, UnlockingRecordsTheMissingPiecesOnceAndRunsTheCallbackOnce) {
    LoadThemes();
    int pieces = 0, unlocked = 0, callbacks = 0;
    const auto a = ThemeManager::OnThemeCollectedPiecesChanged.Add([&] { ++pieces; });
    const auto b = ThemeManager::OnNewThemeUnlocked.Add([&] { ++unlocked; });
    themes->SaveJigsawPiece("2", 4);
    // Saving piece 4 raised the event once. Starting again from 0 leaves the count to the unlock,
    // which must add the other three pieces with one event each.
    pieces = 0;
    themes->UnlockTheme("2", [&] { ++callbacks; });
    // The theme is already unlocked, so this second call must raise no event and leave its
    // callback unrun.
    themes->UnlockTheme("2", [&] { ++callbacks; });
    ThemeManager::OnThemeCollectedPiecesChanged.Remove(a);
    ThemeManager::OnNewThemeUnlocked.Remove(b);
    EXPECT_EQ(pieces, 3);
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(themes->IsHaveNewTheme);
}

TEST_F(ThemeTableTest, AChosenThemeOrShelfThatTheTableLacksFallsBackToTheDefaultAndIsStored) {
    // Both records choose and own an id that neither table will have. They are set before the
    // tables load, so Init has to find the mismatch.
    themes->SetData(R"({"curSelectedTheme":"42","unlockedThemes":["1","42"]})");
    shelves->SetData(R"({"curSelectedShelf":"42","unlockedShelves":["1","42"]})");
    // Setting the data may leave the flags raised, so they are cleared to show that the fallback
    // in Init raises them itself.
    themes->SetDataChanged(false);
    shelves->SetDataChanged(false);
    LoadThemes();
    ASSERT_TRUE(shelves->Config().LoadFromText(R"([{"id":"1"},{"id":"2","unlockPrice":300}])", "shelves"));
    shelves->Init();
    EXPECT_EQ(themes->CurSelectedTheme(), "1");
    EXPECT_EQ(shelves->CurSelectedShelf(), "1");
    EXPECT_TRUE(themes->DataChanged());
    EXPECT_TRUE(shelves->DataChanged());
}

TEST_F(MetaRecordsTest, TablesWithoutTheDefaultRowAreRefused) {
    engine::LogCapture log;
    // The text loads without trouble, as its one row is valid by itself. The default row is looked
    // for in Init, and without it the table is refused as a whole: even "2", which is in the text,
    // is not found afterwards.
    ASSERT_TRUE(shelves->Config().LoadFromText(R"([{"id":"2","unlockPrice":300}])", "shelves"));
    shelves->Init();
    EXPECT_TRUE(log.Contains("no row for the default skin"));
    EXPECT_EQ(shelves->GetShelfData("2"), nullptr);
    ASSERT_TRUE(themes->Config().LoadFromText(R"([{"id":"2"}])", "themes"));
    themes->Init();
    EXPECT_TRUE(log.Contains("no row for the default theme"));
    EXPECT_EQ(themes->GetThemeGameSprite("2"), nullptr);
}

TEST_F(MetaRecordsTest, BuyingAShelfSpendsItsPriceOwnsAndChoosesIt) {
    ASSERT_TRUE(shelves->Config().LoadFromText(
        R"([{"id":"1"},{"id":"3","unlockPrice":600},{"id":"4","unlockPrice":5000}])", "shelves"));
    shelves->Init();
    int chosen = 0;
    // Buying chooses the shelf and raises the event once, and choosing the same shelf again raises
    // it a second time. The refused purchase raises nothing.
    const auto t = ShelfManager::OnCurSelectedShelfChanged.Add([&] { ++chosen; });
    EXPECT_FALSE(shelves->CanUnlockShelf("4"));
    EXPECT_FALSE(shelves->BuyShelf("4"));
    EXPECT_TRUE(shelves->BuyShelf("3"));
    shelves->SetCurSelectedShelf("3");  // the same one still raises the change
    ShelfManager::OnCurSelectedShelfChanged.Remove(t);
    EXPECT_EQ(chosen, 2);
    // Shelf 4 costs 5000 and is out of reach of the 1000 coins, so it takes nothing. Shelf 3 costs
    // 600 and leaves 400.
    EXPECT_EQ(user->Coin(), 400);
    EXPECT_EQ(shelves->ExportData(), R"({"curSelectedShelf":"3","unlockedShelves":["1","3"]})");
}

TEST(RedDotTest, FlagsRaiseOnlyOnAChange) {
    // The flags are static, so they are cleared first: a flag left on by an earlier test would
    // change which calls count as a change.
    RedDotManager::Clear();
    std::vector<std::pair<ERedDotType, bool>> seen;
    const auto t = RedDotManager::OnRedDotStatusChanged.Add(
        [&](ERedDotType type, bool status) { seen.emplace_back(type, status); });
    // A flag that was never set reads as false, so setting it to false is no change. Of the four
    // calls below, the second and the fourth raise the event.
    EXPECT_FALSE(RedDotManager::GetRedDotStatus(ERedDotType::HomeLuckySpinButton));
    RedDotManager::SetRedDotStatus(ERedDotType::HomeLuckySpinButton, false);
    RedDotManager::SetRedDotStatus(ERedDotType::HomeLuckySpinButton, true);
    RedDotManager::SetRedDotStatus(ERedDotType::HomeLuckySpinButton, true);
    RedDotManager::SetRedDotStatus(ERedDotType::HomeLuckySpinButton, false);
    RedDotManager::OnRedDotStatusChanged.Remove(t);
    EXPECT_EQ(seen, (std::vector<std::pair<ERedDotType, bool>>{{ERedDotType::HomeLuckySpinButton, true},
                                                               {ERedDotType::HomeLuckySpinButton, false}}));
    RedDotManager::Clear();
}

TEST(RedDotTest, ABadgeShowsWhileAnyOfItsTypesIsSetAndCatchesUpWhenEnabledAgain) {
    engine::Application app;
    RedDotManager::Clear();
    engine::GameObject* object = engine::GameObject::Create("Badge");
    // The object is switched off before the listener is added, so that its types and callback are
    // in place by the time it is first enabled.
    object->SetActive(false);
    auto* badge = object->AddComponent<RedDotListener>();
    badge->_redDotTypes = {ERedDotType::CollectionThemeTabButton, ERedDotType::CollectionItemSetTabButton,
                           ERedDotType::CollectionItemSkinTabButton};
    std::vector<bool> shown;
    badge->OnCheckedRedDotStats = [&](bool on) { shown.push_back(on); };
    object->SetActive(true);
    // Enabling the badge reports its state once, which is the first false in the list below.
    app.Step(1.0f / 60.0f);
    RedDotManager::SetRedDotStatus(ERedDotType::CollectionItemSetTabButton, true);
    RedDotManager::SetRedDotStatus(ERedDotType::HomeDailyRewardButton, true);  // not its type
    RedDotManager::SetRedDotStatus(ERedDotType::CollectionThemeTabButton, true);
    // The theme flag is still on here, so the badge reports true again. It goes dark when the last
    // of its flags is cleared.
    RedDotManager::SetRedDotStatus(ERedDotType::CollectionItemSetTabButton, false);
    RedDotManager::SetRedDotStatus(ERedDotType::CollectionThemeTabButton, false);
    // The badge reports after each change to one of its own types, even if the result is the same,
    // hence three times true in a row. The daily reward flag adds no entry.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, false}));

    badge->gameObject()->SetActive(false);
    RedDotManager::SetRedDotStatus(ERedDotType::CollectionItemSkinTabButton, true);
    EXPECT_EQ(shown.size(), 5u) << "a disabled badge misses the change";
    // Enabling the badge again makes it read the flags afresh, so it picks up the skin flag that
    // was set while it was off.
    badge->gameObject()->SetActive(true);
    EXPECT_EQ(shown.back(), true);
    engine::Destroy(badge->gameObject());
    // A frame runs after Destroy so that the badge is gone before the flags are cleared and the
    // local list its callback writes to goes out of scope.
    app.Step(1.0f / 60.0f);
    // The skin and daily reward flags are still on at this point and would otherwise carry over
    // into later tests.
    RedDotManager::Clear();
}

}  // namespace
