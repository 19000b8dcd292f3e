#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/molvane/save/ISaveable.h"
#include "foundation/molvane/save/IToJsonHandler.h"
#include "foundation/molvane/save/LoadDictionary.h"
#include "foundation/molvane/save/SaveStorage.h"

namespace molvane {

// The save manager's work without the scene: the registry of saveable modules, the save file, the
// auto-save at the end of every frame in which something changed (and every few seconds of real
// time), and the saves at an interruption and at quit. The scene's SaveManager owns one and forwards its
// hooks to it.
class SaveManagerCore {
public:
    static constexpr const char* SAVE_NAME = SaveStorage::kSaveName;
    static constexpr const char* BACKUP_SAVE_NAME = SaveStorage::kBackupSaveName;

    // Seconds of real time since start-up.
    using RealtimeSource = std::function<double()>;

    // `dataFolder` is the application's persistent data folder (the file goes in its "Save" folder);
    // `deviceId` scrambles the file; `realtime` drives the auto-save (the engine's real time when
    // empty).
    SaveManagerCore(std::filesystem::path dataFolder, std::string deviceId, RealtimeSource realtime = {});
    ~SaveManagerCore();
    SaveManagerCore(const SaveManagerCore&) = delete;
    SaveManagerCore& operator=(const SaveManagerCore&) = delete;

    // Stores `data` under its SaveKey; a key registered again keeps its first place and takes the new
    // module. The module is not owned and must outlive its registration.
    void RegisterSaveData(ISaveable* data);
    // Replaces the serialiser of the module records; nullptr restores the default one.
    void SetToJsonHandler(std::unique_ptr<IToJsonHandler> jsonHandler);

    // Writes every module when at least one has changed. True when the file was written; false when
    // nothing had changed or a step failed (then every changed flag is kept, so the next save tries
    // again).
    bool Save(bool hasBackup = true);
    // Reads the file and hands every module its text in registration order, then (with
    // `notification`) tells every module that all data is loaded. A main file that cannot be read or
    // parsed falls back to the backup; a module that fails on its text starts from its defaults.
    void Load(bool notification = true);

    bool SaveToFile(std::string data, bool hasBackup = true) {
        return storage_.SaveToFile(std::move(data), hasBackup);
    }
    bool LoadFromFile(std::string& data) { return storage_.LoadFromFile(data); }
    // A second store in the player preferences, Base64 text under the key SAVE_NAME; unused by the game.
    bool SaveToPlayerPrefs(std::string data);
    bool LoadFromPlayerPrefs(std::string& data);

    // Settings of the manager's object. The interval is read once, when the auto-save starts.
    bool AutoSave() const { return autoSave_; }
    void SetAutoSave(bool value) { autoSave_ = value; }
    float AutoSaveInterval() const { return autoSaveInterval_; }
    void SetAutoSaveInterval(float seconds) { autoSaveInterval_ = seconds; }

    // The manager's first frame: the auto-save loop begins.
    void Start();
    // Every frame: when the interval of real time has passed, save.
    void Update();
    // The end of every frame while the auto-save runs: a change made during the frame (coins spent,
    // a level won, a reward claimed) is written now, so that no change waits for the interval. After
    // a failed write the next try waits for the interval.
    void LateUpdate();
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    // Which file the last Load read its modules from.
    SaveStorage::Source LastLoadSource() const { return lastLoadSource_; }
    size_t RegisteredCount() const { return saveDict_.size(); }
    ISaveable* Find(std::string_view key) const;
    SaveStorage& Storage() { return storage_; }

private:
    struct Entry {
        std::string key;
        ISaveable* module;
    };
    bool AnyChanged() const;
    // The top-level map of every module's text; nothing (logged) when a module cannot be written.
    std::optional<LoadDictionary> Collect();
    // The map of one file; `tooDeep` tells whether a module's record in it is nested too deep to read.
    std::optional<LoadDictionary> ReadDictionary(SaveStorage::Source source, bool& tooDeep);

    std::string deviceId_;
    std::vector<Entry> saveDict_;
    std::unique_ptr<IToJsonHandler> toJsonHandler_;
    SaveStorage storage_;
    RealtimeSource realtime_;

    bool autoSave_ = true;
    float autoSaveInterval_ = 5.0f;
    bool autoSaveRunning_ = false;
    double runningInterval_ = 5.0;
    double nextAutoSave_ = 0.0;
    double nextTryAfterFailure_ = 0.0;
    bool needSaveInterupt_ = true;
    SaveStorage::Source lastLoadSource_ = SaveStorage::Source::None;
};

}  // namespace molvane
