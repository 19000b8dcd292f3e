// The meta features that gameplay reaches through its ports: what each keeps and saves.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"
#include "meta/collection/CollectionItemSetsManager.h"
#include "meta/events/DuckRaceEventManager.h"
#include "meta/piggybank/PiggyBankManager.h"
#include "meta/shelf/ShelfManager.h"
#include "meta/spinwheel/SpinWheelManager.h"
#include "meta/theme/ThemeManager.h"
#include "meta/winstreak/WinStreakManager.h"

namespace {

// Puts UserData and seven meta managers on one GameObject and checks what each manager keeps after
// a few calls. Each test gets a new fixture, so the managers start from their own defaults and
// only the user has data loaded. Some tests compare GetData() with an exact JSON text, others read
// getters or count callbacks. The change events are static and outlive the fixture, so a test that
// adds a handler capturing its locals removes it before it returns.
class MetaServicesTest : public testing::Test {
protected:
    MetaServicesTest() {
        engine::GameObject* main = engine::GameObject::Create("Meta");
        user = main->AddComponent<UserData>();
        user->SetData(R"({"displayName":"Ana"})");
        spin = main->AddComponent<SpinWheelManager>();
        streak = main->AddComponent<WinStreakManager>();
        collection = main->AddComponent<CollectionItemSetsManager>();
        race = main->AddComponent<DuckRaceEventManager>();
        piggy = main->AddComponent<PiggyBankManager>();
        shelves = main->AddComponent<ShelfManager>();
        themes = main->AddComponent<ThemeManager>();
    }
    // A member is built before the constructor body runs, so the application exists by the time
    // GameObject::Create is called.
    engine::Application app;
    UserData* user = nullptr;
    SpinWheelManager* spin = nullptr;
    WinStreakManager* streak = nullptr;
    CollectionItemSetsManager* collection = nullptr;
    DuckRaceEventManager* race = nullptr;
    PiggyBankManager* piggy = nullptr;
    ShelfManager* shelves = nullptr;
    ThemeManager* themes = nullptr;
};

// The fixture wires no port by hand, so these equalities hold only if adding the component was
// enough to make it reachable.
TEST_F(MetaServicesTest, EachManagerIsWhatTheGameplayPortReaches) {
    EXPECT_EQ(Port<ISpinWheelManager>(), spin);
    EXPECT_EQ(Port<IWinStreakManager>(), streak);
    EXPECT_EQ(Port<ICollectionItemSetsManager>(), collection);
    EXPECT_EQ(Port<IDuckRaceEventManager>(), race);
    EXPECT_EQ(Port<IPiggyBankManager>(), piggy);
    EXPECT_EQ(Port<IShelfManager>(), shelves);
    EXPECT_EQ(Port<IThemeManager>(), themes);
}

TEST_F(MetaServicesTest, PointsAreKeptAndSaved) {
    spin->AddAccumulatedPoint(1);
    spin->AddAccumulatedPoint(1);
    streak->AddWinStreakPoint(12);
    // The dump is compared as text, so key order counts as well as the values: renaming or
    // reordering a saved field fails here.
    EXPECT_EQ(
        spin->GetData().dump(),
        R"({"todayAdSpinsCount":0,"dailySpinResetTime":-1,"pointsAccumulated":2,"spinAccumulatedCount":0})");
    EXPECT_EQ(streak->GetData().dump(), R"({"currentWinStreakPoint":12,"currentWinStreakReward":0})");
    EXPECT_TRUE(spin->DataChanged());
    EXPECT_EQ(spin->SaveKey(), "SpinWheelManager");
    // This key differs from the class name CollectionItemSetsManager, so it must not be derived
    // from the type.
    EXPECT_EQ(collection->SaveKey(), "CollectionItemManager");
}

// Progress gathers in a buffer for the level and reaches the saved data only through
// UpdateCollectionProgress. The first add is dropped by the reset, so "4" ends at 1 + 1 = 2 and
// not 3.
TEST_F(MetaServicesTest, TheLevelsCollectionProgressIsCommittedOnlyOnAWin) {
    std::vector<std::string> changed;
    const auto t = CollectionItemSetsManager::OnUserCollectionDataChanged.Add(
        [&](const std::string& id) { changed.push_back(id); });
    collection->AddCollectionProgressToLevelProgress("4", 1);
    collection->ResetLevelCollectionProgress();  // a new attempt
    collection->AddCollectionProgressToLevelProgress("4", 1);
    collection->AddCollectionProgressToLevelProgress("9", 1);
    collection->AddCollectionProgressToLevelProgress("4", 1);
    collection->UpdateCollectionProgress();
    collection->UpdateCollectionProgress();  // the buffer was emptied
    EXPECT_EQ(collection->GetItemMatchProgressData("4").matchTime, 2);
    EXPECT_EQ(collection->GetItemMatchProgressData("9").matchTime, 1);
    // One notice per id and commit: "4" was added twice but is listed once.
    EXPECT_EQ(changed, (std::vector<std::string>{"4", "9"}));
    EXPECT_EQ(
        collection->GetData().dump(),
        R"({"collectionProgressDic":{"4":{"matchTime":2,"isClaimed":false},"9":{"matchTime":1,"isClaimed":false}}})");
    CollectionItemSetsManager::OnUserCollectionDataChanged.Remove(t);
}

// Four points are short of the finish, so the reset takes them back to 0. Of the next six, the
// sixth would make 6 but the score is held at 5, and from there ResetScore changes nothing.
TEST_F(MetaServicesTest, AFinishedDuckKeepsItsScore) {
    EXPECT_FALSE(race->IsRunningState());
    race->StartRace();
    ASSERT_TRUE(race->IsRunningState());
    for (int i = 1; i <= 4; ++i) race->SetCurScore(race->CurScore() + 1);
    race->ResetScore();
    EXPECT_EQ(race->CurScore(), 0);
    for (int i = 1; i <= 6; ++i) race->SetCurScore(race->CurScore() + 1);
    EXPECT_EQ(race->CurScore(), 5);
    race->ResetScore();
    EXPECT_EQ(race->CurScore(), 5);
}

TEST_F(MetaServicesTest, ThePiggyBankShowsPastStageTwoUntilBoughtToday) {
    EXPECT_FALSE(piggy->CanShowPiggyBank());
    user->SetStage(3);
    EXPECT_TRUE(piggy->CanShowPiggyBank());
    piggy->SetIsPurchase(true);
    EXPECT_FALSE(piggy->CanShowPiggyBank()) << "bought today";
}

TEST_F(MetaServicesTest, ShelvesAndThemesUnlockOnce) {
    std::vector<std::string> shelvesSeen;
    const auto t =
        ShelfManager::OnUnlockedShelvesChanged.Add([&](const std::string& id) { shelvesSeen.push_back(id); });
    shelves->ModifyUnlockedShelves("3");
    shelves->ModifyUnlockedShelves("3");
    shelves->ModifyUnlockedShelves("1");
    // "1" was never announced yet is in the list, so the default data already holds it; the
    // repeated "3" is neither stored nor announced twice.
    EXPECT_EQ(shelves->Data().unlockedShelves, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(shelvesSeen, (std::vector<std::string>{"3"}));
    ShelfManager::OnUnlockedShelvesChanged.Remove(t);

    int callbacks = 0;
    themes->UnlockTheme("2", [&] { ++callbacks; });
    themes->UnlockTheme("2", [&] { ++callbacks; });
    themes->SaveJigsawPiece("3", 2);
    themes->SaveJigsawPiece("3", 2);
    // The callback belongs to the unlock itself: the second call finds theme "2" unlocked and does
    // not run its own.
    EXPECT_EQ(callbacks, 1);
    // Unlocking "2" also gave it all four pieces, while "3" has its one saved piece, stored once,
    // and stays out of unlockedThemes.
    EXPECT_EQ(
        themes->GetData().dump(),
        R"({"curSelectedTheme":"1","unlockedThemes":["1","2"],"themeCollectedPieces":{"1":{"pieces":[1,2,3,4]},)"
        R"("2":{"pieces":[1,2,3,4]},"3":{"pieces":[2]}}})");
    EXPECT_TRUE(themes->IsHaveNewTheme) << "kept for the run, not saved";
}

}  // namespace
