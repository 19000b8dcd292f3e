// The game's entry point: the command line, the window or a headless run, and the frame loop.
//
// For now the game is its main road: the shipped levels played one after another on the board,
// with the player's sound and haptics settings kept in the save file.

#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/backend/GameMain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/haptics/VibrationManager.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "gameplay/board/BoardLayout.h"
#include "gameplay/board/DragManager.h"
#include "gameplay/board/ItemManager.h"
#include "gameplay/board/LevelConfigSO.h"
#include "gameplay/core/EventManager.h"
#include "gameplay/level/GameManager.h"

namespace {

// Lays out a level, and the next one a moment after a win; after the last level it starts again.
class LevelRunner : public engine::Component {
public:
    void Start() override {
        ItemManager* items = ItemManager::I();
        auto text = engine::Resources::LoadText("Configs/LevelConfig");
        if (!items || !text || !levels_.LoadFromText(*text, "Configs/LevelConfig", items->ItemConfig())) {
            engine::Log::Error("[Game] The level table could not be loaded");
            return;
        }
        board_ = engine::Ref<engine::GameObject>(engine::GameObject::Create("GameBoard"));
        token_ = GameManager::I()->CurGameState.OnValueChanged.Add([this](const EGameState& s) {
            if (s == EGameState::Win) StartCoroutine(NextLevel(this));
        });
        Play(1);
    }
    void OnDestroy() override {
        if (GameManager::IsSingletonAlive()) GameManager::I()->CurGameState.OnValueChanged.Remove(token_);
    }
    bool WantsUpdate() const override { return false; }

private:
    static engine::Routine NextLevel(LevelRunner* self) {
        co_await engine::Wait(1.0f);
        int next = self->GetLevelOrFirst(self->level_ + 1);
        self->Play(next);
    }
    int GetLevelOrFirst(int n) const { return levels_.GetLevelData(n) ? n : 1; }
    void Play(int number) {
        auto level = levels_.GetLevelData(number);
        if (!level || !board_) return;
        level_ = number;
        BoardLayout::CleanLevel(board_->transform());
        BoardLayout::GenerateLevel(level->DeepClone(), board_->transform());
        engine::Log::Info("[Game] Level " + std::to_string(number));
        GameManager::I()->SetPlaying();
    }

    LevelConfigSO levels_;
    engine::Ref<engine::GameObject> board_;
    engine::Event<const EGameState&>::Token token_ = 0;
    int level_ = 0;
};

// Builds the game into the application's scene.
void ComposeGame(engine::Application& app) {
    (void)app;
    BoardLayout::EnsureCamera();
    engine::GameObject* main = engine::GameObject::Create("Main");
    auto* save = main->AddComponent<molvane::SaveManager>();
    auto* sound = main->AddComponent<molvane::SoundManager>();
    auto* vibration = main->AddComponent<molvane::VibrationManager>();
    save->RegisterSaveData(sound);
    save->RegisterSaveData(vibration);
    save->Load();

    main->AddComponent<EventManager>();
    main->AddComponent<GameManager>();
    main->AddComponent<DragManager>();
    main->AddComponent<ItemManager>()->Init();
    main->AddComponent<LevelRunner>();
    sound->PlayMusic("bgm-gamePlay");
}

}  // namespace

int main(int argc, char** argv) {
    // The authored data of this build, unless SHELFWISE_DATA points elsewhere.
    if (!std::getenv("SHELFWISE_DATA")) engine::Resources::SetDataRoot(SHELFWISE_DEFAULT_DATA);
    return engine::GameMain::Run(argc, argv, ComposeGame);
}
