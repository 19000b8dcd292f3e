// The local leaderboard: the rivals of the table and the player's entry from the profile, ranked by
// stars with ties kept in table order, and the win popup's climb read from it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/level/PointManager.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/WinSpecialPopup.h"
#include "meta/leaderboard/LeaderboardManager.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

// These tests build a leaderboard from given rivals and the profile's player, then check the
// order, the player's rank and the climb the win popup shows. One "Meta" object carries both the
// profile and the leaderboard, so a test sets up both sides through Build and reads the result
// back through Order and PlayerRank. Entries can be changed between reads, and the next read ranks
// them by their new stars. The popup test adds pending points in the shared PointManager and
// checks that the popup and the leaderboard agree on the total.
class LeaderboardTest : public screentest::ScreenScene {
protected:
    LeaderboardTest() {
        engine::GameObject* main = engine::GameObject::Create("Meta");
        user = main->AddComponent<UserData>();
        leaderboard = main->AddComponent<LeaderboardManager>();
    }
    // PointManager is reached through a static accessor and outlives the fixture, so points added
    // by the popup test are cleared here and can't count in the next one.
    ~LeaderboardTest() override { PointManager::I()->ResetPoint(); }

    // Builds the leaderboard from these rivals and a player with `stars`.
    void Build(const std::vector<LeaderboardItemData>& rivals, int stars) {
        // Profile and rivals are both in place before Init, which builds the list from them. The
        // stage of 7 comes back as the level of the player's entry.
        user->SetData(nlohmann::json{{"displayName", "Ana"}, {"star", stars}, {"stage", 7}}.dump());
        leaderboard->Config().SetDatas(rivals);
        leaderboard->Init();
    }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const auto& entry : leaderboard->LeaderboardData())
            names.push_back(entry->displayName + ":" + std::to_string(entry->star));
        return names;
    }
    // Ranks count from 1, so 0 means that the list holds no entry with the player's id.
    int PlayerRank() {
        const auto& data = leaderboard->LeaderboardData();
        for (size_t i = 0; i < data.size(); ++i)
            if (data[i]->id == LeaderboardItemData::PLAYER_ID) return static_cast<int>(i) + 1;
        return 0;
    }

    UserData* user = nullptr;
    LeaderboardManager* leaderboard = nullptr;
};

// Tobin and Lulu tie on 80 stars, which lets the cases tell a player at the tie from one just past
// it.
const std::vector<LeaderboardItemData> kRivals{{1, "Mira", 120, 14}, {2, "Tobin", 80, 9}, {3, "Lulu", 80, 9}};

TEST_F(LeaderboardTest, ThePlayerRanksByStarsBehindRivalsWithAsMany) {
    struct Case {
        const char* name;
        std::vector<LeaderboardItemData> rivals;
        int stars;
        std::vector<std::string> order;
        int rank;
    };
    // In the last case id 1 comes twice, with 120 and then 60 stars. The later values win, so a
    // player with 70 stands between Tobin's 80 and Mira II's 60.
    const std::vector<Case> cases{
        {"tied with two", kRivals, 80, {"Mira:120", "Tobin:80", "Lulu:80", "Ana:80"}, 4},
        {"one more than the tie", kRivals, 81, {"Mira:120", "Ana:81", "Tobin:80", "Lulu:80"}, 2},
        {"ahead of all", kRivals, 500, {"Ana:500", "Mira:120", "Tobin:80", "Lulu:80"}, 1},
        {"no rivals", {}, 0, {"Ana:0"}, 1},
        {"a repeated id keeps its first place with the later values",
         {{1, "Mira", 120, 14}, {2, "Tobin", 80, 9}, {1, "Mira II", 60, 7}},
         70,
         {"Tobin:80", "Ana:70", "Mira II:60"},
         2},
    };
    // The cases share one manager, so each Build must replace the entries of the case before. The
    // case without rivals would show any left over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.rivals, c.stars);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(PlayerRank(), c.rank);
        const LeaderboardItemData* player = leaderboard->GetPlayerLeaderboardItemModel();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->level, 7);
    }
}

TEST_F(LeaderboardTest, EntriesAreSharedSoAChangeMovesThePlayerAtTheNextRead) {
    Build(kRivals, 80);
    // This is a copy of the list, taken while the player is last. Its order stays put when the
    // leaderboard is ranked again, so back() is still the player, now with 80 + 41 = 121 stars.
    const auto held = leaderboard->LeaderboardData();
    EXPECT_EQ(PlayerRank(), 4);
    leaderboard->GetPlayerLeaderboardItemModel()->star += 41;
    EXPECT_EQ(held.back()->star, 121) << "the list handed out holds the same entry";
    EXPECT_EQ(PlayerRank(), 1);
    // Equal stars keep the order of the current list: once ahead, a player back at a tie stays ahead.
    leaderboard->GetPlayerLeaderboardItemModel()->star = 80;
    EXPECT_EQ(Order(), (std::vector<std::string>{"Mira:120", "Ana:80", "Tobin:80", "Lulu:80"}));
}

TEST_F(LeaderboardTest, TheShippedTableLetsANewPlayerClimbAFewRanksOnTheFirstWins) {
    ASSERT_TRUE(leaderboard->Config().Load(LeaderboardConfigSO::PATH));
    // The profile names no stars, as for a new player, who must then start in last place.
    user->SetData(R"({"displayName":"Ana"})");
    leaderboard->Init();
    const int start = PlayerRank();
    EXPECT_EQ(start, static_cast<int>(leaderboard->LeaderboardData().size()));
    // Level 1 pays 3 stars.
    leaderboard->GetPlayerLeaderboardItemModel()->star += 3;
    // These bounds test the numbers in the shipped table: changing the rivals' stars near the
    // bottom can fail them with the code unchanged.
    EXPECT_GE(start - PlayerRank(), 2);
    EXPECT_LE(start - PlayerRank(), 5);
}

TEST_F(LeaderboardTest, TheWinPopupClimbsTheRealLeaderboard) {
    struct Case {
        const char* name;
        int stars;
        int points;
        int oldRank;
        int newRank;
        const char* first;
    };
    // 80 + 1 passes both rivals on 80, and 80 + 41 = 121 passes Mira's 120. 79 + 1 only reaches
    // the tie, where the player stays behind Tobin and Lulu at rank 4.
    const std::vector<Case> cases{
        {"past the tie", 80, 1, 4, 2, "Mira"},
        {"to the top", 80, 41, 4, 1, "Ana"},
        {"stays behind the tie", 79, 1, 4, 4, "Mira"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(kRivals, c.stars);
        PointManager::I()->ResetPoint();
        // The points go in before the popup opens, because its old and new ranks are read after a
        // single Step.
        PointManager::I()->AddPoint(c.points);
        auto* popup = ui->Open<WinSpecialPopup>(Define::UIName::WIN_SPECIAL_POPUP);
        ASSERT_NE(popup, nullptr);
        Step();
        EXPECT_EQ(popup->_oldRank, c.oldRank);
        EXPECT_EQ(popup->_newRank, c.newRank);
        EXPECT_EQ(popup->ShownPlayerRow()->nameText->text(), "Ana");
        EXPECT_EQ(popup->ShownPlayerRow()->starText->text(), std::to_string(c.stars + c.points));
        EXPECT_EQ(popup->avatarTop1->nameText->text(), c.first);
        EXPECT_EQ(leaderboard->GetPlayerLeaderboardItemModel()->star, c.stars + c.points)
            << "the leaderboard keeps the new total";
        // This gives the climb time to play out before the rank text is compared with the new
        // rank.
        StepSeconds(2.2f);
        EXPECT_EQ(popup->ShownPlayerRow()->rankText->text(), std::to_string(c.newRank));
        // The popup is closed and a frame run so that the next case opens its own.
        ui->Close(popup);
        Step();
    }
}

}  // namespace
