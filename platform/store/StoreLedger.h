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
// file is (whole to a temporary file, flushed, renamed, the previous file kept as the backup).
//
// A file that cannot be read is reported in one line, copied aside next to itself and never written
// over by the backup rotation; the backup is read instead. An entry that cannot be read is kept as
// it is in the file and written back unchanged.
class StoreLedger {
public:
    static constexpr const char* FILE_NAME = "StoreLedger.json";

    explicit StoreLedger(std::filesystem::path folder);

    void Load();
    const std::vector<LedgerEntry>& Entries() const { return _entries; }
    const LedgerEntry* Find(const std::string& transactionId) const;

    // Records a paid transaction as pending and writes the ledger; nothing when it could not be
    // written (nothing was paid then).
    std::optional<std::string> AddPending(const std::string& productId, const std::string& storeProductId,
                                          Velmora::Libs::ProductType kind);
    // Marks the transaction completed and writes the ledger; false when it is unknown or the write
    // failed (it stays pending then).
    bool Complete(const std::string& transactionId);

    void SetSyncToDisk(bool value) { _storage.SetSyncToDisk(value); }
    std::filesystem::path MainPath() const { return _storage.MainPath(); }
    std::filesystem::path BackupPath() const { return _storage.BackupPath(); }

private:
    bool Parse(const std::string& text, const std::string& source);
    bool Write();
    void KeepAside(const std::filesystem::path& path);

    molvane::SaveStorage _storage;
    std::vector<LedgerEntry> _entries;
    std::vector<nlohmann::json> _unreadable;
    uint64_t _nextTransaction = 1;
};

}  // namespace platform
