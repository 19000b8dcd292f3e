#pragma once

#include "services/iap/IPurchaseEffects.h"

// The game's own effects of a purchase: the ads facade's remove-ads flag, and a bundle granted
// through the game's reward granting, as a selling screen grants it.
class GamePurchaseEffects : public IPurchaseEffects {
public:
    void RemoveAds() override;
    void GrantBundle(const IAPData& product, const std::string& source) override;
};
