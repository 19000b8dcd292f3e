#include "services/iap/GameIAP.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PlayfabDataRegistry.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"

using Velmora::Libs::IAPManager;
using Velmora::Libs::ProductType;

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

void GameIAP::Awake() {
    PortSingleton::Awake();
    _iapManager = gameObject()->GetComponent<IAPManager>();
}

void GameIAP::Start() {
    PlayfabDataRegistry::Register(this);
}

void GameIAP::Init() {
    if (_iapManager == nullptr) {
        engine::Log::Error("[GameIAP] no store wrapper on the object; purchases are refused");
        return;
    }
    _iapManager->Delegate = this;
    _iapManager->IAPActions = this;
    StartCoroutine(StartStore());
}

engine::Task<void> GameIAP::StartStore() {
    // The store platform needs no set-up of its own here; the wrapper starts one frame later.
    co_await engine::NextFrame();
    if (_iapManager != nullptr) _iapManager->Init();
}

GameIAP::IAPProductSO* GameIAP::GetIAPProductSO(const std::string& id) const {
    for (IAPProductSO* product : _iapProductSOs)
        if (product != nullptr && product->id == id) return product;
    return nullptr;
}

GameIAP::IAPProductSO* GameIAP::GetSaleIAPProductSO(const std::string& id) const {
    return GetIAPProductSO(id + "_sale");
}

void GameIAP::PurchaseIAP(IAPProductSO* product, std::function<void(bool)> callback,
                          const std::string& whereToBuy) {
    if (_iapManager == nullptr || product == nullptr) {
        if (callback) callback(false);
        return;
    }
    const std::string id = product->id;
    engine::Ref<GameIAP> self(this);
    _iapManager->Purchase(
        product,
        [self, id, callback](bool success) {
            if (success && self) {
                if (id == Define::IapID::REMOVE_ADS) self->RemoveAds();
                self->_saveData.iapPurchased.push_back(id);
                OnPurchaseIAP.Invoke(id);
                self->MarkDataChanged();
            }
            if (callback) callback(success);
        },
        whereToBuy);
}

void GameIAP::PurchaseIAP(const std::string& productId, std::function<void(bool)> callback,
                          const std::string& whereToBuy) {
    IAPProductSO* product = GetIAPProductSO(productId);
    if (product == nullptr) {
        engine::Log::Info("Can't Get IAP Product ID: " + productId);
        return;
    }
    PurchaseIAP(product, std::move(callback), whereToBuy);
}

bool GameIAP::IsAlreadyPurchased(const std::string& productId) const {
    return Contains(_saveData.iapPurchased, productId);
}

bool GameIAP::IsUnlockStarterPack() const {
    if (_stage) return _stage() >= STARTER_PACK_UNLOCK_STAGE;
    const UserData* user = UserData::I();
    return user != nullptr && user->Stage() >= STARTER_PACK_UNLOCK_STAGE;
}

void GameIAP::RestorePurchases(std::function<void(bool)> callback) {
    if (_iapManager == nullptr) {
        if (callback) callback(false);
        return;
    }
    engine::Ref<GameIAP> self(this);
    _iapManager->RestorePurchases([self, callback](bool success) {
        if (success && self) {
            // The restored products are in the purchase list by now.
            if (self->IsAlreadyPurchased(Define::IapID::REMOVE_ADS)) self->RemoveAds();
            OnRestorePurchases.Invoke();
        }
        if (callback) callback(success);
    });
}

void GameIAP::ProcessRestore(IAPProductSO* product, const std::string&) {
    if (product == nullptr) return;
    const auto* bundle = dynamic_cast<const IAPData*>(product);
    if (product->productType == ProductType::Consumable) {
        // Paid for but never granted (the game stopped in between, or the store delivered it
        // outside its purchase): the game grants the bundle itself, once.
        if (product->id == Define::IapID::PIGGYBANK) {
            // The bank's content is what it holds, not the record's reward.
            IPiggyBankManager* bank = Port<IPiggyBankManager>();
            if (bank == nullptr || !bank->GrantPaidPurchase()) {
                engine::Log::Error(
                    "[GameIAP] the piggy bank cannot pay its content; it stays with the store");
                _grantMissing = true;
                return;
            }
            bundle = nullptr;
        }
        if (!GrantRestoredBundle(bundle)) return;
        _saveData.iapPurchased.push_back(product->id);
    } else {
        if (product->id == Define::IapID::REMOVE_ADS) RemoveAds();
        if (IsAlreadyPurchased(product->id)) {
            MarkDataChanged();
            return;
        }
        // A bundle owned for good (the starter pack, an event mart shelf) whose purchase reached no
        // callback, or that this data folder never granted: granted with its first record, so a
        // later restore of the same product pays nothing. A subscription's reward is its daily
        // claim, not a bundle.
        if (product->productType == ProductType::NonConsumable && HasContent(bundle) &&
            !GrantRestoredBundle(bundle))
            return;
        _saveData.iapPurchased.push_back(product->id);
    }
    MarkDataChanged();
    // The screens that show what is bought redraw as after a purchase.
    OnPurchaseIAP.Invoke(product->id);
}

bool GameIAP::HasContent(const IAPData* bundle) {
    if (bundle == nullptr) return false;
    const IAPReward& r = bundle->reward;
    return r.coin > 0 || !r.boosters.empty() || !r.skins.empty() || !r.shelfs.empty() ||
           !r.backgrounds.empty();
}

bool GameIAP::GrantRestoredBundle(const IAPData* bundle) {
    if (bundle == nullptr) return true;
    if (_effects == nullptr) {
        // Left with the store, which delivers it again once something can grant it.
        engine::Log::Error("[GameIAP] nothing grants the bundle of " + bundle->id +
                           "; it stays with the store");
        _grantMissing = true;
        return false;
    }
    _effects->GrantBundle(*bundle, Define::WhereToLog::IAP_SHOP);
    return true;
}

bool GameIAP::IsTransactionGranted(const std::string& transactionId) {
    return Contains(_saveData.grantedTransactions, transactionId);
}

bool GameIAP::OnTransactionGranted(const std::string& transactionId) {
    if (std::exchange(_grantMissing, false)) return false;
    if (!IsTransactionGranted(transactionId)) _saveData.grantedTransactions.push_back(transactionId);
    MarkDataChanged();
    // The grant and this record reach the disk in one save before the store may forget the
    // transaction.
    molvane::SaveManager* save = molvane::SaveManager::I();
    if (save == nullptr) return false;
    return save->Save();
}

void GameIAP::LoadingPayment() {
    if (molvane::UIManager* ui = molvane::UIManager::I()) ui->Open(Define::UIName::LOADING_PAYMENT_UI);
}

void GameIAP::HideLoadingPayment() {
    if (molvane::UIManager* ui = molvane::UIManager::I()) ui->Close(Define::UIName::LOADING_PAYMENT_UI);
}

void GameIAP::SetData(const std::string& data) {
    SaveableRecord::SetData(data);
    if (data.empty()) MarkDataChanged();
}

std::string GameIAP::ExportData() {
    return GetData().dump();
}

bool GameIAP::IsOwnedForGood(const std::string& productId) const {
    const IAPProductSO* product = GetIAPProductSO(productId);
    return product != nullptr && product->productType != ProductType::Consumable;
}

void GameIAP::ImportData(const std::string& data) {
    auto read = molvane::ReadReplacementRecord<SaveData>(data, SaveKey());
    if (!read) return;
    SaveData imported = std::move(*read);
    // Products owned for good stay owned whatever copy replaces the record, and a transaction
    // granted on this device stays granted.
    for (const std::string& id : _saveData.iapPurchased)
        if (IsOwnedForGood(id) && !Contains(imported.iapPurchased, id)) imported.iapPurchased.push_back(id);
    // One pass with a set: a ledger of many transactions imports in linear time.
    std::unordered_set<std::string> granted(imported.grantedTransactions.begin(),
                                            imported.grantedTransactions.end());
    for (const std::string& transaction : _saveData.grantedTransactions)
        if (granted.insert(transaction).second) imported.grantedTransactions.push_back(transaction);
    _saveData = std::move(imported);
    // The ads record is replaced before this one; a kept remove-ads purchase turns ads off again.
    if (IsAlreadyPurchased(Define::IapID::REMOVE_ADS)) RemoveAds();
    MarkDataChanged();
}

std::string GameIAP::GetDefaultData() {
    return molvane::RecordToJson(SaveData{}).dump();
}

void GameIAP::RemoveAds() {
    if (_effects)
        _effects->RemoveAds();
    else
        engine::Log::Error("[GameIAP] nothing turns the ads off");
}
