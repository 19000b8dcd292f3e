/*
 * Keeps the saved coin count of the piggy bank and moves it from won levels to the player's coins.
 * A won level raises the count through UpdatePiggyBankProgress; a purchase pays it out through
 * PayContent and then clears it through EmptyAfterPurchase, in that order because the payout reads
 * the count itself. The limits come from the table row behind Config(), which is null until Init
 * has run, so the full and claimable checks answer false before then.
 */
#include "meta/piggybank/PiggyBankManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "services/iap/GameIAP.h"

void PiggyBankManager::Awake() {
    PortSingleton::Awake();
    if (!_config.Load(PiggyBankConfigSO::PATH) || _config.Datas().empty())
        engine::Log::Error(std::string("[PiggyBankManager] ") + PiggyBankConfigSO::PATH +
                           " has no row; the piggy bank collects nothing");
}

void PiggyBankManager::SetProgress(int32_t progress) {
    _saveData.progress = progress;
    MarkDataChanged();
}

void PiggyBankManager::SetIsPurchase(bool isPurchase) {
    _saveData.isPurchase = isPurchase;
    MarkDataChanged();
}

bool PiggyBankManager::IsUnlockFeature() const {
    const UserData* user = UserData::I();
    return user && user->Stage() >= PIGGYBANK_UNLOCK_STAGE;
}

bool PiggyBankManager::IsPiggyBankFull() const {
    const PiggyBankData* row = Config();
    return row && _saveData.progress >= row->maxAmount;
}

bool PiggyBankManager::IsClaimable() const {
    const PiggyBankData* row = Config();
    return row && _saveData.progress >= row->minAmount;
}

bool PiggyBankManager::IsAlreadyPurchaseDaily() {
    // The profile's day check comes first because it can clear the flag; reading the flag before
    // it could report yesterday's purchase.
    if (UserData* user = UserData::I()) user->CheckNewDay();
    return _saveData.isPurchase;
}

bool PiggyBankManager::CanShowPiggyBank() {
    return IsUnlockFeature() && !IsAlreadyPurchaseDaily();
}

// A count already above the maximum, for instance after the table was lowered, is brought back
// down to it.
void PiggyBankManager::UpdatePiggyBankProgress() {
    const PiggyBankData* row = Config();
    if (!IsUnlockFeature() || !row) return;
    // The last win before full fills it to the brim and no further: a purchase pays what it shows.
    _saveData.progress =
        IsPiggyBankFull() ? row->maxAmount : std::min(_saveData.progress + row->plusAmount, row->maxAmount);
    MarkDataChanged();
}

void PiggyBankManager::PurchasePiggyBank(std::function<void(bool)> callback) {
    if (!GameIAP::IsSingletonAlive()) return;
    GameIAP::IAPProductSO* product = GameIAP::I()->GetIAPProductSO(Define::IapID::PIGGYBANK);
    if (!product) return;
    engine::Ref<PiggyBankManager> self(this);
    GameIAP::I()->PurchaseIAP(
        product,
        [self, callback = std::move(callback)](bool success) {
            if (!self) return;
            if (!success) {
                if (callback) callback(false);
                return;
            }
            self->PayContent();
            if (callback) callback(true);
            if (self) self->EmptyAfterPurchase();
        },
        PURCHASE_PLACEMENT);
}

bool PiggyBankManager::GrantPaidPurchase() {
    // Without a profile PayContent would add nothing while the bank would still be emptied, so the
    // grant is refused and the count kept.
    if (UserData::I() == nullptr) return false;
    PayContent();
    EmptyAfterPurchase();
    return true;
}

void PiggyBankManager::PayContent() {
    if (UserData* user = UserData::I()) user->AddCoin(_saveData.progress, PURCHASE_PLACEMENT);
}

void PiggyBankManager::EmptyAfterPurchase() {
    _saveData.progress = 0;
    _saveData.isPurchase = true;
    MarkDataChanged();
    // Raised last, so listeners already see an empty bank marked as bought.
    OnPurchasePiggyBank.Invoke();
}
