#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/board/LevelConfigSO.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/level/ComboManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/PointManager.h"
#include "gameplay/level/PopupManager.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "tests/gameplay/BoardSceneSupport.h"
#include "tests/gameplay/LevelFlowFakes.h"

// The board scene with the level flow around it: the profile, the level runner, countdown, combo,
// boosters, the level-end popups and the view manager, and fakes behind the upper layers' ports.
namespace flowtest {

class LevelScene : public boardtest::BoardScene {
protected:
    LevelScene() {
        engine::Time::SetTimeScale(1);
        engine::Random::InitState(11);
        engine::SystemRandom::SeedSequence(11);
        PointManager::ResetForTests();
        TutorialManager::ResetForTests();

        engine::GameObject* ui = engine::GameObject::Create("UIManager");
        ui->AddComponent<engine::Canvas>();
        ui->AddComponent<engine::CanvasScaler>();
        uiManager = ui->AddComponent<molvane::UIManager>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

        engine::GameObject* flow = engine::GameObject::Create("LevelFlow");
        user = flow->AddComponent<UserData>();
        user->SetData(R"({"displayName":"Tester"})");
        levelManager = flow->AddComponent<LevelManager>();
        levelManager->SetGameBoard(board->transform());
        timeManager = flow->AddComponent<TimeManager>();
        comboManager = flow->AddComponent<ComboManager>();
        boosterManager = game.boosters;  // the game composes the booster registry
        popupManager = flow->AddComponent<PopupManager>();
    }
    ~LevelScene() override { engine::Time::SetTimeScale(1); }

    // Loads a level table from its rows' JSON objects (levels numbered from 1).
    void UseLevels(const std::vector<std::string>& rows) {
        std::string text = "[";
        for (size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i];
        text += "]";
        ASSERT_TRUE(levels.LoadFromText(text, "TestLevels", itemManager->ItemConfig()));
        ASSERT_EQ(levels.Datas().size(), rows.size()) << "a test level was refused";
        levelManager->SetLevelConfig(&levels);
    }
    static std::string Row(int level, float time, const std::string& gridMap, const std::string& items) {
        return R"({"level":)" + std::to_string(level) + R"(,"time":)" + std::to_string(time) +
               R"(,"gridMapString":")" + gridMap + R"(","itemDataString":")" + items + R"("})";
    }

    // The views of the board on screen, in unit order (after a build).
    void TakeViews() {
        views.clear();
        for (const auto& ref : GridUnitManager::I()->CurrentGridUnitViews) views.push_back(ref.get());
    }
    void Start(int level) {
        gameManager->StartLevel(level);
        TakeViews();
        Step();
    }

    // A player past every lesson of the level starts and the combo's: levels made for a test open
    // none, and their countdowns run from the start.
    void SkipLessons() {
        for (const auto& lesson : TutorialManager::LEVEL_TUTORIALS)
            user->ModifTutorialProgress(lesson.type, true);
        user->ModifTutorialProgress(TutorialType::COMBO_BAR, true);
    }
    bool Shown(const char* identifier) const { return uiManager->IsSpecificViewShown(identifier); }
    // Presses and releases the pointer on the middle of a button.
    void Click(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        auto corners = button->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Vector2 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        engine::Input::InjectPointerDown(middle);
        Step();
        engine::Input::InjectPointerUp(middle);
        Step();
    }
    template <class T>
    T* OpenView(const char* identifier) const {
        molvane::BaseUIView* view = nullptr;
        if (!uiManager->IsSpecificViewShown(identifier, view)) return nullptr;
        return dynamic_cast<T*>(view);
    }
    // Children of the board that are still there (destruction takes effect at the end of a frame).
    int BoardChildren() const { return static_cast<int>(board->Children().size()); }

    WiredFakes fakes;
    LevelConfigSO levels;
    molvane::UIManager* uiManager = nullptr;
    UserData* user = nullptr;
    LevelManager* levelManager = nullptr;
    TimeManager* timeManager = nullptr;
    ComboManager* comboManager = nullptr;
    BoosterManager* boosterManager = nullptr;
    PopupManager* popupManager = nullptr;
};

}  // namespace flowtest
