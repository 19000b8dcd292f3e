#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/iap/IAPData.h"
#include "services/iap/IPurchaseEffects.h"
#include "services/iap/IStoreService.h"

namespace purchasetest {

using namespace Velmora::Libs;

// A store whose answers the test gives. It offers the products of `offered` (by catalogue id); a
// purchase waits in `initiated` until the test delivers or fails it.
class FakeStore : public IStoreService, public IStoreController, public IStoreExtensions {
public:
    void Initialize(IStoreListener* l, std::vector<ProductDefinition> products) override {
        listener = l;
        definitions = std::move(products);
        // Runs last, because Ready calls the listener at once and the listener may use the store
        // from inside that call. With answerInit false the listener is kept and a test can call
        // Ready later.
        if (answerInit) Ready();
    }
    void Detach(IStoreListener* l) override {
        // Only the current listener can detach itself. A late call from an older one leaves its
        // successor connected.
        if (listener == l) listener = nullptr;
    }
    void Ready() { listener->OnInitialized(this, this); }
    const StoreProduct* WithId(const std::string& id) const override {
        auto it = offered.find(id);
        // The pointer leads into the map, so it stays valid while other products are offered but
        // not after this one is erased.
        return it == offered.end() ? nullptr : &it->second;
    }
    void InitiatePurchase(const StoreProduct& product) override { initiated.push_back(product.definitionId); }
    void ConfirmPendingPurchase(const std::string& transactionId) override {
        confirmed.push_back(transactionId);
    }
    void RestoreTransactions(std::function<void(bool, const std::string&)> onRestored) override {
        // The products arrive before the final answer, so the listener has handled each of them
        // when it hears whether the restore succeeded.
        for (const auto& [id, transaction] : restorable) Deliver(id, transaction);
        onRestored(restoreSucceeds, "");
    }

    void Offer(const std::string& id, std::string price = "", bool available = true) {
        offered[id] = StoreProduct{id, ProductType::Consumable, available, std::move(price), {}};
    }
    void Deliver(const std::string& id, const std::string& transaction) {
        // Built from scratch and not looked up in the offered products, so a test can deliver an
        // unknown id or repeat a transaction. The kind is Consumable even for removeads, so
        // special treatment of a non-consumable cannot come from this object.
        StoreProduct product{id, ProductType::Consumable, true, "", transaction};
        listener->ProcessPurchase(product);
    }
    void Fail(const std::string& id = "") {
        listener->OnPurchaseFailed(StoreProduct{id}, PurchaseFailureReason::PaymentDeclined);
    }

    IStoreListener* listener = nullptr;
    bool answerInit = true;
    bool restoreSucceeds = true;
    std::vector<ProductDefinition> definitions;
    std::map<std::string, StoreProduct> offered;
    std::vector<std::string> initiated;
    std::vector<std::string> confirmed;
    std::vector<std::pair<std::string, std::string>> restorable;
};

// Records what a purchase changed outside the purchase list, in order, in `events`.
class RecordingEffects : public IPurchaseEffects {
public:
    void RemoveAds() override {
        adsRemoved = true;
        events.push_back("remove-ads");
    }
    void GrantBundle(const IAPData& product, const std::string& source) override {
        // Only the coins are added up. Boosters and other rewards leave no trace here.
        coins += product.reward.coin;
        events.push_back("grant " + product.id + " " + source);
    }
    bool adsRemoved = false;
    int coins = 0;
    std::vector<std::string> events;
};

// Product records for tests: id, kind, default price, coins.
inline IAPData Product(const std::string& id, ProductType kind, float price, int coins = 0) {
    IAPData data;
    data.id = id;
    data.androidProductId = "test." + id;
    data.iosProductId = "test.ios." + id;
    data.productType = kind;
    data.defaultPrice = price;
    data.reward.coin = coins;
    return data;
}

}  // namespace purchasetest
