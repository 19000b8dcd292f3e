#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace engine {

// A development build (debug, the test build) has the development tools; an optimised build
// (NDEBUG: Release, RelWithDebInfo, MinSizeRel) has not.
#ifdef NDEBUG
inline constexpr bool kIsDevelopmentBuild = false;
#else
inline constexpr bool kIsDevelopmentBuild = true;
#endif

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

// What the command line depends on besides its arguments: the program's name (in messages, and the
// name of its data folder) and whether this is a development build.
struct CommandLineRules {
    std::string program = "game";
    bool developmentBuild = kIsDevelopmentBuild;
};

// The game's command line. Every option may be written "--name value" or "--name=value".
class CommandLine {
public:
    static constexpr int kUsageExitCode = 2;
    static constexpr double kDefaultHeadlessSeconds = 3;
    // The longest run --seconds may ask for (a day), and its count of frames at 60 a second.
    static constexpr double kMaxSeconds = 86400;
    static constexpr int64_t kMaxFrames = 86400 * 60;

    using Environment = std::function<std::optional<std::string>(const char* name)>;

    // `args` are the arguments after the program's name.
    // "--development" is refused unless `rules.developmentBuild`.
    static CommandLineResult Parse(const std::vector<std::string>& args,
                                   const Environment& env = SystemEnvironment,
                                   const CommandLineRules& rules = {});

    // $XDG_DATA_HOME/FOLDER (when set to an absolute path), else $HOME/.local/share/FOLDER; empty
    // when neither is known.
    static std::filesystem::path DefaultDataDir(const std::string& folder,
                                                const Environment& env = SystemEnvironment);
    static std::string Usage(const CommandLineRules& rules = {});
    static std::optional<std::string> SystemEnvironment(const char* name);
};

}  // namespace engine
