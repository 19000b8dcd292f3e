#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "gameplay/ports/IPlayfabData.h"
#include "gameplay/ports/PortSingleton.h"
#include "gameplay/ports/ServicesPorts.h"
#include "services/iap/GamePurchaseEffects.h"
#include "services/iap/IAPData.h"
#include "services/iap/IAPManager.h"

// The saved purchases, save key and cloud key "GameIAP": the id of every successful purchase in
// purchase order, and the store transactions whose delivery has been granted (so a delivery that
// the store repeats after a restart is granted once).
struct GameIAPSaveData {
    std::vector<std::string> iapPurchased;
    std::vector<std::string> grantedTransactions;
};
MOLVANE_SAVE_RECORD(GameIAPSaveData, iapPurchased, grantedTransactions)

// The game's single entry to real-money purchases. Screens look a product up, show its price and
// buy it with a result callback; on true they grant the bundle themselves. On a success the facade
// turns ads off for "removeads", records the id and raises OnPurchaseIAP, then calls back. A
// delivery that reached no screen (a restore, or a payment the game stopped before granting) is
// granted by the facade itself, once, and raises OnPurchaseIAP the same way. It sits on one object
// with IAPManager.
class GameIAP : public PortSingleton<GameIAP, IGameIAP>,
                public Velmora::Libs::IProductProvider,
                public Velmora::Libs::IIAPActionProvider,
                public molvane::SaveableRecord<GameIAPSaveData>,
                public IPlayfabData {
public:
    using SaveData = GameIAPSaveData;
    using IAPProductSO = Velmora::Libs::IAPProductSO;

    static constexpr int32_t STARTER_PACK_UNLOCK_STAGE = 8;
    static inline engine::Event<const std::string&> OnPurchaseIAP;
    static inline engine::Event<> OnRestorePurchases;

    GameIAP() : SaveableRecord("GameIAP") {}

    void Awake() override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

    // The authored catalogue; the records must outlive the facade.
    void SetCatalogue(std::vector<IAPProductSO*> products) { _iapProductSOs = std::move(products); }
    // What a purchase changes outside its record; the game's own unless a test gives its own.
    void SetEffects(IPurchaseEffects* effects) { _effects = effects; }
    // The player's current stage; the profile's unless a test gives its own.
    void SetStageSource(std::function<int32_t()> stage) { _stage = std::move(stage); }

    void Init() override;
    IAPProductSO* GetIAPProductSO(const std::string& id) const;
    IAPProductSO* GetSaleIAPProductSO(const std::string& id) const;
    void PurchaseIAP(IAPProductSO* product, std::function<void(bool)> callback,
                     const std::string& whereToBuy);
    void PurchaseIAP(const std::string& productId, std::function<void(bool)> callback,
                     const std::string& whereToBuy);
    bool IsAlreadyPurchased(const std::string& productId) const;
    const std::vector<std::string>& GetUserPurchaseHistory() const { return _saveData.iapPurchased; }
    bool IsUnlockStarterPack() const;
    void RestorePurchases(std::function<void(bool)> callback);
    Velmora::Libs::IAPManager* IapManager() const { return _iapManager; }

    // Store wrapper providers.
    std::vector<IAPProductSO*> GetIAPProductSOs() override { return _iapProductSOs; }
    void ProcessRestore(IAPProductSO* product, const std::string& transactionId) override;
    bool IsTransactionGranted(const std::string& transactionId) override;
    bool OnTransactionGranted(const std::string& transactionId) override;
    void LoadingPayment() override;
    void HideLoadingPayment() override;

    // Save.
    void SetData(const std::string& data) override;

    // Cloud module.
    std::string Key() const override { return SaveKey(); }
    std::string ExportData() override;
    void ImportData(const std::string& data) override;
    std::string GetDefaultData() override;

    const SaveData& Record() const { return _saveData; }

private:
    engine::Task<void> StartStore();
    bool IsOwnedForGood(const std::string& productId) const;
    static bool HasContent(const IAPData* bundle);
    // Grants a restored bundle (none: nothing to grant); false, with the delivery left with the
    // store, when nothing can grant it.
    bool GrantRestoredBundle(const IAPData* bundle);
    void RemoveAds();

    std::vector<IAPProductSO*> _iapProductSOs;
    Velmora::Libs::IAPManager* _iapManager = nullptr;
    GamePurchaseEffects _gameEffects;
    IPurchaseEffects* _effects = &_gameEffects;
    std::function<int32_t()> _stage;
    bool _grantMissing = false;  // the delivery being handled could not be granted
};
