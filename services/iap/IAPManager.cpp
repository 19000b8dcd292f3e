/*
 * Runs the talk between the game and the store. Init sends the provider's catalogue, OnInitialized
 * receives the controller that purchases need, and Purchase starts one request whose answer
 * arrives later through ProcessPurchase or a failure report. The in-progress flag and the
 * requested id decide whether a delivery completes that request or goes to the provider as a
 * restore. Delegate must be set before Init, and a new delivery is confirmed to the store only
 * after the provider has kept it.
 */
#include "services/iap/IAPManager.h"

#include "engine/core/Log.h"

namespace Velmora::Libs {

namespace {
constexpr const char* kTag = "[IAPManager] ";
}

void IAPManager::Init() {
    // The started flag is set only when the request goes out, so a call that returned early for
    // want of a provider or a service can be repeated.
    if (IsInitialized() || _initStarted) return;
    if (Delegate == nullptr) {
        engine::Log::Error(std::string(kTag) + "no product provider; the store is not started");
        return;
    }
    std::vector<IAPProductSO*> records = Delegate->GetIAPProductSOs();
    // Collected locally and moved into the members only once the ids have proved unique, so a
    // duplicate leaves the earlier catalogue as it was.
    std::map<std::string, IAPProductSO*> byId;
    std::vector<ProductDefinition> definitions;
    for (IAPProductSO* record : records) {
        if (record == nullptr) continue;
        if (!byId.emplace(record->id, record).second) {
            engine::Log::Error(std::string(kTag) + "product id \"" + record->id +
                               "\" is in the catalogue twice; the store is not started");
            return;
        }
        ProductDefinition definition{record->id, record->productType, {}};
        definition.storeIds[StoreName::GOOGLE_PLAY] = record->androidProductId;
        definition.storeIds[StoreName::APPLE_APP_STORE] = record->iosProductId;
        definitions.push_back(std::move(definition));
    }
    _idToIAPProductSODic = std::move(byId);
    _catalogue = std::move(records);
    if (!_service) {
        engine::Log::Warning(std::string(kTag) + "no store service; purchases are refused");
        return;
    }
    _initStarted = true;
    _service->Initialize(this, std::move(definitions));
}

IAPProductSO* IAPManager::GetProductSO(const std::string& iapId) const {
    auto it = _idToIAPProductSODic.find(iapId);
    return it == _idToIAPProductSODic.end() ? nullptr : it->second;
}

void IAPManager::Purchase(IAPProductSO* product, PurchaseCallback callback, const std::string& whereToBuy) {
    if (product == nullptr) {
        if (callback) callback(false);
        return;
    }
    Purchase(product->id, std::move(callback), whereToBuy);
}

void IAPManager::Purchase(const std::string& productId, PurchaseCallback callback,
                          const std::string& whereToBuy) {
    // Refused before anything is stored, so the purchase under way keeps its own callback,
    // placement and spinner.
    if (_isPurchaseInProgress) {
        if (callback) callback(false);
        return;
    }
    ShowSpinner();
    _purchaseAction = callback;
    _whereToBuy = whereToBuy;
    if (!IsInitialized()) {
        HideSpinner();
        if (callback) callback(false);
        return;
    }
    // Set before the store is asked: if it answers from inside InitiatePurchase, ProcessPurchase
    // must already see the request, or it would treat the delivery as a restore.
    _isPurchaseInProgress = true;
    _requestedId = productId;
    const StoreProduct* product = _controller->WithId(productId);
    if (product != nullptr && product->availableToPurchase) {
        _controller->InitiatePurchase(*product);
        return;
    }
    _isPurchaseInProgress = false;
    HideSpinner();
    if (callback) callback(false);
}

void IAPManager::ProcessPurchase(const StoreProduct& delivered) {
    IAPProductSO* record = GetProductSO(delivered.definitionId);
    if (record == nullptr) {
        // A product this version of the game does not sell: it stays with the store, unconfirmed,
        // for a version that knows it.
        engine::Log::Warning(std::string(kTag) + "delivery of unknown product \"" + delivered.definitionId +
                             "\" left with the store");
        // The purchase under way ends with it: the spinner must not stay up waiting for an answer
        // that may have been this one. Should its own delivery still come, it is granted as a restore.
        PurchaseFailed();
        return;
    }
    if (Delegate == nullptr || _controller == nullptr) return;
    const std::string transaction = delivered.transactionId;
    // A repeated delivery is only confirmed again, so nothing is granted twice.
    if (Delegate->IsTransactionGranted(transaction)) {
        _controller->ConfirmPendingPurchase(transaction);
        return;
    }
    if (_isPurchaseInProgress && delivered.definitionId == _requestedId) {
        // Cleared before the callback runs, so that the callback may start the next purchase.
        _isPurchaseInProgress = false;
        HideSpinner();
        // Copied first, because a purchase started by the callback overwrites the stored function
        // while it is still running.
        PurchaseCallback action = _purchaseAction;
        if (action) action(true);
        for (IIAPLooger* logger : iAPLoogers) logger->IAPLog(delivered, _whereToBuy);
    } else {
        Delegate->ProcessRestore(record, transaction);
    }
    // Confirming comes last: if the game stops before this line, the store still holds the
    // transaction and can deliver it again. The controller is tested once more because the calls
    // above may have led to OnDestroy, which clears it.
    if (Delegate->OnTransactionGranted(transaction) && _controller != nullptr)
        _controller->ConfirmPendingPurchase(transaction);
}

void IAPManager::PurchaseFailed() {
    // A failure report that ends no purchase of this run (a late or repeated one) changes nothing.
    if (!_isPurchaseInProgress) return;
    _isPurchaseInProgress = false;
    HideSpinner();
    PurchaseCallback action = _purchaseAction;
    if (action) action(false);
}

// The reason is not passed on; both kinds of report end the purchase the same way.
void IAPManager::OnPurchaseFailed(const StoreProduct&, const std::string&) {
    PurchaseFailed();
}

void IAPManager::OnPurchaseFailed(const StoreProduct&, PurchaseFailureReason) {
    PurchaseFailed();
}

// A failed start hands over no controller, so IsInitialized stays false and Purchase answers
// false.
void IAPManager::OnInitializeFailed(InitializationFailureReason) {}

void IAPManager::OnInitializeFailed(InitializationFailureReason, const std::string&) {}

void IAPManager::OnInitialized(IStoreController* controller, IStoreExtensions* extensions) {
    _controller = controller;
    _extensions = extensions;
    if (_controller == nullptr) return;
    for (IAPProductSO* record : _catalogue) {
        // A product the store does not know keeps the price text it had.
        if (const StoreProduct* product = _controller->WithId(record->id))
            record->SetPriceString(product->localizedPriceString);
    }
}

void IAPManager::RestorePurchases(std::function<void(bool)> callback) {
    if (_extensions == nullptr) {
        if (callback) callback(false);
        return;
    }
    engine::Ref<IAPManager> self(this);
    // The callback carries only the outcome; restored products arrive through ProcessPurchase. If
    // this object is gone by then, the answer is dropped and the callback is not run.
    _extensions->RestoreTransactions([self, callback](bool success, const std::string&) {
        if (!self) return;
        if (callback) callback(success);
    });
}

void IAPManager::ShowSpinner() {
    if (IAPActions) IAPActions->LoadingPayment();
}

void IAPManager::HideSpinner() {
    if (IAPActions) IAPActions->HideLoadingPayment();
}

void IAPManager::OnDestroy() {
    // The service is shared and may outlive this object, so it must let go of the listener before
    // the object goes away.
    if (_service) _service->Detach(this);
    _controller = nullptr;
    _extensions = nullptr;
    SingletonMono::OnDestroy();
}

}  // namespace Velmora::Libs
