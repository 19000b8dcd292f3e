#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/molvane/save/ISaveable.h"
#include "foundation/molvane/save/SaveManager.h"

namespace savetest {

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "shelfwise-save-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The game's save manager writes its frame's saves on a thread of its own: a test that reads a file
// waits for what it has queued first.
inline void WaitForGameWrites() {
    if (molvane::SaveManager::IsSingletonAlive()) molvane::SaveManager::I()->WaitForWrites();
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    WaitForGameWrites();
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The game's save file in `folder` as the game wrote it (each byte XOR-ed with the device id's bytes
// in turn), read back; a discarded value when it cannot be read.
inline nlohmann::json ReadSaveFile(const std::filesystem::path& folder, const std::string& saveName,
                                   const std::string& deviceId) {
    const std::string bytes = ReadBytes(folder / "Save" / saveName);
    std::string text(bytes.size(), '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        text[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^
                                    static_cast<unsigned char>(deviceId[i % deviceId.size()]));
    return nlohmann::json::parse(text, nullptr, false);
}

// The saved text of one module of a save file, parsed; null when the module is not in it.
inline nlohmann::json SavedModule(const nlohmann::json& save, const std::string& key) {
    if (!save.is_object() || !save.contains("_keys")) return {};
    const auto& keys = save["_keys"];
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return nlohmann::json::parse(save["_values"][i].get<std::string>(), nullptr, false);
    return {};
}

// A module that keeps one JSON record and remembers what the save manager did to it.
class FakeSaveable : public molvane::ISaveable {
public:
    explicit FakeSaveable(std::string key, nlohmann::ordered_json record = nlohmann::ordered_json::object())
        : key_(std::move(key)), record_(std::move(record)) {}

    std::string SaveKey() const override { return key_; }
    bool DataChanged() const override { return changed_; }
    void SetDataChanged(bool changed) override { changed_ = changed; }
    nlohmann::ordered_json GetData() const override {
        if (throwOnGetData) throw std::runtime_error("record cannot be written");
        ++getDataCount;
        return record_;
    }
    // Text that is not JSON throws, as a module that does not guard its reader would.
    void SetData(const std::string& data) override {
        received.push_back(data);
        record_ = data.empty() ? nlohmann::ordered_json::object() : nlohmann::ordered_json::parse(data);
    }
    void OnAllDataLoaded() override { ++allLoadedCount; }

    // Changes the record and marks it changed, as a module does.
    void Change(const std::string& field, nlohmann::ordered_json value) {
        record_[field] = std::move(value);
        changed_ = true;
    }
    const nlohmann::ordered_json& record() const { return record_; }

    std::vector<std::string> received;
    int allLoadedCount = 0;
    bool throwOnGetData = false;
    // How often the record was taken for writing.
    mutable int getDataCount = 0;

private:
    std::string key_;
    nlohmann::ordered_json record_;
    bool changed_ = false;
};

// The save keys of the game, in the order the start-up registers them.
inline const std::vector<std::string>& GameSaveKeys() {
    static const std::vector<std::string> keys = {
        "GameAds",
        "GameServices",
        "GameIAP",
        "UserData",
        "SoundManager",
        "VibrationManager",
        "NotificationManager",
        "DailyBonusManager",
        "SpinWheelManager",
        "TimePackManager",
        "ThemeManager",
        "ChristmasEventManager",
        "CollectionItemManager",
        "ShelfManager",
        "ItemManager",
        "DuckRaceEventManager",
        "PiggyBankManager",
        "WinStreakManager",
        "VipMemberManager",
    };
    return keys;
}

}  // namespace savetest
