/*
 * Acts as a store whose products come from a catalogue text and whose purchases are kept in a
 * ledger. A purchase goes from InitiatePurchase through the prompt to Answered, which records it
 * as pending before Deliver passes it to the listener; ConfirmPendingPurchase then completes the
 * record. Initialize has to run first, because it sets the listener and the offered products that
 * the later steps look up. It also delivers again what was left pending. Without a listener,
 * purchase results are not reported.
 */
#include "platform/store/FileStoreService.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

using namespace Velmora::Libs;

namespace platform {

namespace {
constexpr const char* kCataloguePath = "Configs/StoreCatalogue";
}

FileStoreService::FileStoreService(std::string catalogueText, std::string catalogueSource,
                                   std::filesystem::path ledgerFolder,
                                   std::shared_ptr<IPurchasePrompt> prompt, std::string storeName)
    : _catalogueText(std::move(catalogueText)),
      _catalogueSource(std::move(catalogueSource)),
      _storeName(std::move(storeName)),
      _ledger(std::move(ledgerFolder)),
      _prompt(std::move(prompt)) {}

std::shared_ptr<FileStoreService> FileStoreService::FromData(std::filesystem::path ledgerFolder,
                                                             std::shared_ptr<IPurchasePrompt> prompt) {
    std::optional<std::string> text = engine::Resources::LoadText(kCataloguePath);
    // The service is still created; Initialize decides whether the text can be used and tells the
    // listener.
    if (!text) engine::Log::Error(std::string("[Store] ") + kCataloguePath + " is missing");
    return std::make_shared<FileStoreService>(text.value_or(""), kCataloguePath, std::move(ledgerFolder),
                                              std::move(prompt));
}

void FileStoreService::Initialize(IStoreListener* listener, std::vector<ProductDefinition> products) {
    _listener = listener;
    // Emptied before the catalogue is parsed, so a repeated call does not add products twice and a
    // failed one leaves nothing on offer.
    _offered.clear();
    _ledger.Load();
    std::optional<StoreCatalogue> catalogue = StoreCatalogue::Parse(_catalogueText, _catalogueSource);
    if (!catalogue) {
        if (_listener)
            _listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                          "the catalogue cannot be read");
        return;
    }
    for (const ProductDefinition& definition : products) {
        auto storeId = definition.storeIds.find(_storeName);
        const std::string id = storeId == definition.storeIds.end() ? std::string() : storeId->second;
        const StoreCatalogueEntry* entry = catalogue->Find(_storeName, id);
        // A product left out here is unknown to FindOffered, so buying it later fails as
        // ProductUnavailable.
        if (entry == nullptr) {
            engine::Log::Warning("[Store] product \"" + definition.id + "\" is not sold in " + _storeName);
            continue;
        }
        // A mismatch is only logged. The catalogue's kind goes into the offered product and
        // decides in Owns whether it can be bought again.
        if (entry->kind != definition.type)
            engine::Log::Warning("[Store] product \"" + definition.id +
                                 "\" has another kind in the catalogue");
        _offered.push_back(
            Offered{StoreProduct{definition.id, entry->kind, entry->available, entry->price, {}}, id});
    }
    if (_listener == nullptr) return;
    // Comes before the redelivery, so the listener has the store before its first ProcessPurchase.
    _listener->OnInitialized(this, this);
    // What was paid for and never confirmed is delivered again.
    std::vector<LedgerEntry> pending;
    // Copied because the listener may confirm from within ProcessPurchase, which would change the
    // ledger while a direct loop walks over it.
    for (const LedgerEntry& entry : _ledger.Entries())
        if (!entry.completed) pending.push_back(entry);
    for (const LedgerEntry& entry : pending) {
        if (FindOffered(entry.productId) == nullptr) {
            engine::Log::Error("[Store] pending transaction " + entry.transactionId +
                               " is for unknown product \"" + entry.productId + "\"; kept in the ledger");
            continue;
        }
        Deliver(entry);
    }
}

// Only the current listener can detach itself; a late call from a replaced one has no effect.
void FileStoreService::Detach(IStoreListener* listener) {
    if (_listener == listener) _listener = nullptr;
}

const FileStoreService::Offered* FileStoreService::FindOffered(const std::string& id) const {
    for (const Offered& offered : _offered)
        if (offered.product.definitionId == id) return &offered;
    return nullptr;
}

// A pending entry counts as well, so a non-consumable that is paid but unconfirmed cannot be
// bought a second time. Consumables are never owned.
bool FileStoreService::Owns(const Offered& offered) const {
    if (offered.product.type == ProductType::Consumable) return false;
    for (const LedgerEntry& entry : _ledger.Entries())
        if (entry.productId == offered.product.definitionId) return true;
    return false;
}

const StoreProduct* FileStoreService::WithId(const std::string& id) const {
    const Offered* offered = FindOffered(id);
    return offered ? &offered->product : nullptr;
}

// The order of the checks decides which reason is reported: an unavailable product comes before an
// owned one, then an open question, then a missing prompt.
void FileStoreService::InitiatePurchase(const StoreProduct& product) {
    const Offered* offered = FindOffered(product.definitionId);
    if (_listener == nullptr) return;
    if (offered == nullptr || !offered->product.availableToPurchase) {
        _listener->OnPurchaseFailed(product, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    if (Owns(*offered)) {
        // As a real store does: what is owned for good is not sold twice.
        engine::Log::Warning("[Store] \"" + product.definitionId + "\" is owned already; not sold again");
        _listener->OnPurchaseFailed(product, PurchaseFailureReason::DuplicateTransaction);
        return;
    }
    // One question at a time, whichever product it is about.
    if (_asking) {
        _listener->OnPurchaseFailed(product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    if (!_prompt) {
        _listener->OnPurchaseFailed(product, PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    // Set before Ask, because a prompt may answer within the call; set afterwards, it would undo
    // the reset in Answered and block later purchases.
    _asking = true;
    // The answer may come after this service is gone, so the callback tests this pointer before it
    // touches `this`. The id is copied since `product` belongs to the caller.
    std::weak_ptr<bool> alive = _alive;
    const std::string id = product.definitionId;
    _prompt->Ask(PurchaseQuestion{id, offered->product.localizedPriceString}, [this, alive, id](bool pay) {
        if (alive.expired()) return;
        Answered(id, pay);
    });
}

void FileStoreService::Answered(std::string productId, bool pay) {
    // Reset ahead of the early returns, so that each outcome allows the next purchase, even one
    // started from inside OnPurchaseFailed.
    _asking = false;
    // Looked up anew, because Initialize may have rebuilt the list while the question was open.
    const Offered* offered = FindOffered(productId);
    if (offered == nullptr || _listener == nullptr) return;
    if (!pay) {
        _listener->OnPurchaseFailed(offered->product, PurchaseFailureReason::UserCancelled);
        return;
    }
    // Recorded before delivery, so that a run ending in between leaves a pending entry for the
    // next Initialize. If it cannot be recorded, nothing is delivered.
    std::optional<std::string> transaction =
        _ledger.AddPending(productId, offered->storeProductId, offered->product.type);
    if (!transaction) {
        _listener->OnPurchaseFailed(offered->product, PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    Step("paid");
    if (const LedgerEntry* entry = _ledger.Find(*transaction)) Deliver(*entry);
}

// `entry` may refer into the ledger, which the listener can change during ProcessPurchase, so it
// is not read after that call.
void FileStoreService::Deliver(const LedgerEntry& entry) {
    const Offered* offered = FindOffered(entry.productId);
    if (offered == nullptr || _listener == nullptr) return;
    // A copy takes the transaction id, leaving the offered product without one.
    StoreProduct delivered = offered->product;
    delivered.transactionId = entry.transactionId;
    _listener->ProcessPurchase(delivered);
}

// Called with the transaction id that Deliver put into the product. Until the ledger entry is
// completed, each Initialize that offers the product delivers it again.
void FileStoreService::ConfirmPendingPurchase(const std::string& transactionId) {
    Step("confirming");
    if (!_ledger.Complete(transactionId))
        engine::Log::Error("[Store] transaction " + transactionId + " stays pending; it is delivered again");
    Step("confirmed");
}

// Delivers completed purchases of non-consumables that are still offered, under their recorded
// transaction ids. With one completed non-consumable, one pending and one completed consumable in
// the ledger, only the first is delivered; pending ones are left to Initialize.
void FileStoreService::RestoreTransactions(std::function<void(bool, const std::string&)> onRestored) {
    std::vector<LedgerEntry> owned;
    for (const LedgerEntry& entry : _ledger.Entries())
        if (entry.completed && entry.kind != ProductType::Consumable && FindOffered(entry.productId))
            owned.push_back(entry);
    for (const LedgerEntry& entry : owned) Deliver(entry);
    // Runs after the last delivery and reports success even when there was nothing to restore.
    if (onRestored) onRestored(true, "");
}

}  // namespace platform
