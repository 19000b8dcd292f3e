#pragma once

// The whole game composed for a soak benchmark: every layer, in a data folder of its own that is
// removed afterwards, with the shipped data at the reference canvas size.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameRoot.h"
#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/app/Screen.h"
#include "engine/resources/Resources.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/core/TutorialType.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/startup/GameComposition.h"

namespace soak {

// The resident memory of this process, in MiB.
inline double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class SoakGame {
public:
    // `name` names the data folder and the device.
    explicit SoakGame(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() /
                  ("shelfwise-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::Resources::SetDataRoot(GameComposition::AuthoredDataRoot("data"));
        engine::Screen::SetSize(1080, 1920);
        engine::Device::SetUniqueIdentifier(name);
        app_ = std::make_unique<engine::Application>();
    }
    ~SoakGame() {
        engine::Application::SetPersistentDataPath({});
        app_.reset();
        GridUnitManager::ResetForTests();
        std::filesystem::remove_all(folder_);
    }
    SoakGame(const SoakGame&) = delete;
    SoakGame& operator=(const SoakGame&) = delete;

    // Builds the game (after any render hook is added, so that it sees the first frame).
    GameComposition::Objects& Compose(bool lessonsDone) {
        GameComposition::Settings settings;
        settings.persistentDataPath = folder_;
        settings.seed = 17;
        settings.firstLevel = 1;
        GameRoot::Options options;
        options.crashReports = false;
        options.askWorldTime = false;
        GameRoot::AddEveryLayer(settings, options);
        game_ = GameComposition::Compose(settings);
        if (lessonsDone)
            for (const auto& member : molvane::EnumTraits<TutorialType>::members)
                game_.user->ModifTutorialProgress(member.value, true);
        return game_;
    }
    engine::Application& app() { return *app_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Application> app_;
    GameComposition::Objects game_;
};

}  // namespace soak
