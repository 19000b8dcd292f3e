// The leaderboard tab and the name popup: the player ranked by stars among the rivals (ties keep
// the rival ahead), medals for the first three, a recycling list that keeps a handful of row views
// for any length, names shown as typed, and the name rule shared by the popup and the profile.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/HomePorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/NoticePopup.h"
#include "home/leaderboard/ChangeNamePopup.h"
#include "home/leaderboard/LeaderboardItemView.h"
#include "home/leaderboard/LeaderboardTab.h"
#include "meta/leaderboard/LeaderboardManager.h"
#include "tests/gameplay/LevelFlowFakes.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

// Opens the leaderboard tab on its own, with just a profile, a leaderboard manager and recorded
// analytics behind it and no home menu around it. Open has to come first, since the other helpers
// read the tab it made or the popups reached from it. Tests then send the tab event themselves,
// scroll the list or rename the player, and compare the tab, its rows and the profile.
class LeaderboardTabTest : public screentest::ScreenScene {
protected:
    LeaderboardTabTest() {
        engine::GameObject* main = engine::GameObject::Create("Meta");
        user = main->AddComponent<UserData>();
        leaderboard = main->AddComponent<LeaderboardManager>();
        WirePort<IFirebaseManager>(&analytics);
    }
    // This body runs before the members are destroyed, so the port lets go of the analytics while
    // they still exist.
    ~LeaderboardTabTest() override { UnwirePort<IFirebaseManager>(&analytics); }

    // The rivals and a player "Ana" with `stars` at stage 7, and the tab opened on its own.
    LeaderboardTab* Open(const std::vector<LeaderboardItemData>& rivals, int stars) {
        // The profile and the rivals are both set before Init and before the tab exists, so
        // neither can start from half the data.
        user->SetData(nlohmann::json{{"displayName", "Ana"}, {"star", stars}, {"stage", 7}}.dump());
        leaderboard->Config().SetDatas(rivals);
        leaderboard->Init();
        engine::GameObject* object =
            engine::Resources::Instantiate(LeaderboardTab::PATH, ui->LayerContainer(molvane::EUILayer::Menu));
        // A prefab that cannot be made leaves tab null, which the tests catch by asserting the
        // result of Open.
        tab = object ? object->GetComponent<LeaderboardTab>() : nullptr;
        // The new tab gets a frame to start up before the event reaches it.
        Step();
        // Does what a bottom bar button would do, as this scene has no bottom bar.
        HomeMenuEvents::OnTabTypeChanged.Invoke(HomeTabType::Leaderboard);
        Step(2);
        return tab;
    }
    // The index counts from zero, so rank 4 is cell 3. Returns null for a row without a view,
    // which is normal for rows out of sight.
    LeaderboardItemView* Cell(int dataIndex) const {
        engine::RectTransform* view = tab->scroller->CellViewOf(dataIndex);
        return view ? view->gameObject()->GetComponent<LeaderboardItemView>() : nullptr;
    }
    ChangeNamePopup* NamePopup() const {
        molvane::BaseUIView* view = nullptr;
        return ui->IsSpecificViewShown(Define::UIName::CHANGE_NAME_POPUP, view)
                   ? dynamic_cast<ChangeNamePopup*>(view)
                   : nullptr;
    }
    // The text of the notice on screen, or empty; the notice is closed.
    std::string TakeNotice() {
        molvane::BaseUIView* view = nullptr;
        if (!ui->IsSpecificViewShown(Define::UIName::NOTICE_POPUP, view)) return "";
        auto* notice = dynamic_cast<NoticePopup*>(view);
        const std::string text = notice ? notice->txtNotice->text() : "";
        ui->Close(view);
        // Lets the notice finish closing, so that the next call does not find the same one again.
        StepSeconds(0.5f);
        return text;
    }
    // Types `name` into the open name popup and confirms it.
    void Rename(const std::string& name) {
        ChangeNamePopup* popup = NamePopup();
        // A failed assertion leaves this helper only, and the calling test carries on with its
        // next line.
        ASSERT_NE(popup, nullptr);
        popup->nameInputField->SetText(name);
        TapButton(popup->confirmButton.get());
        Step();
    }
    // Stars fall by one from 1000, so the rows are already in rank order. For 300 rivals they run
    // from 1000 down to 701, and a player with no stars comes last at rank 301.
    static std::vector<LeaderboardItemData> Rivals(int count) {
        std::vector<LeaderboardItemData> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({i + 1, "Rival" + std::to_string(i + 1), 1000 - i, 30});
        return rows;
    }

    // Both components belong to the "Meta" object, and these are plain pointers to them.
    UserData* user = nullptr;
    LeaderboardManager* leaderboard = nullptr;
    // Null until Open, and replaced by each further Open.
    LeaderboardTab* tab = nullptr;
    flowtest::FakeAnalytics analytics;
};

// In rank order, with stars 120, 80 and 60. The rank cases place the player around these values.
const std::vector<LeaderboardItemData> kRivals{{1, "Mira", 120, 14}, {2, "Tobin", 80, 9}, {3, "Lulu", 60, 9}};

TEST_F(LeaderboardTabTest, ThePlayerRowShowsTheRankMedalOrNumberAndTheBackgroundOfThePlace) {
    struct Case {
        const char* name;
        int stars;
        int rank;
    };
    // The rank is one more than the number of rivals with at least as many stars. With 60 stars
    // all three rivals count, which gives 4; with 61 only 120 and 80 count, which gives 3.
    const Case cases[] = {
        {"above everyone", 500, 1},
        {"between the first two", 100, 2},
        {"level with the third: behind it", 60, 4},
        {"one star short of the third", 59, 4},
        {"one star above the third", 61, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(kRivals, c.stars), nullptr);
        EXPECT_EQ(tab->PlayerRank(), c.rank);
        LeaderboardItemView* row = tab->playerLeaderboardItemView.get();
        const bool medal = c.rank <= 3;
        EXPECT_EQ(row->topRankIcon->gameObject()->activeSelf(), medal);
        EXPECT_EQ(row->normalRankText->gameObject()->activeSelf(), !medal);
        if (medal) {
            // Sprites are indexed from zero, so rank 2 takes entry 1.
            EXPECT_EQ(row->topRankIcon->sprite(), row->topRankSprites[static_cast<size_t>(c.rank - 1)]);
            EXPECT_EQ(row->board->sprite(), row->boardSprites[static_cast<size_t>(c.rank - 1)]);
        } else {
            EXPECT_EQ(row->normalRankText->text(), std::to_string(c.rank));
            // A place without a medal takes the last background in the list.
            EXPECT_EQ(row->board->sprite(), row->boardSprites.back());
        }
        EXPECT_EQ(row->nameText->text(), "Ana");
        EXPECT_EQ(row->starText->text(), std::to_string(c.stars));
        EXPECT_EQ(row->levelText->text(), "7");
        // The list's cell of the player's place shows the same row.
        LeaderboardItemView* cell = Cell(c.rank - 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->nameText->text(), "Ana");
        // Removes this case's tab, so that the next Open does not leave two of them listening to
        // the same event. The step gives the destruction its frame.
        engine::Destroy(tab->gameObject());
        Step();
    }
}

TEST_F(LeaderboardTabTest, TheTopSlotsNameTheFirstPlacesAndStayEmptyPastTheRows) {
    // One rival and the player make two rows, with Ana's 10 stars behind Mira's 120.
    ASSERT_NE(Open({{1, "Mira", 120, 14}}, 10), nullptr);
    // Asserted because the lines below index all three slots.
    ASSERT_EQ(tab->topNameText.size(), 3u);
    EXPECT_EQ(tab->topNameText[0]->text(), "Mira");
    EXPECT_EQ(tab->topNameText[1]->text(), "Ana");
    EXPECT_EQ(tab->topNameText[2]->text(), "") << "two rows, three slots";
    screentest::UiRig::Screenshot("leaderboard-tab-short");
}

TEST_F(LeaderboardTabTest, TheListKeepsAFewRowViewsForAnyLengthAndShowsNamesAsTyped) {
    std::vector<LeaderboardItemData> rivals = Rivals(300);
    // Put on the first rival, so the markup reaches both the first row and the first top slot.
    rivals[0].displayName = "<b>Bold</b>";
    ASSERT_NE(Open(rivals, 0), nullptr);
    engine::RecyclingList* list = tab->scroller.get();
    EXPECT_EQ(list->NumberOfCells(), 301);
    // The number of views right after opening is the measure for the scrolling below.
    const int created = list->CreatedCellCount();
    EXPECT_LT(created, 16) << "only the rows in sight have views";
    EXPECT_EQ(Cell(0)->nameText->text(), "<b>Bold</b>");
    EXPECT_FALSE(Cell(0)->nameText->richText()) << "a typed name is never markup";
    EXPECT_FALSE(tab->topNameText[0]->richText());
    screentest::UiRig::Screenshot("leaderboard-tab");

    // Scrolling to the end reuses the same views; the last row is the player, rank 301.
    // The rows in sight, and one on each side, whatever the place in the list.
    int most = created;
    // Visits 21 evenly spaced offsets from the top to the end, with i = 10 halfway. Each gets a
    // frame, so the list has to swap its rows at every stop, and the highest count seen is kept.
    for (int i = 0; i <= 20; ++i) {
        list->SetScrollOffset(list->OffsetShowingRowAtBottom(300) * static_cast<float>(i) / 20.0f);
        Step();
        most = std::max(most, list->CreatedCellCount());
    }
    EXPECT_LE(most, created + 2);
    // Index 300 is the last of 301 rows. Its view exists only because the loop ended with that row
    // at the bottom edge.
    ASSERT_NE(Cell(300), nullptr);
    EXPECT_EQ(Cell(300)->nameText->text(), "Ana");
    EXPECT_EQ(Cell(300)->normalRankText->text(), "301");
    EXPECT_EQ(tab->playerLeaderboardItemView->normalRankText->text(), "301");

    // Selecting the tab again shows the start of the list.
    HomeMenuEvents::OnTabTypeChanged.Invoke(HomeTabType::Shop);
    Step();
    EXPECT_FALSE(tab->root->activeSelf());
    HomeMenuEvents::OnTabTypeChanged.Invoke(HomeTabType::Leaderboard);
    Step();
    EXPECT_TRUE(tab->root->activeSelf());
    // The list was left at its far end, so a zero here means that selecting the tab moved it back.
    EXPECT_EQ(list->ScrollOffset(), 0);
}

TEST_F(LeaderboardTabTest, TheNamePopupRefusesShortNamesKeepsAnUnchangedOneAndAcceptsThree) {
    ASSERT_NE(Open(kRivals, 70), nullptr);
    TapButton(tab->changeNameButton.get());
    // Gives the popup time to finish opening before it is used.
    StepSeconds(0.5f);
    ChangeNamePopup* popup = NamePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->nameInputField->text(), "Ana") << "filled with the current name";
    screentest::UiRig::Screenshot("change-name-popup");

    // Confirming the same name is neither a success nor a failure: there is no notice and the
    // popup stays open.
    Rename("Ana");
    EXPECT_EQ(TakeNotice(), "") << "an unchanged name does nothing";
    EXPECT_NE(NamePopup(), nullptr);

    Rename("Bo");
    // The expected text is the text key itself, not a translated sentence.
    EXPECT_EQ(TakeNotice(), "STRING_CHANGE_NAME_FAIL");
    EXPECT_EQ(popup->nameInputField->text(), "Ana") << "the old name is put back";
    EXPECT_EQ(user->DisplayName(), std::optional<std::string>("Ana"));
    EXPECT_NE(NamePopup(), nullptr);

    Rename("Bob");
    EXPECT_EQ(TakeNotice(), "STRING_CHANGE_NAME_SUCCESS");
    StepSeconds(0.5f);
    // A successful rename closes the popup by itself, unlike the two attempts before it.
    EXPECT_EQ(NamePopup(), nullptr);
    EXPECT_EQ(user->DisplayName(), std::optional<std::string>("Bob"));
    // The new name has to reach each place that shows it without the tab being opened again.
    EXPECT_EQ(tab->nameText->text(), "Bob");
    EXPECT_EQ(tab->playerLeaderboardItemView->nameText->text(), "Bob");
    EXPECT_EQ(leaderboard->GetPlayerLeaderboardItemModel()->displayName, "Bob") << "the shared row";
}

TEST_F(LeaderboardTabTest, RenamingFromTheTabEndsTheLeaderboardLessonOnce) {
    ASSERT_NE(Open(kRivals, 70), nullptr);
    // The first name doubles as a check that markup is stored and shown unchanged. The second
    // gives the lesson a chance to be completed twice.
    for (const char* name : {"<b>x</b>", "Second"}) {
        TapButton(tab->changeNameButton.get());
        StepSeconds(0.5f);
        Rename(name);
        EXPECT_EQ(TakeNotice(), "STRING_CHANGE_NAME_SUCCESS") << name;
        StepSeconds(0.5f);
        if (std::string(name) == "<b>x</b>") {
            EXPECT_EQ(user->DisplayName(), std::optional<std::string>("<b>x</b>")) << "stored as typed";
            EXPECT_EQ(tab->nameText->text(), "<b>x</b>");
        }
    }
    EXPECT_TRUE(user->GetTutorialProgress(TutorialType::LEADERBOARD));
    // Two renames succeeded, yet the completion is reported a single time.
    EXPECT_EQ(analytics.Named("tutorial_complete").size(), 1u);
}

TEST_F(LeaderboardTabTest, TheProfileKeepsOnlyNamesOfThreeToTwentyUnitsWithoutControlCharacters) {
    struct Case {
        const char* name;
        std::string typed;
        std::optional<std::string> kept;
    };
    const std::string twenty(20, 'a');
    // Control characters are removed first and the rest is counted afterwards. "B\to\nb\x7f" is
    // cut from six characters to "Bob" and kept, while "B\x01\x02o" is cut to two and refused. The
    // bytes C2 85 are the control character U+0085 in UTF-8. Some literals are split after a hex
    // escape because a following a or b would be read as another hex digit.
    const Case cases[] = {
        {"three letters", "Bob", "Bob"},
        {"two letters", "Bo", std::nullopt},
        {"twenty letters", twenty, twenty},
        {"twenty-one letters", twenty + "a", std::nullopt},
        {"control characters removed", "B\to\nb\x7f", "Bob"},
        {"only two once they are removed", "B\x01\x02o", std::nullopt},
        {"a second-block control character",
         "Bo\xc2\x85"
         "b",
         "Bob"},
        {"markup kept as typed", "<i>", "<i>"},
        // Each of these is two UTF-16 units: ten of them are twenty, eleven too many.
        {"ten emoji",
         [] {
             // Each emoji is four bytes in UTF-8, so ten make 40 bytes but 20 units. A limit on
             // bytes would wrongly refuse this name.
             std::string s;
             for (int i = 0; i < 10; ++i) s += "\xF0\x9F\x98\x80";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 10; ++i) s += "\xF0\x9F\x98\x80";
             return s;
         }()},
        {"eleven emoji",
         [] {
             // Eleven emoji are 22 units, so the name is refused although it has only eleven
             // visible characters. By the same count an emoji and a letter make 2 + 1 = 3 units,
             // just enough, and two accented letters make 2 units in four bytes, too few.
             std::string s;
             for (int i = 0; i < 11; ++i) s += "\xF0\x9F\x98\x80";
             return s;
         }(),
         std::nullopt},
        {"one emoji and a letter",
         "\xF0\x9F\x98\x80"
         "a",
         "\xF0\x9F\x98\x80"
         "a"},
        {"accented letters count once", "\xC3\xA9\xC3\xA9", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from "Ana", so a name kept by an earlier case cannot pass for this
        // one's result.
        user->SetData(nlohmann::json{{"displayName", "Ana"}}.dump());
        EXPECT_EQ(UserData::CleanDisplayName(c.typed), c.kept);
        // The setter reports true exactly when the cleaning rule gives a name, so the two cannot
        // drift apart.
        EXPECT_EQ(user->SetDisplayName(c.typed), c.kept.has_value());
        // A refused name leaves the old one in place; it is neither cleared nor shortened to fit.
        EXPECT_EQ(user->DisplayName(), c.kept ? c.kept : std::optional<std::string>("Ana"));
    }
}

}  // namespace
