/*
 * Collects the registered modules' records into one text, hands it to a writer as a numbered
 * ticket and, on loading, gives each module its text back from the main file or the backup. A
 * module's changed flag is cleared when its snapshot is queued, not when it is on disk;
 * `unwritten` remembers that, and TakeWriteOutcome raises the flag again if the write fails. So
 * Save and QueueSave take the last outcome before they look at the flags. Start sets up the timer
 * that Update follows, while interruptions and quitting go through the waiting Save.
 */
#include "foundation/molvane/save/SaveManagerCore.h"

#include <exception>

#include "engine/app/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "foundation/molvane/json/JsonReader.h"
#include "foundation/molvane/save/Base64.h"
#include "foundation/molvane/save/DefaultToJsonHandler.h"
#include "foundation/molvane/save/PathUtils.h"

namespace molvane {

namespace {

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

SaveManagerCore::SaveManagerCore(std::filesystem::path dataFolder, std::string deviceId,
                                 RealtimeSource realtime)
    : deviceId_(std::move(deviceId)),
      toJsonHandler_(std::make_unique<DefaultToJsonHandler>()),
      storage_(PathUtils::GetSaveFolderPath(dataFolder, false), deviceId_),
      realtime_(realtime ? std::move(realtime)
                         : RealtimeSource([] { return engine::Time::unscaledTimeAsDouble(); })),
      writer_(DiskWrite()) {}

SaveManagerCore::~SaveManagerCore() = default;

void SaveManagerCore::RegisterSaveData(ISaveable* data) {
    if (data == nullptr) {
        engine::Log::Error("[SaveManager] RegisterSaveData: no module given");
        return;
    }
    std::string key = data->SaveKey();
    // A key registered again keeps its place and switches to the new module. Only the pointer is
    // kept, so a module must outlive its use here.
    for (Entry& entry : saveDict_) {
        if (entry.key == key) {
            entry.module = data;
            return;
        }
    }
    saveDict_.push_back({std::move(key), data});
}

void SaveManagerCore::SetToJsonHandler(std::unique_ptr<IToJsonHandler> jsonHandler) {
    toJsonHandler_ = jsonHandler ? std::move(jsonHandler) : std::make_unique<DefaultToJsonHandler>();
}

ISaveable* SaveManagerCore::Find(std::string_view key) const {
    for (const Entry& entry : saveDict_) {
        if (entry.key == key) return entry.module;
    }
    return nullptr;
}

// All or nothing: if one record cannot be turned into text the snapshot is dropped, since a file
// without that module would lose its saved data.
std::optional<LoadDictionary> SaveManagerCore::Collect() {
    LoadDictionary dict;
    for (const Entry& entry : saveDict_) {
        try {
            dict.Set(entry.key, toJsonHandler_->ToJson(entry.module->GetData()));
        } catch (...) {
            engine::Log::Error("[SaveManager] Cannot write the module \"" + entry.key +
                               "\": " + Describe(std::current_exception()) + "; nothing was saved");
            return std::nullopt;
        }
    }
    return dict;
}

bool SaveManagerCore::AnyChanged() const {
    for (const Entry& entry : saveDict_) {
        if (entry.module->DataChanged()) return true;
    }
    return false;
}

// Nothing comes back both when no module has changed and when collecting failed; in the second
// case the flags are still set, as they are cleared only after Collect has succeeded.
std::optional<uint64_t> SaveManagerCore::Snapshot(bool hasBackup) {
    if (!AnyChanged()) return std::nullopt;
    std::optional<LoadDictionary> dict = Collect();
    if (!dict) return std::nullopt;
    // The snapshot holds every module as it is now; a change from here on makes the next one.
    for (Entry& entry : saveDict_) {
        if (entry.module->DataChanged()) entry.unwritten = true;
        entry.module->SetDataChanged(false);
    }
    lastTicket_ = writer_.Submit(dict->ToJson(), hasBackup);
    return lastTicket_;
}

// Compares ticket numbers to learn how the queued writes ended. With tickets 3 and 4 queued and 3
// completed, 3 is noted and the marks stay; once 4 completes, written 4 clears them, while written
// 3 flags the marked modules as changed again.
void SaveManagerCore::TakeWriteOutcome() {
    if (seenOutcome_ == lastTicket_) return;  // nothing queued since: no need to ask the writer
    const SaveWriter::Progress progress = writer_.Read();
    if (progress.completed == seenOutcome_) return;
    seenOutcome_ = progress.completed;
    // A newer snapshot is still on its way; its outcome decides.
    if (progress.completed < progress.submitted) return;
    const bool written = progress.written == progress.completed;
    for (Entry& entry : saveDict_) {
        if (!written && entry.unwritten) entry.module->SetDataChanged(true);
        entry.unwritten = false;
    }
    // Holds LateUpdate back for one interval, or a failing disk would be tried again every frame.
    if (!written && autoSaveRunning_) nextTryAfterFailure_ = realtime_() + runningInterval_;
}

bool SaveManagerCore::Save(bool hasBackup) {
    // A failed earlier write must flag its modules again first, or AnyChanged would miss them.
    TakeWriteOutcome();
    std::optional<uint64_t> ticket;
    if (AnyChanged()) {
        ticket = Snapshot(hasBackup);
        if (!ticket) return false;
    } else if (WritesPending()) {
        ticket = lastTicket_;
    } else {
        return false;
    }
    const bool written = writer_.Wait(*ticket);
    TakeWriteOutcome();
    return written;
}

bool SaveManagerCore::QueueSave(bool hasBackup) {
    TakeWriteOutcome();
    return Snapshot(hasBackup).has_value();
}

bool SaveManagerCore::SaveToFile(std::string data, bool hasBackup) {
    lastTicket_ = writer_.Submit(std::move(data), hasBackup);
    const bool written = writer_.Wait(lastTicket_);
    TakeWriteOutcome();
    return written;
}

void SaveManagerCore::WaitForWrites() {
    writer_.WaitForAll();
    TakeWriteOutcome();
}

bool SaveManagerCore::WritesPending() const {
    return lastTicket_ != seenOutcome_ && writer_.Read().completed < lastTicket_;
}

void SaveManagerCore::SetDiskWrite(SaveWriter::WriteFn write) {
    writer_.SetWrite(write ? std::move(write) : DiskWrite());
    TakeWriteOutcome();
}

// A dictionary can come back together with `tooDeep`: the file was read but holds a record that
// cannot be. Load weighs the two; the loop goes on after the first find so each such record is
// logged.
std::optional<LoadDictionary> SaveManagerCore::ReadDictionary(SaveStorage::Source source, bool& tooDeep) {
    tooDeep = false;
    std::optional<std::string> bytes = storage_.Read(source);
    if (!bytes) return std::nullopt;
    std::optional<LoadDictionary> dict = LoadDictionary::FromJson(*bytes);
    const auto path = source == SaveStorage::Source::Main ? storage_.MainPath() : storage_.BackupPath();
    if (!dict) {
        engine::Log::Error("[SaveManager] " + path.string() +
                           " holds no readable save (damaged, or written on another device)");
        return dict;
    }
    // A record nested deeper than any record is written cannot be read; the file is damaged.
    for (const Entry& entry : saveDict_) {
        const std::string* text = dict->Find(entry.key);
        if (text == nullptr || !JsonReader::FindTooDeep(*text)) continue;
        engine::Log::Error("[SaveManager] " + path.string() + ": the record \"" + entry.key +
                           "\" is nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels");
        tooDeep = true;
    }
    return dict;
}

void SaveManagerCore::Load(bool notification) {
    using Source = SaveStorage::Source;
    // The file is read once the writer has left it.
    WaitForWrites();
    lastLoadSource_ = Source::None;
    std::optional<LoadDictionary> dict;
    // Loading only reads: which files there are holds for the whole load.
    const bool hasMain = storage_.Exists(Source::Main);
    const bool hasBackup = storage_.Exists(Source::Backup);
    bool mainTooDeep = false;
    std::optional<LoadDictionary> main;
    if (hasMain) main = ReadDictionary(Source::Main, mainTooDeep);
    if (main && !mainTooDeep) {
        dict = std::move(main);
        lastLoadSource_ = Source::Main;
    } else {
        // Keep the backup safe from this file until a good save replaces it.
        if (hasMain) storage_.MarkMainUnreadable();
        bool backupTooDeep = false;
        std::optional<LoadDictionary> backup;
        if (hasBackup) backup = ReadDictionary(Source::Backup, backupTooDeep);
        // A backup with a too deep record is still better than no main dictionary, but not better
        // than a main file with the same trouble. Main unreadable and backup too deep gives the
        // backup; both too deep gives main.
        if (backup && (!backupTooDeep || !main)) {
            dict = std::move(backup);
            lastLoadSource_ = Source::Backup;
            const std::string backupPath = storage_.BackupPath().string();
            engine::Log::Warning(hasMain ? "[SaveManager] Loaded the backup " + backupPath
                                         : "[SaveManager] No save file; loaded the backup " + backupPath);
        } else if (main) {
            // Neither file is whole: the records that cannot be read start from their defaults.
            dict = std::move(main);
            lastLoadSource_ = Source::Main;
        }
    }
    if (!dict && (hasMain || hasBackup))
        engine::Log::Error("[SaveManager] No readable save; every module starts from its defaults");

    for (const Entry& entry : saveDict_) {
        const std::string* found = dict ? dict->Find(entry.key) : nullptr;
        // A module without an entry gets the empty text. One that throws is then given the empty
        // text, and its failure does not keep the others from their data.
        try {
            entry.module->SetData(found ? *found : std::string());
        } catch (...) {
            engine::Log::Error("[SaveManager] The module \"" + entry.key + "\" cannot read its data (" +
                               Describe(std::current_exception()) + "); it starts from its defaults");
            try {
                entry.module->SetData(std::string());
            } catch (...) {
                engine::Log::Error(
                    "[SaveManager] The module \"" + entry.key +
                    "\" cannot start from its defaults: " + Describe(std::current_exception()));
            }
        }
    }
    if (!notification) return;
    for (const Entry& entry : saveDict_) {
        try {
            entry.module->OnAllDataLoaded();
        } catch (...) {
            engine::Log::Error("[SaveManager] The module \"" + entry.key +
                               "\" failed after loading: " + Describe(std::current_exception()));
        }
    }
}

bool SaveManagerCore::SaveToPlayerPrefs(std::string data) {
    // Scrambled in place first; Base64 then turns the bytes into text a preference can hold.
    SaveStorage::SimpleEncrypt(data, deviceId_);
    engine::PlayerPrefs::SetString(SAVE_NAME, Base64::Encode(data));
    return true;
}

// Undoes the two steps in reverse order; SimpleEncrypt serves both directions. `data` is touched
// only on success.
bool SaveManagerCore::LoadFromPlayerPrefs(std::string& data) {
    std::string text = engine::PlayerPrefs::GetString(SAVE_NAME);
    if (text.empty()) return false;
    std::optional<std::string> bytes = Base64::Decode(text);
    if (!bytes) {
        engine::Log::Error(std::string("[SaveManager] The player preference \"") + SAVE_NAME +
                           "\" is not Base64");
        return false;
    }
    SaveStorage::SimpleEncrypt(*bytes, deviceId_);
    data = std::move(*bytes);
    return true;
}

// The interval is copied, so a later change to `autoSaveInterval_` has no effect on a timer
// already running; a second Start while it runs does nothing.
void SaveManagerCore::Start() {
    if (autoSaveRunning_) return;
    runningInterval_ = autoSaveInterval_;
    if (!autoSave_) return;
    autoSaveRunning_ = true;
    nextAutoSave_ = realtime_() + runningInterval_;
}

// Counts the next turn from now rather than from the missed time: with 5 s and a turn due at 105,
// a frame at 105.2 moves it to 110.2. Switching auto-save off is noticed only at a turn, after one
// last QueueSave.
void SaveManagerCore::Update() {
    if (!autoSaveRunning_) return;
    double now = realtime_();
    if (now < nextAutoSave_) return;
    QueueSave(true);
    if (!autoSave_) {
        autoSaveRunning_ = false;
        return;
    }
    nextAutoSave_ = now + runningInterval_;
}

void SaveManagerCore::LateUpdate() {
    if (!autoSaveRunning_) return;
    TakeWriteOutcome();
    if (!AnyChanged()) return;
    const double now = realtime_();
    if (now < nextTryAfterFailure_) return;
    // Something had changed, so a refusal means collecting failed; waiting keeps the error from
    // being logged every frame.
    if (!QueueSave(true)) nextTryAfterFailure_ = now + runningInterval_;
}

// Losing focus and being paused share one flag, so when both come in a row only the first saves;
// gaining focus or resuming arms it again.
void SaveManagerCore::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        needSaveInterupt_ = true;
    } else if (needSaveInterupt_) {
        needSaveInterupt_ = false;
        Save(true);
    }
}

void SaveManagerCore::OnApplicationPause(bool paused) {
    if (!paused) {
        needSaveInterupt_ = true;
    } else if (needSaveInterupt_) {
        needSaveInterupt_ = false;
        Save(true);
    }
}

void SaveManagerCore::OnApplicationQuit() {
    // Waits for the disk, also for a snapshot queued earlier; with no changes and nothing pending
    // it returns at once.
    Save(true);
}

}  // namespace molvane
