#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gameplay/ports/HomePorts.h"
#include "gameplay/ports/PortSingleton.h"

class ShopConfig;

// The shop's table at run time (its records are the purchases facade's catalogue, so the cards
// show the store's prices), and the bundle cards that the level's popups embed.
class HomeShop : public PortSingleton<HomeShop, IHomeShop> {
public:
    // The table must outlive the shop.
    void SetShopConfig(const ShopConfig* config) { _config = config; }
    const ShopConfig* Config() const { return _config; }

    std::vector<const IAPData*> GeneralBundle2() const override;
    engine::GameObject* AddGeneralItemView(engine::Transform* parent, const IAPData& data,
                                           std::function<void()> actionInitShop,
                                           const std::string& whereToLog) override;
    bool WantsUpdate() const override { return false; }

private:
    const ShopConfig* _config = nullptr;
};
