#pragma once

#include "gameplay/boosters/BoosterData.h"

class IBoosterProfile;

// The purchase of a booster kind: one or three for coins, or one for a rewarded ad. Buying adds to
// the stock; it neither uses nor chooses the booster. A purchase is made once: a second press after
// it was made (the popup closing) does nothing.
class BoosterPurchase {
public:
    enum class EResult { Bought, NotEnoughCoins, AlreadyDone };

    BoosterPurchase(IBoosterProfile& profile, BoosterData row) : _profile(profile), _row(row) {}

    // The player's coins pay `price` (one) or `priceX3` (three).
    bool IsEnoughCurrency(bool isSingleBuy) const;
    int Price(bool isSingleBuy) const { return isSingleBuy ? _row.price : _row.priceX3; }
    // Spends the price, named by the kind, and adds 1 or 3 to the stock; nothing when coins are
    // short.
    EResult Buy(bool isSingleBuy);
    // The rewarded ad was watched: one more.
    EResult GrantAdReward();
    bool IsDone() const { return _done; }
    const BoosterData& Row() const { return _row; }

private:
    IBoosterProfile& _profile;
    BoosterData _row;
    bool _done = false;
};
