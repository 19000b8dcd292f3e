#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/molvane/save/SaveStorage.h"
#include "services/iap/IStoreService.h"

namespace platform {

// One paid transaction of the local store. Pending: paid, and the game has not yet said that it
// granted and kept it; completed: the game has.
struct LedgerEntry {
    std::string transactionId;
    std::string productId;       // the game's catalogue id
    std::string storeProductId;  // the id in the store
    Velmora::Libs::ProductType kind = Velmora::Libs::ProductType::Consumable;
    bool completed = false;
};

// The local store's record of transactions, "StoreLedger.json" in the data folder, written as the save
// file is (whole to a temporary file, flushed, renamed). Every write goes to the main file and then
// to its backup, so a main file cut or damaged later still leaves every payment in the backup.
//
// A file that cannot be read is reported in one line and copied aside next to itself (once: a copy
// with the same bytes is not made again at the next start); the backup is read instead. An entry
// that cannot be read is kept as it is in the file and written back unchanged. Completed purchases
// of consumables are only counted: nothing is left to deliver or restore of them, so their entries
// are dropped at the next write and the ledger does not grow with every purchase.
class StoreLedger {
public:
    static constexpr const char* FILE_NAME = "StoreLedger.json";

    explicit StoreLedger(std::filesystem::path folder);

    void Load();
    const std::vector<LedgerEntry>& Entries() const { return _entries; }
    // Completed transactions, those still listed and those already compacted away.
    uint64_t CompletedCount() const;
    const LedgerEntry* Find(const std::string& transactionId) const;

    // Records a paid transaction as pending and writes the ledger; nothing when it could not be
    // written (nothing was paid then).
    std::optional<std::string> AddPending(const std::string& productId, const std::string& storeProductId,
                                          Velmora::Libs::ProductType kind);
    // Marks the transaction completed and writes the ledger; false when it is unknown or the write
    // failed (it stays pending then).
    bool Complete(const std::string& transactionId);

    void SetSyncToDisk(bool value) {
        _storage.SetSyncToDisk(value);
        _backup.SetSyncToDisk(value);
    }
    std::filesystem::path MainPath() const { return _storage.MainPath(); }
    std::filesystem::path BackupPath() const { return _storage.BackupPath(); }

private:
    bool Parse(const std::string& text, const std::string& source);
    bool Write();
    void KeepAside(const std::filesystem::path& path);

    molvane::SaveStorage _storage;
    molvane::SaveStorage _backup;  // the same bytes under the backup's name
    std::vector<LedgerEntry> _entries;
    std::vector<nlohmann::json> _unreadable;
    uint64_t _nextTransaction = 1;
    uint64_t _compacted = 0;  // completed consumable transactions no longer listed
};

}  // namespace platform
