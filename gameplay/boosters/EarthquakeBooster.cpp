/*
 * Passes the shared set removal its booster kind, set count, sound and event.
 */
#include "gameplay/boosters/EarthquakeBooster.h"

#include "gameplay/core/Define.h"

EarthquakeBooster::EarthquakeBooster(BoosterManager& manager)
    : SetRemovalBooster(manager, BoosterType::Earthquake, 2, Define::SoundName::SFX_EARTHQUAKE,
                        OnEarthquakeBoosterUsed) {}
