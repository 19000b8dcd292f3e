/*
 * Takes a game from its command line to its exit code. Run checks the options, script and folders
 * first, then locks the data folder, sets up the device identifier and opens a backend, and only
 * then builds the application, lets the compose callback fill it and hands control to GameRunner.
 * Bad options or a bad script return kUsageExitCode, setup failures return 1, and otherwise the
 * runner's code is returned.
 */
#include "engine/backend/GameMain.h"

#include "engine/app/Device.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/DataFolderLock.h"
#include "engine/app/PlayScript.h"
#include "engine/app/Screen.h"
#include "engine/backend/Backend.h"
#include "engine/backend/GameRunner.h"
#include "engine/backend/SdlBackend.h"

namespace engine {

int GameMain::Run(const Product& product, int argc, const char* const* argv, const Compose& compose) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program, not an option.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Run(product, args, compose, std::cout, std::cerr);
}

int GameMain::Run(const Product& product, const std::vector<std::string>& args, const Compose& compose,
                  std::ostream& out, std::ostream& err) {
    const std::string& name = product.name;
    CommandLineRules rules;
    rules.program = name;
    CommandLineResult parsed = CommandLine::Parse(args, CommandLine::SystemEnvironment, rules);
    if (!parsed.ok()) {
        err << name << ": " << parsed.error << "\nTry '" << name << " --help' for the options.\n";
        return CommandLine::kUsageExitCode;
    }
    const CommandLineOptions& options = parsed.options;
    // Answered before any folder is created or locked, so asking for help leaves nothing behind.
    if (options.help) {
        out << CommandLine::Usage(rules);
        return 0;
    }

    PlayScript script;
    if (!options.script.empty()) {
        // Loaded ahead of the folder and window work, so a bad script fails without side effects
        // on the data folder.
        script = PlayScript::Load(options.script);
        if (!script.ok()) {
            err << name << ": " << script.error()->Describe(options.script) << "\n";
            return CommandLine::kUsageExitCode;
        }
    }

    // An empty path means the product names no data folder, and the check is skipped.
    if (!product.data.empty()) {
        std::error_code dataError;
        if (!std::filesystem::is_directory(product.data, dataError)) {
            const bool exists = std::filesystem::exists(product.data, dataError);
            err << name << ": no game data in " << product.data << " ("
                << (exists ? "it is not a folder" : "no such folder") << ")\n";
            return 1;
        }
    }

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    // The return value of create_directories is no use here: it is false for a folder that already
    // exists. The error code and the folder itself decide.
    if (ec || !std::filesystem::is_directory(options.dataDir)) {
        err << name << ": cannot use the data folder " << options.dataDir << ": "
            << (ec ? ec.message() : std::string("it is not a folder")) << "\n";
        return 1;
    }

    // Two copies on one folder would each write the whole save file and lose the other's progress.
    std::optional<DataFolderLock> folderLock = DataFolderLock::Acquire(options.dataDir);
    if (!folderLock) {
        err << name << ": the data folder " << options.dataDir
            << " is in use by another copy of the game; close it first\n";
        return 1;
    }

    // The device identifier scrambles the save file: it is made once and kept in the data folder.
    if (!Device::Init(options.dataDir)) {
        err << name << ": cannot keep the device identifier in " << options.dataDir << "\n";
        return 1;
    }
    if (!options.headless) Device::SetReachabilityProbe(&Device::ProbeNetworkInterfaces);

    std::unique_ptr<Backend> backend;
    if (options.headless) {
        backend = std::make_unique<HeadlessBackend>();
    } else {
        SdlBackendOptions windowOptions;
        windowOptions.title = product.title;
        // Kept as an SdlBackend until Open has succeeded, because error() is read from it on
        // failure; after that only the Backend interface is needed.
        auto window = std::make_unique<SdlBackend>(windowOptions);
        if (!window->Open()) {
            err << name << ": no display to open a window on (" << window->error()
                << "); run with --headless to play without a window.\n";
            return 1;
        }
        backend = std::move(window);
    }
    Screen::SetSize(1080, 1920);

    ApplicationOptions appOptions;
    appOptions.persistentDataPath = options.dataDir;
    appOptions.development = options.development;
    Application app(appOptions);
    Application::SetDevelopment(options.development);

    GameRunner runner(app, *backend);
    RunSettings settings;
    settings.frames = options.frames;
    settings.seconds = options.seconds;
    if (!options.script.empty()) {
        runner.SetScript(script.events());
        // Headless, a script alone says how long the run is; with a window it plays and the game
        // goes on until it is closed.
        settings.stopWhenScriptEnds = options.headless && !options.frames && !options.seconds;
    } else if (options.headless && !options.frames && !options.seconds) {
        // Without a script or a limit nothing else would end a headless run, so it gets a default
        // length. A windowed run gets none.
        settings.seconds = CommandLine::kDefaultHeadlessSeconds;
    }

    if (compose) {
        GameStart start{app, *backend, options};
        // Runs once the application, backend and screen size exist and before the first frame.
        compose(start);
    }
    int code = runner.Run(settings);
    // Failed screenshots are reported but leave the exit code as it is.
    if (runner.screenshotFailures() > 0)
        err << name << ": " << runner.screenshotFailures() << " screenshot(s) could not be written\n";
    // Called while the backend, the runner and the folder lock still exist.
    app.Quit();
    return code;
}

}  // namespace engine
