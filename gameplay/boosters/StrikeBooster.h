#pragma once

#include "gameplay/boosters/SetRemovalBooster.h"

// Removes one set of three equal items.
class StrikeBooster : public SetRemovalBooster {
public:
    // The slots a Strike emptied (the HUD flies a star from each).
    static inline engine::Event<const std::vector<ChangeItemItemData>&> OnStrikeBoosterUsed;
    explicit StrikeBooster(BoosterManager& manager);
};
