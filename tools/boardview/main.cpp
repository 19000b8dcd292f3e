// boardview: the board of a level laid out with its views, for looking at it and playing it by hand
// or by a play script, without the rest of the game around it.
//
//   boardview [game options]      e.g. --headless --script shot.txt
//
// Run it from the repository root (the authored data is read from data/, or from SHELFWISE_DATA).
// The level is SHELFWISE_LEVEL (1 when unset). Every option of the game (--headless, --script,
// --frames, --seed ...) works as for the game itself.

#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/app/Application.h"
#include "engine/backend/GameMain.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "gameplay/board/BoardLayout.h"
#include "gameplay/board/DragManager.h"
#include "gameplay/board/ItemManager.h"
#include "gameplay/board/LevelConfigSO.h"
#include "gameplay/core/EventManager.h"
#include "gameplay/level/GameManager.h"

namespace {

int LevelNumber() {
    const char* text = std::getenv("SHELFWISE_LEVEL");
    if (!text) return 1;
    const int level = std::atoi(text);
    return level > 0 ? level : 1;
}

void ComposeBoard(engine::Application& app) {
    (void)app;
    BoardLayout::EnsureCamera();
    engine::GameObject::Create("Sound")->AddComponent<molvane::SoundManager>();
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    managers->AddComponent<EventManager>();
    auto* game = managers->AddComponent<GameManager>();
    managers->AddComponent<DragManager>();
    auto* items = managers->AddComponent<ItemManager>();
    items->Init();

    LevelConfigSO levels;
    const auto text = engine::Resources::LoadText("Configs/LevelConfig");
    if (!text || !levels.LoadFromText(*text, "Configs/LevelConfig", items->ItemConfig())) return;
    const int number = LevelNumber();
    const auto level = levels.GetLevelData(number);
    if (!level) {
        std::cerr << "boardview: no level " << number << "\n";
        return;
    }
    engine::GameObject* board = engine::GameObject::Create("GameBoard");
    BoardLayout::GenerateLevel(level->DeepClone(), board->transform());
    game->SetPlaying();
}

}  // namespace

int main(int argc, char** argv) {
    return engine::GameMain::Run(argc, argv, ComposeBoard);
}
