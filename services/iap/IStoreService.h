#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gameplay/ports/IAPProductSO.h"

namespace Velmora::Libs {

// Why the store reports a purchase as failed.
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

// Why the store could not start.
enum class InitializationFailureReason {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};

// The store names under which a product's store-specific id is given.
struct StoreName {
    static constexpr const char* GOOGLE_PLAY = "GooglePlay";
    static constexpr const char* APPLE_APP_STORE = "AppleAppStore";
};

// One product of the configuration sent to the store: the catalogue id, its kind and its id in each
// store.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::map<std::string, std::string> storeIds;
};

// A product as the store knows it. A delivery also carries the transaction that paid for it.
struct StoreProduct {
    std::string definitionId;
    ProductType type = ProductType::Consumable;
    bool availableToPurchase = false;
    std::string localizedPriceString;
    std::string transactionId;
};

// The store's controller: its products and the purchase of one.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    // The product with the catalogue id, or nullptr.
    virtual const StoreProduct* WithId(const std::string& id) const = 0;
    virtual void InitiatePurchase(const StoreProduct& product) = 0;
    // The game has granted the delivery of `transactionId` and kept it: the store may forget it.
    // Until then the store delivers it again (at the next start at the latest).
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
};

// The store's extensions: the restore of earlier transactions.
class IStoreExtensions {
public:
    virtual ~IStoreExtensions() = default;
    // Delivers the earlier transactions again, then answers with a success flag and an error text.
    virtual void RestoreTransactions(std::function<void(bool, const std::string&)> onRestored) = 0;
};

// What the store tells the game. Every report comes on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnPurchaseFailed(const StoreProduct& product, const std::string& failureDescription) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual void ProcessPurchase(const StoreProduct& delivered) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(IStoreController* controller, IStoreExtensions* extensions) = 0;
};

// The app-store purchasing service.
class IStoreService {
public:
    virtual ~IStoreService() = default;
    // Starts the service with the product configuration; it answers the listener with OnInitialized
    // or OnInitializeFailed. The listener must outlive the service's use of it.
    virtual void Initialize(IStoreListener* listener, std::vector<ProductDefinition> products) = 0;
    // Forgets the listener (it is going away); nothing is reported afterwards.
    virtual void Detach(IStoreListener* listener) = 0;
};

}  // namespace Velmora::Libs
