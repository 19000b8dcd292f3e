// The game's entry point: the command line, the window or a headless run, and the frame loop, with
// the whole game built into the scene by its root composition.
//
// A new player starts at level 1; a level won goes on to the next stage, a level lost offers a retry.
// The player's progress, wallet and settings are kept in the save file.

#include "app/GameRoot.h"
#include "engine/backend/GameMain.h"
#include "engine/resources/Resources.h"
#include "gameplay/startup/GameComposition.h"

int main(int argc, char** argv) {
    // The authored data of this build, unless SHELFWISE_DATA points elsewhere.
    engine::Product product = GameComposition::Product();
    product.data = GameComposition::AuthoredDataRoot(SHELFWISE_DEFAULT_DATA);
    engine::Resources::SetDataRoot(product.data);
    return engine::GameMain::Run(product, argc, argv, [](engine::GameStart& start) {
        GameComposition::Compose(GameRoot::FromStart(start));
    });
}
