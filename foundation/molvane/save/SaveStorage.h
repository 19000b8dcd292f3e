#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace molvane {

// The save file on disk: the main file and its backup in the save folder, every byte scrambled with
// the device identifier.
//
// A write goes whole to a temporary file in the same folder, is flushed to the disk and then renamed
// over the main file, after the previous main file became the backup. So at every moment the folder
// holds a complete main file or, in the instant between the two renames, a complete backup. The
// folder itself is not synchronised: after a power loss the renames may be undone, which leaves the
// previous save, whose bytes were flushed when it was written.
class SaveStorage {
public:
    static constexpr const char* kSaveName = "mwovjtpamcjaytifnhyqlbprths";
    static constexpr const char* kBackupSaveName = "_mwovjtpamcjaytifnhyqlbprths";
    static constexpr const char* kTempSuffix = ".tmp";

    enum class Source { None, Main, Backup };

    // `fileName` names the main file; the backup is the same name after "_". Other records that
    // must survive a crash as the save does (the store's ledger) use their own name.
    SaveStorage(std::filesystem::path saveFolder, std::string key, std::string fileName = kSaveName);

    // XORs byte i with key byte (i modulo key length), in place; its own inverse. An empty key leaves
    // the bytes as they are.
    static void SimpleEncrypt(std::string& data, std::string_view key);

    // Scrambles `data` and writes it as the main file; with `hasBackup` the previous main file becomes
    // the backup first, unless it was found unreadable (MarkMainUnreadable), in which case the backup
    // stays as it is. False, with a logged error, when any step failed; the files are then as before
    // or, at worst, the main file is missing and the backup holds the previous version.
    bool SaveToFile(std::string data, bool hasBackup = true);

    // The unscrambled bytes of the main file when it exists, else of the backup; false when neither
    // can be read.
    bool LoadFromFile(std::string& data);
    // The unscrambled bytes of one file; nothing when it is missing or cannot be read (logged).
    std::optional<std::string> Read(Source source) const;
    bool Exists(Source source) const;

    // The main file on disk cannot be read: the next save must not turn it into the backup.
    void MarkMainUnreadable() { mainUnreadable_ = true; }
    bool MainUnreadable() const { return mainUnreadable_; }

    // Whether a write waits until the bytes are on the disk (on by default).
    void SetSyncToDisk(bool value) { syncToDisk_ = value; }

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path MainPath() const { return folder_ / fileName_; }
    std::filesystem::path BackupPath() const { return folder_ / ("_" + fileName_); }
    std::filesystem::path TempPath() const;

private:
    bool WriteTemp(const std::string& bytes);

    std::filesystem::path folder_;
    std::string key_;
    std::string fileName_;
    bool mainUnreadable_ = false;
    bool syncToDisk_ = true;
};

}  // namespace molvane
