#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "foundation/molvane/save/SaveManager.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/LevelSceneSupport.h"

// The level scene with the save manager writing the profile and the items into a folder of its own,
// and the save file read back as the game wrote it.
namespace flowtest {

class SavedLevelScene : public LevelScene {
protected:
    static constexpr const char* kDeviceId = "saved-level-device";

    SavedLevelScene() {
        engine::Device::SetUniqueIdentifier(kDeviceId);
        engine::Application::SetPersistentDataPath(folder.path());
        engine::GameObject* saves = engine::GameObject::Create("Save");
        saveManager = saves->AddComponent<molvane::SaveManager>();
        saveManager->RegisterSaveData(user);
        saveManager->RegisterSaveData(itemManager);
        saveManager->Load();
    }
    ~SavedLevelScene() override { engine::Application::SetPersistentDataPath({}); }

    // The save file as the game wrote it.
    nlohmann::json ReadSave() const {
        return savetest::ReadSaveFile(folder.path(), molvane::SaveManager::SAVE_NAME, kDeviceId);
    }
    // The saved text of one module.
    nlohmann::json SavedModule(const std::string& module) const {
        return savetest::SavedModule(ReadSave(), module);
    }

    savetest::TempFolder folder;
    molvane::SaveManager* saveManager = nullptr;
};

}  // namespace flowtest
