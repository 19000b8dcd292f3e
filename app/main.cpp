// The game's entry point: the command line, the window or a headless run, and the frame loop.

#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/backend/GameMain.h"
#include "engine/resources/Resources.h"

namespace {

// Builds the game into the application's scene: the game's start-up object joins here.
void ComposeGame(engine::Application& app) {
    (void)app;
}

}  // namespace

int main(int argc, char** argv) {
    // The authored data of this build, unless SHELFWISE_DATA points elsewhere.
    if (!std::getenv("SHELFWISE_DATA")) engine::Resources::SetDataRoot(SHELFWISE_DEFAULT_DATA);
    return engine::GameMain::Run(argc, argv, ComposeGame);
}
