#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace engine {

struct CommandLineOptions {
    bool help = false;
    bool headless = false;
    bool development = false;
    std::filesystem::path dataDir;  // the player's data folder
    std::optional<uint32_t> seed;
    std::optional<DateTime> clock;  // the device's local time at start
    std::string script;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
};

struct CommandLineResult {
    CommandLineOptions options;
    std::string error;  // empty when the arguments are good
    bool ok() const { return error.empty(); }
};

// The game's command line. Every option may be written "--name value" or "--name=value".
class CommandLine {
public:
    static constexpr int kUsageExitCode = 2;
    static constexpr double kDefaultHeadlessSeconds = 3;

    using Environment = std::function<std::optional<std::string>(const char* name)>;

    // `args` are the arguments after the program's name.
    static CommandLineResult Parse(const std::vector<std::string>& args,
                                   const Environment& env = SystemEnvironment);
    static CommandLineResult Parse(int argc, const char* const* argv);

    // $XDG_DATA_HOME/shelfwise (when set to an absolute path), else $HOME/.local/share/shelfwise;
    // empty when neither is known.
    static std::filesystem::path DefaultDataDir(const Environment& env = SystemEnvironment);
    static std::string Usage();
    static std::optional<std::string> SystemEnvironment(const char* name);
};

}  // namespace engine
