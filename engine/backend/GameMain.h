#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

class Application;
class Backend;
struct CommandLineOptions;

// The product that the engine runs: its program name (messages, the data folder's name) and the
// window's title. The game gives it; the engine knows no game.
struct Product {
    std::string name;   // "game" in ~/.local/share/game
    std::string title;  // the window's title
    // The authored data the game reads (tables, texts, pictures); when given, a run without this
    // folder does not start.
    std::filesystem::path data;
};

// What a run hands to the game's composition: the application, the backend it runs on (a window or
// headless) and the command line's options (data folder, seed, clock, development, ...).
struct GameStart {
    Application& app;
    Backend& backend;
    const CommandLineOptions& options;
};

// The whole run of the game from its command line: reads the options (a bad one: a message and exit
// code 2), the play script (a bad line: its number and exit code 2), makes the data folder, opens
// the window (without a display: one line that says why and suggests --headless, exit code 1) or
// runs headless, lets `compose` build the game into the application, and runs the frame loop.
// Returns the process's exit code.
class GameMain {
public:
    using Compose = std::function<void(GameStart& start)>;

    static int Run(const Product& product, const std::vector<std::string>& args, const Compose& compose,
                   std::ostream& out, std::ostream& err);
    static int Run(const Product& product, int argc, const char* const* argv, const Compose& compose);
};

}  // namespace engine
