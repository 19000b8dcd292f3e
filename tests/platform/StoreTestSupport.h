#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/core/GameObject.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "platform/store/FileStoreService.h"
#include "services/iap/GameIAP.h"
#include "tests/services/PurchaseTestSupport.h"

namespace storetest {

using namespace Velmora::Libs;

// The local store's catalogue for these tests: a coin pack, the starter pack, remove-ads and a
// subscription.
inline const char* kCatalogue = R"({"products": [
  {"storeIds": {"GooglePlay": "test.coinpack1"}, "price": "US$ 0.99", "available": true, "kind": "Consumable"},
  {"storeIds": {"GooglePlay": "test.starterpack"}, "price": "US$ 1.99", "available": true, "kind": "Consumable"},
  {"storeIds": {"GooglePlay": "test.removeads"}, "price": "US$ 2.99", "available": true, "kind": "NonConsumable"},
  {"storeIds": {"GooglePlay": "test.vipmember1"}, "price": "US$ 4.99", "available": true, "kind": "Subscription"}
]})";

struct WalletData {
    int32_t coins = 0;
};
MOLVANE_SAVE_RECORD(WalletData, coins)

// The player's coins, saved with the purchases in the one save file.
class Wallet : public molvane::SaveableRecord<WalletData> {
public:
    Wallet() : SaveableRecord("UserData") {}
    int32_t Coins() const { return _saveData.coins; }
    void Add(int32_t coins) {
        _saveData.coins += coins;
        MarkDataChanged();
    }
};

// Grants bundles into the wallet.
class WalletEffects : public IPurchaseEffects {
public:
    explicit WalletEffects(Wallet& wallet) : wallet_(wallet) {}
    void RemoveAds() override { adsRemoved = true; }
    void GrantBundle(const IAPData& product, const std::string&) override {
        wallet_.Add(product.reward.coin);
    }
    bool adsRemoved = false;

private:
    Wallet& wallet_;
};

using purchasetest::Product;

// One run of the game's purchase side on a data folder: the save (with the wallet and the purchases
// record), the facade and the wrapper over the local store, started as the game starts them: load
// the save, then start the store, which delivers what is still pending.
struct StoreGame {
    explicit StoreGame(const std::filesystem::path& folder, std::string catalogue = kCatalogue,
                       std::shared_ptr<platform::IPurchasePrompt> prompt =
                           std::make_shared<platform::ScriptedPurchasePrompt>(true),
                       std::function<void()> makeViews = {})
        : effects(wallet), app(engine::ApplicationOptions{{}, folder, false}) {
        engine::Device::SetUniqueIdentifier("0b6f4c1e-8d2a-4f57-9e3b-2c71a5d0e9f4");
        if (makeViews) makeViews();
        products.push_back(Product("coinpack1", ProductType::Consumable, 0.99f, 1000));
        products.push_back(Product("starterpack", ProductType::Consumable, 1.99f, 500));
        products.push_back(Product("removeads", ProductType::NonConsumable, 2.99f, 0));
        products.push_back(Product("vipmember1", ProductType::Subscription, 4.99f, 0));
        save = engine::GameObject::Create("SaveManager")->AddComponent<molvane::SaveManager>();
        store = std::make_shared<platform::FileStoreService>(std::move(catalogue), "test catalogue",
                                                             folder / "store", std::move(prompt));
        store->Ledger().SetSyncToDisk(false);
        engine::GameObject* object = engine::GameObject::Create("GameIAP");
        wrapper = object->AddComponent<IAPManager>();
        wrapper->SetStoreService(store);
        iap = object->AddComponent<GameIAP>();
        std::vector<IAPProductSO*> catalogueRecords;
        for (IAPData& product : products) catalogueRecords.push_back(&product);
        iap->SetCatalogue(catalogueRecords);
        iap->SetEffects(&effects);
        save->RegisterSaveData(&wallet);
        save->RegisterSaveData(iap);
        save->Load();
        iap->Init();
        Frame();
    }
    void Frame() { app.Step(1.0f / 60.0f); }
    void StepFrames(int frames) { app.StepFrames(frames); }
    // Buys as a shop screen does: grants the bundle when the answer is true.
    void Buy(const std::string& id, std::function<void()> afterGrant = {}) {
        iap->PurchaseIAP(
            id,
            [this, id, afterGrant](bool ok) {
                lastResult = ok;
                if (!ok) return;
                for (const IAPData& product : products)
                    if (product.id == id) wallet.Add(product.reward.coin);
                if (afterGrant) afterGrant();
            },
            "shop");
    }
    // Completed ones count those compacted out of the ledger as well.
    size_t Transactions(bool completed) const {
        if (completed) return store->Ledger().CompletedCount();
        size_t n = 0;
        for (const platform::LedgerEntry& entry : store->Ledger().Entries()) n += !entry.completed;
        return n;
    }

    // Declared before the scene, so they outlive it.
    Wallet wallet;
    WalletEffects effects;
    std::vector<IAPData> products;
    engine::Application app;
    molvane::SaveManager* save = nullptr;
    std::shared_ptr<platform::FileStoreService> store;
    IAPManager* wrapper = nullptr;
    GameIAP* iap = nullptr;
    std::optional<bool> lastResult;
};

}  // namespace storetest
