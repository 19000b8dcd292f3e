// The meta records in the whole game as the program builds it: the ten cloud modules, and a
// headless play-through by pointer drags whose save file holds every record under its member names.

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/backend/SoftwareCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/board/BoardSolver.h"
#include "gameplay/board/GridCellView.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/GridUnitView.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/TutorialType.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/WinPopupManager.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/startup/MainManager.h"
#include "meta/collection/CollectionItemSetsManager.h"
#include "meta/shelf/ShelfManager.h"
#include "meta/theme/ThemeManager.h"
#include "meta/winstreak/WinStreakManager.h"
#include "services/backend/GameServices.h"
#include "tests/app/EveryLayer.h"
#include "tests/app/SavedKeys.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"

namespace {

// Runs the whole game without a window and checks what the collection, streak, shelf and theme
// managers keep in memory, export to the cloud and write to the save file. One fixture composes
// the game at level 2, and its helpers solve the board and replay the solution as pointer drags.
// Progress made during a level is held apart from the saved record, so the tests compare the two
// after a retry, a loss, an exit to home and a win. Save entries are read back by the same device
// identifier that was set before the game was composed.
constexpr float kFrame = 1.0f / 60.0f;

// The member names of a JSON object, in order.
std::vector<std::string> Members(const nlohmann::ordered_json& object) {
    // A value that is not an object gives an empty list, so a wrongly shaped record fails the
    // comparison instead of throwing. The ordered JSON type keeps the order of the text, which
    // makes the order of the names part of what is checked.
    std::vector<std::string> names;
    if (object.is_object())
        for (const auto& [name, value] : object.items()) names.push_back(name);
    return names;
}

// Fixture that owns one composed game per test. The manager pointers are borrowed from the game's
// singletons and are fetched only after composing. Data, folder and application are declared
// before the game, so they are ready when the constructor body composes it and are still alive
// when the destructor body takes it down.
class MetaPlayThroughTest : public testing::Test {
protected:
    // A new player whose first level is level 2 (no lesson).
    MetaPlayThroughTest() {
        engine::Device::SetUniqueIdentifier(device);
        game = apptest::ComposeEveryLayer(folder.path(), 9, 2);
        // A player who has seen the lessons (the combo lesson would stop the drags).
        for (const auto& member : molvane::EnumTraits<TutorialType>::members)
            game.user->ModifTutorialProgress(member.value, true);
        collection = CollectionItemSetsManager::I();
        streak = WinStreakManager::I();
        shelves = ShelfManager::I();
        themes = ThemeManager::I();
    }
    // The step after Destroy lets the application process the removal while the folder and
    // application still exist. Clearing the data path afterwards keeps the next test from
    // inheriting this one's folder.
    ~MetaPlayThroughTest() override {
        engine::Destroy(game.main);
        app.Step(0.1f);
        engine::Application::SetPersistentDataPath({});
    }

    void Step(int frames = 1) { app.StepFrames(frames, kFrame); }
    void Drag(const BoardSolver::Step& step) {
        // The slots come from a solver step, so they fit only the board that results from all the
        // steps before it. The 0.3 seconds that follow, about 18 frames, let the game react before
        // the next drag starts.
        boardtest::DragFrontSlot(app, *game.camera, kFrame, step.fromUnit, step.fromSlot, step.toUnit,
                                 step.toSlot);
        app.RunFor(0.3f, kFrame);
    }
    // The moves that win the board as it stands.
    std::vector<BoardSolver::Step> Solution() const {
        // Solves a snapshot, so the live board is not touched. If no solution is found, the
        // expectation records the failure and an empty list comes back, leaving the callers with
        // no drags to make.
        BoardSolver solver(200000);
        auto solution = solver.Solve(GridUnitManager::I()->Board().Snapshot());
        EXPECT_TRUE(solution.has_value());
        return solution.value_or(std::vector<BoardSolver::Step>{});
    }
    // Plays moves of the solution until at least one triple has matched.
    void PlayUntilAMatch() {
        app.RunFor(2.0f, kFrame);  // the shelves' way in
        // The solution is worked out once, before the first drag, and not again after each move;
        // skipping or reordering steps would make the later ones invalid.
        for (const BoardSolver::Step& step : Solution()) {
            Drag(step);
            // Returning at the first match leaves the level unfinished with progress pending. If
            // nothing ever matches, the loop simply ends, so a caller that relies on a match must
            // check for it.
            if (!collection->LevelCollectionProgress().Empty()) return;
        }
    }
    void WinByDrags() {
        app.RunFor(2.0f, kFrame);  // the shelves' way in
        for (const BoardSolver::Step& step : Solution()) Drag(step);
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_EQ(game.game->CurGameState.Value(), EGameState::Win);
    }
    // Every triple of the level as it is on the board: item id -> triples.
    static std::map<std::string, int> TriplesOnBoard() {
        // Counts the filled slots of every layer of every unit, hidden layers included, with id 0
        // meaning an empty slot. Dividing by three turns items into triples: six items with id 7
        // become {"7": 2}.
        std::map<std::string, int> items;
        const BoardModel& board = GridUnitManager::I()->Board();
        for (int u = 0; u < board.UnitCount(); ++u)
            for (const auto& layer : board.Unit(u)->grids)
                for (int s = 0; s < 3; ++s)
                    if (layer.IdAt(s) != 0) ++items[std::to_string(layer.IdAt(s))];
        for (auto& [id, count] : items) count /= 3;
        return items;
    }
    // Reads the committed record, not the progress of the running level, in the same id-to-count
    // form as TriplesOnBoard so the two maps can be compared directly.
    std::map<std::string, int> SavedCounts() const {
        std::map<std::string, int> counts;
        for (const auto& [id, progress] : collection->Data().collectionProgressDic.Entries())
            counts[id] = progress.matchTime;
        return counts;
    }
    // Whether every shelf of the board wears the sprite.
    static bool EveryShelfWears(const engine::Sprite* sprite) {
        // Views that are gone or have no sprite are passed over. The count makes a board with no
        // shelves at all return false instead of passing for lack of a mismatch.
        int shelves = 0;
        for (const auto& ref : GridUnitManager::I()->CurrentGridUnitViews) {
            const GridUnitView* view = ref.get();
            if (!view || !view->sprite) continue;
            ++shelves;
            if (view->sprite->sprite() != sprite) return false;
        }
        return shelves > 0;
    }

    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    const std::string device = "meta-records-device";
    engine::Application app;
    GameComposition::Objects game;
    CollectionItemSetsManager* collection = nullptr;
    WinStreakManager* streak = nullptr;
    ShelfManager* shelves = nullptr;
    ThemeManager* themes = nullptr;
};

TEST_F(MetaPlayThroughTest, TenCloudModulesRegisterAndExportWhatTheSaveWrites) {
    Step(2);
    std::vector<std::string> keys;
    // The keys are sorted before comparing, so registration order does not matter, but a missing,
    // extra or duplicate module fails.
    for (IPlayfabData* module : GameServices::I()->PlayfabDataList()) keys.push_back(module->Key());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"CollectionItemManager", "DailyBonusManager", "GameAds",
                                              "GameIAP", "ShelfManager", "SpinWheelManager", "ThemeManager",
                                              "TimePackManager", "UserData", "WinStreakManager"}));

    // Each meta record is moved away from its defaults first; otherwise a module that exported
    // only defaults could still match the save.
    collection->ModifyCollectionProgress("4", 3, false);
    streak->AddWinStreakPoint(6);
    shelves->ModifyUnlockedShelves("2");
    themes->SaveJigsawPiece("2", 3);
    ASSERT_TRUE(game.save->Save());
    const auto entries = apptest::SavedEntries(folder.path(), device);
    for (IPlayfabData* module : GameServices::I()->PlayfabDataList()) {
        SCOPED_TRACE(module->Key());
        // Stops before the lookup below, which would throw on a missing key.
        ASSERT_TRUE(entries.count(module->Key()));
        EXPECT_EQ(module->ExportData(), entries.at(module->Key()));
    }

    // A cloud copy replaces lists and maps whole.
    themes->ImportData(
        R"({"curSelectedTheme":"2","unlockedThemes":["2"],"themeCollectedPieces":{"3":{"pieces":[1]}}})");
    // Theme 1 and its four default pieces, and the piece 3 saved for theme 2 above, must all be
    // gone. An import that merged would keep them.
    EXPECT_EQ(themes->GetUserUnlockedThemes(), (std::vector<std::string>{"2"}));
    EXPECT_TRUE(themes->GetCollectedPieces("1").empty());
    EXPECT_TRUE(themes->GetCollectedPieces("2").empty());
    shelves->ImportData(R"({"curSelectedShelf":"1","unlockedShelves":["1"]})");
    EXPECT_EQ(shelves->GetUserUnlockedShelfSkins(), (std::vector<std::string>{"1"}));

    // A cloud reset gives each meta record its defaults.
    for (IPlayfabData* module : {static_cast<IPlayfabData*>(collection), static_cast<IPlayfabData*>(streak),
                                 static_cast<IPlayfabData*>(shelves), static_cast<IPlayfabData*>(themes)})
        module->ImportData(module->GetDefaultData());
    // The exact text is compared, so member names, their order and the default values are all
    // fixed here.
    EXPECT_EQ(collection->ExportData(), R"({"collectionProgressDic":{}})");
    EXPECT_EQ(streak->ExportData(), R"({"currentWinStreakPoint":0,"currentWinStreakReward":0})");
    EXPECT_EQ(shelves->ExportData(), R"({"curSelectedShelf":"1","unlockedShelves":["1"]})");
    EXPECT_EQ(
        themes->ExportData(),
        R"({"curSelectedTheme":"1","unlockedThemes":["1"],"themeCollectedPieces":{"1":{"pieces":[1,2,3,4]}}})");
}

TEST_F(MetaPlayThroughTest, APlayThroughCommitsOnlyWonLevelsAndSavesEveryRecordUnderItsNames) {
    // The player's choices, before the first level is built.
    themes->UnlockTheme("4", {});
    themes->SetCurSelectedTheme("4");
    shelves->ModifyUnlockedShelves("3");
    shelves->SetCurSelectedShelf("3");
    // With the progress at 4, the single win later in this test is enough to fill the chest.
    game.user->SetWinChestProgress(4);
    Step(2);
    ASSERT_EQ(game.game->CurGameState.Value(), EGameState::Playing);
    ASSERT_EQ(game.levels->CurrentLevel(), 2);
    const engine::Sprite* skin = shelves->Config().GetShelfData("3")->midSprite;
    // A null sprite here would also equal that of a shelf with no picture, and the skin checks
    // would pass without proving anything.
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(EveryShelfWears(skin));
    EXPECT_EQ(game.levels->Background()->sprite(), themes->Config().GetThemeData("4")->gameSprite);
    app.RunFor(2.0f, kFrame);
    {
        const auto dir = std::filesystem::path(SHELFWISE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        engine::DrawList frame;
        engine::DrawRegistry::BuildFrame(frame);
        // Only the writing of the picture is checked, not its contents.
        EXPECT_TRUE(
            engine::SoftwareCanvas::Screenshot(frame, {1080, 1920}, dir / "LevelWithShelfSkinAndTheme.png"));
    }

    // A retried attempt and a lost one add nothing.
    PlayUntilAMatch();
    // Shows there was something to lose; without it, the empty progress after the retry would
    // prove nothing.
    ASSERT_FALSE(collection->LevelCollectionProgress().Empty());
    game.levels->RetryLevel();
    Step();
    EXPECT_TRUE(collection->LevelCollectionProgress().Empty());
    PlayUntilAMatch();
    game.game->Lose();
    Step();
    // The level's matches were pending when it was lost, so an empty saved record shows that a
    // loss does not commit them.
    EXPECT_TRUE(collection->Data().collectionProgressDic.Empty());

    // An attempt left for the home screen adds nothing either.
    ASSERT_TRUE(molvane::UIManager::I()->Close(Define::UIName::LOSE_POPUP, false));
    game.game->StartLevel(2);
    Step();
    PlayUntilAMatch();
    game.manager->BackToHomeMenu(nullptr);
    app.RunFor(1.0f, kFrame);
    EXPECT_TRUE(collection->Data().collectionProgressDic.Empty());

    // The won attempt: a shelf built by the box adder wears the skin too.
    molvane::UIManager::I()->Close(Define::UIName::HOME_MENU, false);
    game.game->StartLevel(2);
    Step();
    engine::SystemRandom random(3);
    const size_t before = GridUnitManager::I()->CurrentGridUnitViews.size();
    GridUnitManager::I()->TransformRandomNoneGrid(random);
    Step();
    // An equal count shows that the new shelf takes the place of an old one; the next check then
    // covers its skin along with the rest.
    EXPECT_EQ(GridUnitManager::I()->CurrentGridUnitViews.size(), before);
    EXPECT_TRUE(EveryShelfWears(skin));
    // Taken after the shelf change and before the drags, since the win clears the items away.
    // Equality with the saved counts also covers the earlier attempts: one leaked triple from the
    // retry, the loss or the exit would make a count too high.
    const std::map<std::string, int> triples = TriplesOnBoard();
    WinByDrags();
    EXPECT_EQ(SavedCounts(), triples);

    // The win popup's full chest draws a piece of a locked jigsaw theme (2 or 3; 5 is coming soon).
    app.RunFor(8.0f, kFrame);
    // Lists each theme with its number of pieces, so one piece of theme 2 reads "2:1". Themes 1
    // and 4 are left out because the player already owns them.
    std::vector<std::string> pieceThemes;
    for (const auto& [theme, pieces] : themes->Data().themeCollectedPieces.Entries())
        if (theme != "1" && theme != "4")
            pieceThemes.push_back(theme + ":" + std::to_string(pieces.pieces.size()));
    // Exactly one theme may have gained pieces, and the check must stop the test before the first
    // element is read.
    ASSERT_EQ(pieceThemes.size(), 1u);
    EXPECT_TRUE(pieceThemes[0] == "2:1" || pieceThemes[0] == "3:1") << pieceThemes[0];

    // The claim banks the level's stars.
    const int stars = game.user->Star();
    WinPopupManager::I()->ClaimReward(1, {});
    // The stars must really rise, or the streak check below could pass as zero equal to zero.
    // Going from 10 to 16 stars, for example, must leave 6 streak points, as this test adds none
    // by itself.
    EXPECT_GT(game.user->Star(), stars);
    EXPECT_EQ(streak->CurrentWinStreakPoint(), game.user->Star() - stars);

    ASSERT_TRUE(game.save->Save());
    const auto entries = apptest::SavedEntries(folder.path(), device);
    const auto record = [&](const char* key) { return nlohmann::ordered_json::parse(entries.at(key)); };
    const auto collectionRecord = record("CollectionItemManager");
    EXPECT_EQ(Members(collectionRecord), (std::vector<std::string>{"collectionProgressDic"}));
    // An empty collection would let the loop below run zero times and check nothing.
    ASSERT_FALSE(collectionRecord["collectionProgressDic"].empty());
    for (const auto& [id, progress] : collectionRecord["collectionProgressDic"].items())
        EXPECT_EQ(Members(progress), (std::vector<std::string>{"matchTime", "isClaimed"})) << id;
    EXPECT_EQ(Members(record("WinStreakManager")),
              (std::vector<std::string>{"currentWinStreakPoint", "currentWinStreakReward"}));
    EXPECT_EQ(Members(record("ShelfManager")),
              (std::vector<std::string>{"curSelectedShelf", "unlockedShelves"}));
    const auto themeRecord = record("ThemeManager");
    EXPECT_EQ(Members(themeRecord),
              (std::vector<std::string>{"curSelectedTheme", "unlockedThemes", "themeCollectedPieces"}));
    for (const auto& [id, pieces] : themeRecord["themeCollectedPieces"].items())
        EXPECT_EQ(Members(pieces), (std::vector<std::string>{"pieces"})) << id;
    // The selections made before the first level must survive the attempts, the trip home and the
    // win.
    EXPECT_EQ(record("ShelfManager")["curSelectedShelf"], "3");
    EXPECT_EQ(themeRecord["curSelectedTheme"], "4");
}

TEST_F(MetaPlayThroughTest, WithNoPieceLeftTheWinChestPaysCoins) {
    // Saves four pieces for each of the two themes, eight in all, so the chest has no piece left
    // to draw from them.
    for (const char* theme : {"2", "3"})
        for (int piece = 1; piece <= 4; ++piece) themes->SaveJigsawPiece(theme, piece);
    game.user->SetWinChestProgress(4);
    Step(2);
    // Taken after those saves, so any piece or unlock added by the chest would change the text.
    const std::string piecesBefore = themes->ExportData();
    WinByDrags();
    // Read after the win but before the popup has had its 8 seconds, in which the chest pays out.
    // A player with 100 coins here must end with exactly 400, so a second payment would fail too.
    const int coins = game.user->Coin();
    app.RunFor(8.0f, kFrame);
    EXPECT_EQ(game.user->Coin(), coins + 300);
    EXPECT_EQ(themes->ExportData(), piecesBefore);
}

}  // namespace
