/*
 * Hands out the shop table's bundle list, empty while no table is set, and builds bundle cards
 * under a caller's parent.
 */
#include "home/shop/HomeShop.h"

#include "engine/core/GameObject.h"
#include "home/shop/GeneralItemView.h"
#include "home/shop/ShopCardTemplates.h"
#include "services/iap/ShopConfig.h"

std::vector<const IAPData*> HomeShop::GeneralBundle2() const {
    return _config ? _config->generalBundle2 : std::vector<const IAPData*>{};
}

engine::GameObject* HomeShop::AddGeneralItemView(engine::Transform* parent, const IAPData& data,
                                                 std::function<void()> actionInitShop,
                                                 const std::string& whereToLog) {
    GeneralItemView* card = ShopCardTemplates::GeneralCard(parent);
    card->WhereToLog = whereToLog;
    // ShopItemView::InitData stores the address of data, so the record must outlive the card.
    card->InitData(data, std::move(actionInitShop));
    return card->gameObject();
}
