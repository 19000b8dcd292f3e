#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/ports/IAPProductSO.h"
#include "services/iap/IStoreService.h"

namespace Velmora::Libs {

// Supplies the catalogue and takes the deliveries that complete no purchase of this run.
class IProductProvider {
public:
    virtual ~IProductProvider() = default;
    virtual std::vector<IAPProductSO*> GetIAPProductSOs() = 0;
    // The store delivered a catalogue product outside the purchase under way (a purchase paid for
    // before a restart, a restored one, or another product than the one asked for).
    virtual void ProcessRestore(IAPProductSO* product, const std::string& transactionId) = 0;
    // Whether the delivery of this transaction was granted and kept already; the store is then
    // answered at once and nothing else happens.
    virtual bool IsTransactionGranted(const std::string& transactionId) = 0;
    // The delivery of this transaction has been handled: keep that for good before the store forgets
    // it. False when it could not be kept; the store is then not answered and delivers it again.
    virtual bool OnTransactionGranted(const std::string& transactionId) = 0;
};

// Shows and hides the payment spinner.
class IIAPActionProvider {
public:
    virtual ~IIAPActionProvider() = default;
    virtual void LoadingPayment() = 0;
    virtual void HideLoadingPayment() = 0;
};

// Told of each successful purchase with the store's product and the placement.
class IIAPLooger {
public:
    virtual ~IIAPLooger() = default;
    virtual void IAPLog(const StoreProduct& product, const std::string& whereToBuy) = 0;
};

// The thin layer between the game and the store: sends the catalogue, runs one purchase at a time,
// takes the store's deliveries and failures, fills the prices and restores earlier purchases. It knows
// nothing of rewards or saving; those come through the two providers.
class IAPManager : public molvane::SingletonMono<IAPManager>, public IStoreListener {
public:
    using PurchaseCallback = std::function<void(bool)>;

    IProductProvider* Delegate = nullptr;
    IIAPActionProvider* IAPActions = nullptr;

    // The store service (wired once by the composition root; tests give a scripted one).
    void SetStoreService(std::shared_ptr<IStoreService> service) { _service = std::move(service); }
    IStoreService* StoreService() const { return _service.get(); }

    bool IsInitialized() const { return _controller != nullptr && _extensions != nullptr; }
    void Init();
    void AddLogger(IIAPLooger* logger) { iAPLoogers.push_back(logger); }
    IAPProductSO* GetProductSO(const std::string& iapId) const;
    void Purchase(IAPProductSO* product, PurchaseCallback callback, const std::string& whereToBuy);
    void Purchase(const std::string& productId, PurchaseCallback callback, const std::string& whereToBuy);
    void RestorePurchases(std::function<void(bool)> callback);
    bool IsPurchaseInProgress() const { return _isPurchaseInProgress; }

    // Store reports.
    void OnPurchaseFailed(const StoreProduct& product, const std::string& failureDescription) override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override;
    void ProcessPurchase(const StoreProduct& delivered) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;
    void OnInitialized(IStoreController* controller, IStoreExtensions* extensions) override;

    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    void ShowSpinner();
    void HideSpinner();
    void PurchaseFailed();

    std::vector<IIAPLooger*> iAPLoogers;
    IStoreController* _controller = nullptr;
    IStoreExtensions* _extensions = nullptr;
    bool _isPurchaseInProgress = false;
    PurchaseCallback _purchaseAction;
    std::string _requestedId;
    std::map<std::string, IAPProductSO*> _idToIAPProductSODic;
    std::vector<IAPProductSO*> _catalogue;
    std::string _whereToBuy;
    std::shared_ptr<IStoreService> _service;
    bool _initStarted = false;
};

}  // namespace Velmora::Libs
