/*
 * Builds booster and coin rewards, each with the picture loaded for it.
 */
#include "gameplay/screens/RewardPopupItem.h"

#include <string>

#include "engine/render/SpriteLoader.h"

namespace {
// Indexed by BoosterKind and used in the picture's path, so the order must follow the enum.
const char* const kBoosterNames[] = {"Freeze",    "Strike",    "Transformation", "Earthquake",
                                     "StarAdder", "ExtraTime", "Reveal",         "Key",
                                     "Refresh",   "BoxAdder"};
}  // namespace

RewardPopupItem RewardPopupItem::OfBooster(int32_t booster, int32_t amount) {
    RewardPopupItem reward;
    reward.rewardType = Booster;
    reward.booster = booster;
    reward.amount = amount;
    // Outside 0 to 9 the reward still comes back, but without an icon; 7 loads
    // "Image/Boosters/Key".
    if (booster >= 0 && booster < 10)
        reward.icon = engine::SpriteLoader::Load(std::string("Image/Boosters/") + kBoosterNames[booster]);
    return reward;
}

RewardPopupItem RewardPopupItem::OfCoins(int32_t amount) {
    RewardPopupItem reward;
    reward.rewardType = Currency;
    reward.amount = amount;
    reward.icon = engine::SpriteLoader::Load(COIN_SPRITE);
    return reward;
}
