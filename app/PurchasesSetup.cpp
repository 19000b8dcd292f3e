#include "app/PurchasesSetup.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "home/shop/HomeShop.h"
#include "platform/store/FileStoreService.h"
#include "platform/store/SimulatedPurchasePopup.h"
#include "services/iap/GameIAP.h"
#include "services/iap/ShopConfig.h"

namespace {

// The product records live as long as the program.
IAPConfigSO& ProductTable() {
    static IAPConfigSO table;
    return table;
}

}  // namespace

void PurchasesSetup::Install(GameComposition::Objects& objects) {
    IAPConfigSO& table = ProductTable();
    table.LoadTable();
    auto* wrapper = objects.main->AddComponent<Velmora::Libs::IAPManager>();
    const std::filesystem::path& folder = engine::Application::persistentDataPath();
    if (!folder.empty())
        wrapper->SetStoreService(
            platform::FileStoreService::FromData(folder, std::make_shared<platform::PopupPurchasePrompt>()));
    objects.main->AddComponent<GameIAP>()->SetCatalogue(table.Catalogue());
    // The shop's table names the same records, so its cards show the store's prices.
    static ShopConfig shop;
    shop = ShopConfig();
    shop.Load(table);
    objects.main->AddComponent<HomeShop>()->SetShopConfig(&shop);
}
