#pragma once

#include "gameplay/boosters/SetRemovalBooster.h"

// Removes two sets of three equal items.
class EarthquakeBooster : public SetRemovalBooster {
public:
    // The slots an Earthquake emptied.
    static inline engine::Event<const std::vector<ChangeItemItemData>&> OnEarthquakeBoosterUsed;
    explicit EarthquakeBooster(BoosterManager& manager);
};
