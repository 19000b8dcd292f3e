// boardview: the game begun at one level, for looking at a board and playing it by hand or by a
// play script.
//
//   boardview [game options]      e.g. --headless --script shot.txt
//
// Run it from the repository root (the authored data is read from data/, or from SHELFWISE_DATA).
// The level is SHELFWISE_LEVEL (1 when unset); a claimed win goes on to the next stage, as in the game.
// Every option of the game (--headless, --script, --frames, --seed ...) works as for the game itself.

#include <cstdlib>

#include "engine/backend/GameMain.h"
#include "engine/resources/Resources.h"
#include "gameplay/startup/GameComposition.h"

namespace {

int LevelNumber() {
    const char* text = std::getenv("SHELFWISE_LEVEL");
    if (!text) return 1;
    const int level = std::atoi(text);
    return level > 0 ? level : 1;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Resources::SetDataRoot(GameComposition::AuthoredDataRoot("data"));
    return engine::GameMain::Run(GameComposition::Product(), argc, argv, [](engine::GameStart& start) {
        GameComposition::Settings settings = GameComposition::FromStart(start);
        settings.firstLevel = LevelNumber();
        settings.startAtStage = false;  // the level asked for, whatever the player's stage
        GameComposition::Compose(settings);
    });
}
