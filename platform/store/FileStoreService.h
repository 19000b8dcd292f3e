#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/IPurchasePrompt.h"
#include "platform/store/StoreCatalogue.h"
#include "platform/store/StoreLedger.h"
#include "services/iap/IStoreService.h"

namespace platform {

// The local store: sells the products of its catalogue file, asks the player before each payment
// and keeps every paid transaction in its ledger until the game says it granted and kept it. A
// transaction still pending when the game stopped is delivered again at the next start.
//
// It acts as the store named `storeName` and matches each product of the game's configuration by
// its id in that store. Everything runs on the main thread; reports come from the calls that cause
// them (and from the prompt's answer).
class FileStoreService : public Velmora::Libs::IStoreService,
                         public Velmora::Libs::IStoreController,
                         public Velmora::Libs::IStoreExtensions {
public:
    // Called at the steps of a purchase ("paid": the ledger holds the pending transaction;
    // "confirming": the game answered that it kept the grant; "confirmed": the ledger says so).
    using StepHook = std::function<void(const char* step)>;

    FileStoreService(std::string catalogueText, std::string catalogueSource,
                     std::filesystem::path ledgerFolder, std::shared_ptr<IPurchasePrompt> prompt,
                     std::string storeName = Velmora::Libs::StoreName::GOOGLE_PLAY);
    // Reads the catalogue from the authored data ("Configs/StoreCatalogue").
    static std::shared_ptr<FileStoreService> FromData(std::filesystem::path ledgerFolder,
                                                      std::shared_ptr<IPurchasePrompt> prompt);

    void SetStepHook(StepHook hook) { _stepHook = std::move(hook); }
    StoreLedger& Ledger() { return _ledger; }

    // IStoreService
    void Initialize(Velmora::Libs::IStoreListener* listener,
                    std::vector<Velmora::Libs::ProductDefinition> products) override;
    void Detach(Velmora::Libs::IStoreListener* listener) override;

    // IStoreController
    const Velmora::Libs::StoreProduct* WithId(const std::string& id) const override;
    void InitiatePurchase(const Velmora::Libs::StoreProduct& product) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;

    // IStoreExtensions
    void RestoreTransactions(std::function<void(bool, const std::string&)> onRestored) override;

private:
    struct Offered {
        Velmora::Libs::StoreProduct product;
        std::string storeProductId;
    };
    const Offered* FindOffered(const std::string& id) const;
    // A non-consumable (or subscription) with a transaction in the ledger, paid or pending.
    bool Owns(const Offered& offered) const;
    void Answered(std::string productId, bool pay);
    void Deliver(const LedgerEntry& entry);
    void Step(const char* name) {
        if (_stepHook) _stepHook(name);
    }

    std::string _catalogueText;
    std::string _catalogueSource;
    std::string _storeName;
    StoreLedger _ledger;
    std::shared_ptr<IPurchasePrompt> _prompt;
    Velmora::Libs::IStoreListener* _listener = nullptr;
    std::vector<Offered> _offered;
    bool _asking = false;
    StepHook _stepHook;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform
