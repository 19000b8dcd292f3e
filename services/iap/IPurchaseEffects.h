#pragma once

#include <string>

struct IAPData;

// What a purchase changes outside the purchase list: the ads facade's remove-ads flag and the
// player's rewards for a bundle the game grants by itself (a purchase paid for before a restart).
class IPurchaseEffects {
public:
    virtual ~IPurchaseEffects() = default;
    virtual void RemoveAds() = 0;
    virtual void GrantBundle(const IAPData& product, const std::string& source) = 0;
};
