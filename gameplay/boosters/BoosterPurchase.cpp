/*
 * Carries out one purchase of a booster row. Buy and GrantAdReward share _done, so success through
 * either one closes both.
 */
#include "gameplay/boosters/BoosterPurchase.h"

#include <string>

#include "gameplay/boosters/IBoosterProfile.h"

bool BoosterPurchase::IsEnoughCurrency(bool isSingleBuy) const {
    return _profile.Coin() >= Price(isSingleBuy);
}

BoosterPurchase::EResult BoosterPurchase::Buy(bool isSingleBuy) {
    if (_done) return EResult::AlreadyDone;
    if (!IsEnoughCurrency(isSingleBuy)) return EResult::NotEnoughCoins;
    const std::string name(molvane::EnumName(_row.boosterType).value_or(""));
    // SpendCoin can still refuse. Stock is added after it succeeds, and a refusal leaves _done
    // false, so another try is possible.
    if (!_profile.SpendCoin(Price(isSingleBuy), name)) return EResult::NotEnoughCoins;
    _profile.ModifyBoosterTypeAmount(_row.boosterType, isSingleBuy ? 1 : 3);
    _done = true;
    return EResult::Bought;
}

BoosterPurchase::EResult BoosterPurchase::GrantAdReward() {
    if (_done) return EResult::AlreadyDone;
    _profile.ModifyBoosterTypeAmount(_row.boosterType, 1);
    _done = true;
    return EResult::Bought;
}
