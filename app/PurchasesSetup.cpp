#include "app/PurchasesSetup.h"

#include "engine/core/GameObject.h"
#include "foundation/molvane/save/SaveManager.h"
#include "platform/store/FileStoreService.h"
#include "platform/store/SimulatedPurchasePopup.h"
#include "services/iap/GameIAP.h"

namespace {

// The product records live as long as the program.
IAPConfigSO& ProductTable() {
    static IAPConfigSO table;
    return table;
}

}  // namespace

void PurchasesSetup::Install(GameComposition::Objects& objects, const std::filesystem::path& dataFolder) {
    if (dataFolder.empty() || objects.save == nullptr) return;
    IAPConfigSO& table = ProductTable();
    table.LoadTable();
    auto* wrapper = objects.main->AddComponent<Velmora::Libs::IAPManager>();
    wrapper->SetStoreService(
        platform::FileStoreService::FromData(dataFolder, std::make_shared<platform::PopupPurchasePrompt>()));
    auto* iap = objects.main->AddComponent<GameIAP>();
    iap->SetCatalogue(table.Catalogue());
    objects.save->RegisterSaveData(iap);
}

void PurchasesSetup::Start() {
    if (GameIAP* iap = GameIAP::I()) iap->Init();
}
