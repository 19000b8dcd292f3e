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
#include "foundation/molvane/save/SaveWriter.h"

namespace molvane {

// The save manager's work without the scene: the registry of saveable modules, the save file, the
// auto-save at the end of every frame in which something changed (and every few seconds of real
// time), and the saves at an interruption and at quit. The scene's SaveManager owns one and forwards its
// hooks to it.
//
// Every save takes its snapshot of the modules on the calling thread; the disk work (the temporary
// file, its flush and the renames) is done by one writer thread. The auto-save only queues its
// snapshot; every other save (and quit) waits until its snapshot is on the disk and reports the
// real outcome. A write that fails marks its modules changed again, so a later save retries.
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

    // Writes every module when at least one has changed, and waits until the file is on the disk
    // (after every snapshot queued before it). True when the file was written; false when nothing had
    // changed or a step failed (then every changed flag is kept, so the next save tries again). With
    // nothing changed while a queued snapshot is still being written, waits for it and tells whether
    // it reached the disk.
    bool Save(bool hasBackup = true);
    // Takes the snapshot like Save but leaves its writing to the writer thread. True when a snapshot
    // was queued; a write that fails later is logged and marks the modules changed again.
    bool QueueSave(bool hasBackup = true);
    // Waits until every queued snapshot is written or has failed.
    void WaitForWrites();
    // Whether a queued snapshot has not been written yet.
    bool WritesPending() const;
    // Replaces what puts a snapshot on the disk (writing the storage's file when empty), after every
    // snapshot queued so far is written. It runs on the writer thread.
    void SetDiskWrite(SaveWriter::WriteFn write);
    // Reads the file and hands every module its text in registration order, then (with
    // `notification`) tells every module that all data is loaded. A main file that cannot be read or
    // parsed falls back to the backup; a module that fails on its text starts from its defaults.
    void Load(bool notification = true);

    // The bytes as the main file, written in turn with the queued snapshots; true once on the disk.
    bool SaveToFile(std::string data, bool hasBackup = true);
    bool LoadFromFile(std::string& data) { return Storage().LoadFromFile(data); }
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
    // The file on disk, once every queued snapshot is written.
    SaveStorage& Storage() {
        WaitForWrites();
        return storage_;
    }

private:
    struct Entry {
        std::string key;
        ISaveable* module;
        bool unwritten = false;  // in a queued snapshot that has not reached the disk yet
    };
    bool AnyChanged() const;
    // Takes a snapshot of every module and queues it; its ticket, or nothing when nothing changed or
    // a module cannot be written.
    std::optional<uint64_t> Snapshot(bool hasBackup);
    // Takes in the outcome of the writes that ended: after the newest one failed, the modules of the
    // snapshots not on the disk are changed again.
    void TakeWriteOutcome();
    // The write of the storage's own file, the writer's unless a test replaces it.
    SaveWriter::WriteFn DiskWrite() {
        return [this](std::string bytes, bool hasBackup) {
            return storage_.SaveToFile(std::move(bytes), hasBackup);
        };
    }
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
    uint64_t lastTicket_ = 0;   // the newest snapshot queued
    uint64_t seenOutcome_ = 0;  // the newest ended write taken in
    // Last, so that it is the first to go: its thread finishes writing while the storage still exists.
    SaveWriter writer_;
};

}  // namespace molvane
