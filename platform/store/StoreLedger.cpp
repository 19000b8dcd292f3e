/*
 * Holds the paid transactions in memory and mirrors them to a main file and a backup. Load fills
 * the lists from the first copy that parses; AddPending and Complete change an entry, call Write,
 * and take the change back if the main file was not saved. Rows that cannot be understood travel
 * along in a list of their own. Load has to run before the first change, because Write replaces
 * the file with what memory holds.
 */
#include "platform/store/StoreLedger.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "foundation/molvane/EnumTraits.h"
#include "foundation/molvane/json/JsonReader.h"

namespace platform {

using Velmora::Libs::ProductType;

namespace {

// Accepts a row only when all five fields are non-empty texts, the kind is a known name and the
// state is one of two words. The result is filled by position, so reordering the text fields of
// LedgerEntry would swap ids without a compile error.
std::optional<LedgerEntry> ReadEntry(const nlohmann::json& row) {
    if (!row.is_object()) return std::nullopt;
    auto text = [&](const char* name) -> std::optional<std::string> {
        auto it = row.find(name);
        if (it == row.end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
        return it->get<std::string>();
    };
    auto transaction = text("transactionId");
    auto product = text("productId");
    auto storeProduct = text("storeProductId");
    auto kind = text("kind");
    auto state = text("state");
    if (!transaction || !product || !storeProduct || !kind || !state) return std::nullopt;
    auto parsedKind = molvane::EnumFromName<ProductType>(*kind);
    if (!parsedKind || (*state != "pending" && *state != "completed")) return std::nullopt;
    return LedgerEntry{*transaction, *product, *storeProduct, *parsedKind, *state == "completed"};
}

// Other kinds stay listed after completion, because a purchase the player keeps is recognised by
// its entry in the ledger.
bool Compactable(const LedgerEntry& entry) {
    return entry.completed && entry.kind == ProductType::Consumable;
}

// A failed file_size returns the largest possible value, so one failure shows up as a difference
// in size, and when both fail ec is still set. Contents are read only for files of equal size.
bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::file_size(a, ec) != std::filesystem::file_size(b, ec) || ec) return false;
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>());
}

}  // namespace

// The underscore name must agree with the backup name _storage uses: Load reads the backup through
// _storage, but Write saves it through _backup.
StoreLedger::StoreLedger(std::filesystem::path folder)
    : _storage(folder, "", FILE_NAME), _backup(folder, "", std::string("_") + FILE_NAME) {}

// Write moves completed consumables from the list to _compacted, so the sum stays the same across
// a write. With 3 compacted, one completed subscription and one pending entry the result is 4.
uint64_t StoreLedger::CompletedCount() const {
    uint64_t count = _compacted;
    for (const LedgerEntry& entry : _entries) count += entry.completed;
    return count;
}

const LedgerEntry* StoreLedger::Find(const std::string& transactionId) const {
    for (const LedgerEntry& entry : _entries)
        if (entry.transactionId == transactionId) return &entry;
    return nullptr;
}

// Tries ".unreadable", then ".unreadable2", ".unreadable3" and so on until a name is free or a
// copy with the same bytes turns up. Earlier copies are not overwritten.
void StoreLedger::KeepAside(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path aside = path;
    aside += ".unreadable";
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        if (SameBytes(path, aside)) return;  // kept aside at an earlier start already
        aside = path;
        aside += ".unreadable" + std::to_string(n);
    }
    // The original stays where it is, and a failed copy ends up in ec without stopping Load.
    std::filesystem::copy_file(path, aside, ec);
}

bool StoreLedger::Parse(const std::string& text, const std::string& source) {
    auto parsed = molvane::JsonReader::Parse<nlohmann::json>(text);
    const nlohmann::json json = parsed ? std::move(*parsed) : nlohmann::json();
    std::string why;
    if (!parsed) {
        why = "not JSON (or cut short, or nested too deep)";
    } else if (!json.is_object() || !json.contains("transactions") || !json["transactions"].is_array()) {
        why = "no \"transactions\" list";
    }
    if (!why.empty()) {
        engine::Log::Error("[Store] " + source + ": " + why + "; kept aside as " + source + ".unreadable");
        return false;
    }
    // Members are reset only after the text has passed the checks above, so a refused text leaves
    // them unchanged.
    _entries.clear();
    _unreadable.clear();
    _nextTransaction = 1;
    _compacted = 0;
    if (auto compacted = json.find("compactedTransactions");
        compacted != json.end() && compacted->is_number_unsigned())
        _compacted = compacted->get<uint64_t>();
    // A missing or negative counter leaves the 1 set above, and the maximum taken below raises a
    // counter that is too low. With 2 entries, 1 unreadable row and 5 compacted, a stored 4
    // becomes 9.
    if (auto next = json.find("nextTransaction"); next != json.end() && next->is_number_unsigned())
        _nextTransaction = next->get<uint64_t>();
    size_t skipped = 0;
    for (const auto& row : json["transactions"]) {
        if (auto entry = ReadEntry(row)) {
            _entries.push_back(std::move(*entry));
        } else {
            _unreadable.push_back(row);
            ++skipped;
        }
    }
    // Numbers of the entries found stay taken, whatever the counter says.
    _nextTransaction =
        std::max<uint64_t>(_nextTransaction, _entries.size() + _unreadable.size() + _compacted + 1);
    if (skipped > 0)
        engine::Log::Error("[Store] " + source + ": " + std::to_string(skipped) +
                           " transaction(s) cannot be read; kept in the ledger as they are");
    return true;
}

void StoreLedger::Load() {
    _entries.clear();
    _unreadable.clear();
    _nextTransaction = 1;
    _compacted = 0;
    using Source = molvane::SaveStorage::Source;
    // The backup is tried only when the main file is missing or unusable. A missing file is passed
    // over without a log line, and when neither copy can be used the ledger stays empty.
    for (Source source : {Source::Main, Source::Backup}) {
        if (!_storage.Exists(source)) continue;
        const std::filesystem::path path = source == Source::Main ? MainPath() : BackupPath();
        std::optional<std::string> text = _storage.Read(source);
        if (text && Parse(*text, path.string())) return;
        if (!text) engine::Log::Error("[Store] " + path.string() + " cannot be read; kept aside");
        KeepAside(path);
        if (source == Source::Main) _storage.MarkMainUnreadable();
    }
}

bool StoreLedger::Write() {
    nlohmann::json transactions = nlohmann::json::array();
    // The new count is built in a local, so a failed save leaves both the counter and the entries
    // as they were. With 4 compacted before and two completed consumables listed, the file says 6.
    uint64_t compacted = _compacted;
    for (const LedgerEntry& entry : _entries) {
        if (Compactable(entry)) {
            ++compacted;
            continue;
        }
        transactions.push_back({{"transactionId", entry.transactionId},
                                {"productId", entry.productId},
                                {"storeProductId", entry.storeProductId},
                                {"kind", std::string(*molvane::EnumName(entry.kind))},
                                {"state", entry.completed ? "completed" : "pending"}});
    }
    // Unreadable rows go after the readable ones, so their place in the list can change but their
    // content does not.
    for (const nlohmann::json& row : _unreadable) transactions.push_back(row);
    nlohmann::json file = {{"nextTransaction", _nextTransaction},
                           {"compactedTransactions", compacted},
                           {"transactions", std::move(transactions)}};
    const std::string text = file.dump(1) + "\n";
    // The main file first: a stop between the two writes leaves the newer main file, which is read
    // first. A failed backup write is logged and costs nothing while the main file is sound.
    if (!_storage.SaveToFile(text, false)) return false;
    _backup.SaveToFile(text, false);
    // Only now do the compacted entries leave memory. This moves later entries, so pointers from
    // Find and references into Entries must not be kept across a write.
    std::erase_if(_entries, Compactable);
    _compacted = compacted;
    return true;
}

std::optional<std::string> StoreLedger::AddPending(const std::string& productId,
                                                   const std::string& storeProductId, ProductType kind) {
    // The number counts this ledger's transactions; the random part keeps an id unique even when an
    // unreadable ledger had to be replaced by an older copy.
    std::random_device random;
    // Two 32-bit draws fill the 64 bits, which print as 16 hex digits; with the closing zero that
    // makes the 17 characters of tail.
    const uint64_t salt = (static_cast<uint64_t>(random()) << 32) ^ random();
    char tail[17];
    std::snprintf(tail, sizeof tail, "%016llx", static_cast<unsigned long long>(salt));
    const std::string id = "LOCAL." + std::to_string(_nextTransaction) + "." + tail;
    _entries.push_back(LedgerEntry{id, productId, storeProductId, kind, false});
    ++_nextTransaction;
    if (!Write()) {
        // A failed Write erases nothing, so the new entry is still the last one, and its number
        // becomes free again.
        _entries.pop_back();
        --_nextTransaction;
        return std::nullopt;
    }
    return id;
}

bool StoreLedger::Complete(const std::string& transactionId) {
    for (LedgerEntry& entry : _entries) {
        if (entry.transactionId != transactionId) continue;
        // Completing a listed entry twice succeeds without another write. A completed consumable
        // has already left the list, so a repeated call for it ends in the false below.
        if (entry.completed) return true;
        entry.completed = true;
        // After a successful Write the entry may have been erased, so the reference must not be
        // used again. After a failed one it is still valid and can be set back.
        if (Write()) return true;
        entry.completed = false;
        return false;
    }
    return false;
}

}  // namespace platform
