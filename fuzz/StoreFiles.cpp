// The local store's files: the input is the transaction ledger in the data folder (its main file;
// the backup is left empty), loaded, then one purchase paid and completed on it as the store does;
// and the input read as the store's catalogue.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "platform/store/StoreCatalogue.h"
#include "platform/store/StoreLedger.h"

namespace {

const std::filesystem::path& Folder() {
    return fuzzsupport::ScratchFolder("shelfwise-fuzz-store");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    const std::string_view text = fuzzsupport::Text(data, size);
    (void)platform::StoreCatalogue::Parse(text, "Configs/StoreCatalogue");

    // Whatever a previous input left (the main file, its backup, copies kept aside) goes first.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    {
        std::ofstream file(Folder() / platform::StoreLedger::FILE_NAME, std::ios::binary);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    platform::StoreLedger ledger(Folder());
    ledger.SetSyncToDisk(false);
    ledger.Load();
    for (const auto& entry : ledger.Entries()) (void)ledger.Find(entry.transactionId);
    if (const auto transaction =
            ledger.AddPending("coin_pack_1", "com.shelfwise.coins1", Velmora::Libs::ProductType::Consumable))
        (void)ledger.Complete(*transaction);
    (void)ledger.CompletedCount();
    return 0;
}
