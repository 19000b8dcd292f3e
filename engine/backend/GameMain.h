#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

class Application;

// The whole run of the game from its command line: reads the options (a bad one: a message and exit
// code 2), the play script (a bad line: its number and exit code 2), makes the data folder, seeds
// the random sources, starts the clock, opens the window (without a display: a message that
// suggests --headless, exit code 1) or runs headless, lets `compose` build the game into the
// application, and runs the frame loop. Returns the process's exit code.
class GameMain {
public:
    using Compose = std::function<void(Application& app)>;

    static int Run(const std::vector<std::string>& args, const Compose& compose, std::ostream& out,
                   std::ostream& err);
    static int Run(int argc, const char* const* argv, const Compose& compose);
};

}  // namespace engine
