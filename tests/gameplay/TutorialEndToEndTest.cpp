// The composed game, played by pointer events only on a data folder: levels 1 to 4 show the
// match, combo, Refresh and Freeze lessons once each; after a restart on the same folder the save
// file keeps them done and replaying those levels shows none of them again.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/board/BoardSolver.h"
#include "gameplay/board/GridCellView.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/GridUnitView.h"
#include "gameplay/core/Define.h"
#include "gameplay/level/ComboManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/PointManager.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/FireworkPopup.h"
#include "gameplay/screens/FrameBooster.h"
#include "gameplay/screens/GameplayMenu.h"
#include "gameplay/screens/NextStagePopup.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/WinSpecialPopup.h"
#include "gameplay/startup/GameComposition.h"
#include "gameplay/startup/MainManager.h"
#include "gameplay/tutorial/TutorialComboPopup.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/BoardTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"
#include "tests/gameplay/LevelFlowFakes.h"

namespace {

constexpr const char* kDeviceId = "tutorial-end-to-end";
constexpr float kFrame = 1.0f / 60.0f;

// One run of the game on the data folder, from its start to the end of the object.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& folder) {
        GameComposition::Settings settings;
        settings.persistentDataPath = folder;
        settings.seed = 7;
        game = GameComposition::Compose(settings);
        token = molvane::UIManager::OnOpenedView.Add(
            [this](molvane::BaseUIView* view) { ++opened[view->Identifier()]; });
        Step();
    }
    ~GameRun() {
        molvane::UIManager::OnOpenedView.Remove(token);
        engine::Application::SetPersistentDataPath({});
    }

    void Step(int frames = 1) { app.StepFrames(frames, kFrame); }
    void StepSeconds(float seconds) { app.RunFor(seconds, kFrame); }
    bool Shown(const char* identifier) const { return game.ui->IsSpecificViewShown(identifier); }
    template <class T>
    T* View(const char* identifier) const {
        molvane::BaseUIView* view = nullptr;
        return game.ui->IsSpecificViewShown(identifier, view) ? dynamic_cast<T*>(view) : nullptr;
    }
    void Tap(engine::Vector2 point) {
        engine::Input::InjectPointerDown(point);
        Step();
        engine::Input::InjectPointerUp(point);
        Step();
    }
    void Click(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        Tap(button->GetComponent<engine::RectTransform>()->WorldRect().center());
    }
    void Drag(const BoardSolver::Step& step) {
        boardtest::DragFrontSlot(app, *game.camera, kFrame, step.fromUnit, step.fromSlot, step.toUnit,
                                 step.toSlot);
    }
    // Takes the booster gift that comes before a booster's lesson.
    void TakeGift() {
        if (auto* reward = View<RewardPopup>(Define::UIName::REWARD_POPUP)) {
            Click(reward->_btnOk.get());
            StepSeconds(2);
        }
    }
    // Solves the board on screen and plays it to the win; the combo lesson's button is pressed
    // when it shows.
    void PlayToWin() {
        BoardSolver solver(200000);
        const auto solution = solver.Solve(GridUnitManager::I()->Board().Snapshot());
        ASSERT_TRUE(solution.has_value());
        for (const BoardSolver::Step& step : *solution) {
            ASSERT_TRUE(game.game->IsPlaying());
            const std::string before = boardtest::Describe(GridUnitManager::I()->Board());
            Drag(step);
            StepSeconds(0.3f);
            ASSERT_NE(before, boardtest::Describe(GridUnitManager::I()->Board())) << "the drag moved nothing";
            if (auto* combo = View<TutorialComboPopup>(Define::UIName::TUTORIAL_COMBO)) {
                // The combo the lesson shows waits for its OK.
                const int shown = ComboManager::I()->CurrentCombo();
                StepSeconds(5);
                EXPECT_EQ(ComboManager::I()->CurrentCombo(), shown);
                EXPECT_GT(shown, 0);
                Click(combo->button.get());
            }
        }
        for (int frame = 0; frame < 120 && game.game->IsPlaying(); ++frame)
            Step();  // the last match's effect
        ASSERT_EQ(game.game->CurGameState.Value(), EGameState::Win);
    }
    // From the win to the next level through the win, reward and next-stage popups.
    void GoOn() {
        StepSeconds(FireworkPopup::kSeconds + 0.2f);
        auto* win = View<WinSpecialPopup>(Define::UIName::WIN_SPECIAL_POPUP);
        ASSERT_NE(win, nullptr);
        StepSeconds(3.1f);
        Click(win->claimButton.get());
        StepSeconds(0.2f);
        auto* reward = View<RewardPopup>(Define::UIName::REWARD_POPUP);
        ASSERT_NE(reward, nullptr);
        Click(reward->_btnOk.get());
        StepSeconds(1.6f);
        auto* next = View<NextStagePopup>(Define::UIName::NEXT_STAGE_POPUP);
        ASSERT_NE(next, nullptr);
        Click(next->continueButton.get());
        StepSeconds(1);  // the popup's close animation
    }
    engine::Button* BoosterButton(FrameBooster* frame) const {
        return frame ? frame->boosterButton.get() : nullptr;
    }
    GameplayMenu* Hud() const { return View<GameplayMenu>(Define::UIName::GAMEPLAY_MENU); }
    int Opened(const char* identifier) const {
        const auto it = opened.find(identifier);
        return it == opened.end() ? 0 : it->second;
    }

    engine::Application app;
    GameComposition::Objects game;
    std::map<std::string, int> opened;
    engine::Event<molvane::BaseUIView*>::Token token = 0;
};

// The shipped data, a fresh folder and the outside services faked, with no lesson taught yet.
class TutorialEndToEndTest : public ::testing::Test {
protected:
    TutorialEndToEndTest() {
        engine::Device::SetUniqueIdentifier(kDeviceId);
        TutorialManager::ResetForTests();
    }
    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    flowtest::WiredFakes fakes;
};

constexpr const char* kLessons[] = {Define::UIName::TUTORIAL_MATCH_THREE, Define::UIName::TUTORIAL_COMBO,
                                    Define::UIName::TUTORIAL_BOOSTER_STRIKE,
                                    Define::UIName::TUTORIAL_BOOSTER_FREEZE};

TEST_F(TutorialEndToEndTest, LevelsOneToFourTeachEachLessonOnceAndARestartNeverShowsThemAgain) {
    int32_t coinsAtQuit = 0;
    {
        GameRun run(folder.path());
        ASSERT_EQ(run.game.levels->CurrentLevel(), 1);
        EXPECT_TRUE(run.Shown(Define::UIName::TUTORIAL_MATCH_THREE));
        run.PlayToWin();  // its first match ends the match lesson
        EXPECT_FALSE(run.Shown(Define::UIName::TUTORIAL_MATCH_THREE));
        run.GoOn();

        ASSERT_EQ(run.game.levels->CurrentLevel(), 2);
        run.PlayToWin();  // the combo lesson opens at its first match and is closed by its button
        run.GoOn();

        ASSERT_EQ(run.game.levels->CurrentLevel(), 3);
        EXPECT_TRUE(run.Shown(Define::UIName::TUTORIAL_BOOSTER_STRIKE));
        run.TakeGift();
        EXPECT_EQ(run.game.user->GetBoosterTypeAmount(BoosterType::Refresh), 3);
        run.Click(run.BoosterButton(run.Hud()->refreshBooster.get()));
        EXPECT_FALSE(run.Shown(Define::UIName::TUTORIAL_BOOSTER_STRIKE));
        run.StepSeconds(1);
        run.PlayToWin();
        run.GoOn();

        ASSERT_EQ(run.game.levels->CurrentLevel(), 4);
        EXPECT_TRUE(run.Shown(Define::UIName::TUTORIAL_BOOSTER_FREEZE));
        run.TakeGift();
        run.Click(run.BoosterButton(run.Hud()->freezeBooster.get()));
        EXPECT_FALSE(run.Shown(Define::UIName::TUTORIAL_BOOSTER_FREEZE));
        run.PlayToWin();

        for (const char* lesson : kLessons) EXPECT_EQ(run.Opened(lesson), 1) << lesson;
        EXPECT_EQ(fakes.analytics.Named("tutorial_begin").size(), 4u);
        EXPECT_EQ(fakes.analytics.Named("tutorial_complete").size(), 4u);
        // Every change is saved by the end of its frame (the save's own thread writes it); this save
        // finds nothing left to write.
        run.game.save->WaitForWrites();
        EXPECT_FALSE(run.game.save->Save());
        coinsAtQuit = run.game.user->Coin();
    }

    const nlohmann::json profile = savetest::SavedModule(
        savetest::ReadSaveFile(folder.path(), molvane::SaveManager::SAVE_NAME, kDeviceId), "UserData");
    ASSERT_TRUE(profile.is_object()) << "the profile is in the save file";
    for (const char* name : {"MATCH_THREE", "COMBO_BAR", "STRIKE_BOOSTER", "FREEZE_BOOSTER"})
        EXPECT_EQ(profile["tutorialProgressDic"][name], true) << name;

    TutorialManager::ResetForTests();
    GameRun again(folder.path());
    EXPECT_EQ(again.game.user->Stage(), 5);
    EXPECT_EQ(again.game.user->Coin(), coinsAtQuit + Define::WIN_LEVEL_COIN_REWARD)
        << "level 4's win, left on its popup, is paid; the claimed ones are not paid again";
    for (int level = 1; level <= 4; ++level) {
        again.game.game->StartLevel(level);
        again.Step();
        EXPECT_FALSE(TutorialManager::I()->IsTutorialPlaying()) << "level " << level;
        if (level == 2) again.PlayToWin();  // its matches open no combo lesson now
    }
    for (const char* lesson : kLessons) EXPECT_EQ(again.Opened(lesson), 0) << lesson;
}

// A lesson closes with its level: after home or a retry no lesson stays open above the screens,
// the game does not think one is playing, and the level shows one copy when it starts again.
TEST_F(TutorialEndToEndTest, ALessonClosesWithItsLevelAndOpensOnceWhenTheLevelStartsAgain) {
    GameRun run(folder.path());
    const auto copies = [&run] {
        int n = 0;
        for (const auto* view : run.game.ui->GetOpenedViewsInLayer(molvane::EUILayer::AlwaysOnTop))
            n += view->Identifier() == Define::UIName::TUTORIAL_MATCH_THREE;
        return n;
    };
    ASSERT_EQ(copies(), 1);
    ASSERT_TRUE(TutorialManager::I()->IsTutorialPlaying());

    run.game.levels->RetryLevel();
    run.Step(10);
    EXPECT_EQ(copies(), 1) << "the retried level teaches it again, once";
    EXPECT_EQ(run.Opened(Define::UIName::TUTORIAL_MATCH_THREE), 2);

    run.game.manager->BackToHomeMenu(nullptr);
    run.Step(10);
    EXPECT_EQ(copies(), 0);
    EXPECT_FALSE(TutorialManager::I()->IsTutorialPlaying());
    EXPECT_FALSE(run.game.user->GetTutorialProgress(TutorialType::MATCH_THREE)) << "left, not learnt";
    EXPECT_TRUE(run.Shown(Define::UIName::HOME_MENU));

    run.game.game->StartLevel(1);
    run.Step(10);
    EXPECT_EQ(copies(), 1);
    run.PlayToWin();
    EXPECT_EQ(copies(), 0);
}

// The game quit with the win popup open: the stage is already up, and the win's base payout (its
// coins once and its stars) is paid at the next start, once.
using WinPayoutEndToEndTest = TutorialEndToEndTest;

TEST_F(WinPayoutEndToEndTest, AWinLeftOnItsPopupIsPaidOnceAtTheNextStart) {
    int32_t coins = 0, stars = 0, points = 0;
    {
        GameRun run(folder.path());
        coins = run.game.user->Coin();
        stars = run.game.user->Star();
        run.PlayToWin();
        points = PointManager::I()->GetCurrentPoint();
        run.StepSeconds(FireworkPopup::kSeconds + 0.2f);
        ASSERT_TRUE(run.Shown(Define::UIName::WIN_SPECIAL_POPUP));
        EXPECT_EQ(run.game.user->Stage(), 2);
        EXPECT_EQ(run.game.user->Coin(), coins) << "not claimed";
    }  // quit here
    ASSERT_GT(points, 0);
    {
        GameRun next(folder.path());
        EXPECT_EQ(next.game.user->Stage(), 2);
        EXPECT_EQ(next.game.user->Coin(), coins + Define::WIN_LEVEL_COIN_REWARD);
        EXPECT_EQ(next.game.user->Star(), stars + points);
    }
    GameRun third(folder.path());
    EXPECT_EQ(third.game.user->Coin(), coins + Define::WIN_LEVEL_COIN_REWARD) << "paid once";
    EXPECT_EQ(third.game.user->Star(), stars + points);
}

}  // namespace
