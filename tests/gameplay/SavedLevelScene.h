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

    // The save file as the game wrote it: each byte XOR-ed with the device id's bytes in turn.
    nlohmann::json ReadSave() const {
        const std::string bytes =
            savetest::ReadBytes(folder.path() / "Save" / molvane::SaveManager::SAVE_NAME);
        const std::string key = kDeviceId;
        std::string text(bytes.size(), '\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            text[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^
                                        static_cast<unsigned char>(key[i % key.size()]));
        return nlohmann::json::parse(text, nullptr, false);
    }
    // The saved text of one module.
    nlohmann::json SavedModule(const std::string& module) const {
        const nlohmann::json save = ReadSave();
        if (!save.is_object()) return {};
        const auto& keys = save["_keys"];
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == module)
                return nlohmann::json::parse(save["_values"][i].get<std::string>(), nullptr, false);
        return {};
    }

    savetest::TempFolder folder;
    molvane::SaveManager* saveManager = nullptr;
};

}  // namespace flowtest
