// The game's entry point: the command line, the window or a headless run, and the frame loop, with
// the game built into the scene by its one composition.
//
// For now the game is its main road: the shipped levels played one after another on the board,
// with the player's sound and haptics settings kept in the save file.

#include "engine/backend/GameMain.h"
#include "engine/resources/Resources.h"
#include "gameplay/core/GameComposition.h"

int main(int argc, char** argv) {
    // The authored data of this build, unless SHELFWISE_DATA points elsewhere.
    engine::Resources::SetDataRoot(GameComposition::AuthoredDataRoot(SHELFWISE_DEFAULT_DATA));
    return engine::GameMain::Run(GameComposition::Product(), argc, argv, [](engine::GameStart& start) {
        GameComposition::Compose(GameComposition::FromStart(start));
    });
}
