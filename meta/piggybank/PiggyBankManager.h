#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PortSingleton.h"
#include "meta/piggybank/PiggyBankConfigSO.h"

struct PiggyBankSaveData {
    int32_t progress = 0;
    bool isPurchase = false;
};
MOLVANE_SAVE_RECORD(PiggyBankSaveData, progress, isPurchase)

// The piggy bank: past stage 2 each won level drops coins into it up to its maximum, and the player
// can buy its content ("piggybank") once it holds the minimum; bought, it is empty and closed for
// the rest of the day.
class PiggyBankManager : public PortSingleton<PiggyBankManager, IPiggyBankManager>,
                         public molvane::SaveableRecord<PiggyBankSaveData> {
public:
    static constexpr int32_t PIGGYBANK_UNLOCK_STAGE = 3;
    static constexpr const char* PURCHASE_PLACEMENT = "piggy_bank";
    // Raised after a successful purchase.
    static inline engine::Event<> OnPurchasePiggyBank;

    PiggyBankManager() : SaveableRecord("PiggyBankManager") {}

    void Awake() override;
    bool WantsUpdate() const override { return false; }

    void Init() override { _config.Init(); }
    // The table (read from data/ when the manager wakes; tests set their own rows).
    PiggyBankConfigSO& Table() { return _config; }
    // The first row of the table; null without one (the bank then never fills or sells).
    const PiggyBankData* Config() const { return _config.GetPiggyBankData(); }

    int32_t Progress() const { return _saveData.progress; }
    void SetProgress(int32_t progress);
    bool IsPurchase() const { return _saveData.isPurchase; }
    void SetIsPurchase(bool isPurchase) override;

    bool IsUnlockFeature() const;
    bool IsPiggyBankFull() const override;
    bool IsClaimable() const;
    // After the profile's new-day check, which clears the flag on a new day.
    bool IsAlreadyPurchaseDaily();
    bool CanShowPiggyBank() override;

    // The coins of one won level, up to the maximum.
    void UpdatePiggyBankProgress();
    // Buys the content: on success the coins are paid, `callback(true)` runs while Progress() still
    // reads the bought amount, then the bank is emptied and closed for the day. A failed purchase
    // calls back false and changes nothing; without the product nothing happens at all.
    void PurchasePiggyBank(std::function<void(bool)> callback);
    bool GrantPaidPurchase() override;

private:
    void PayContent();
    void EmptyAfterPurchase();

    PiggyBankConfigSO _config;
};
