/*
 * Supplies the booster, tutorial type, log name and text key for the Earthquake lesson; the base
 * class runs all its steps.
 */
#pragma once

#include "gameplay/tutorial/TutorialBoosterPopup.h"

// "Popup/Tutorial/TutorialBoosterEarthquake": teaches the Earthquake booster (EARTHQUAKE_BOOSTER).
class TutorialBoosterEarthquakePopup : public TutorialBoosterPopup {
public:
    TutorialBoosterEarthquakePopup()
        : TutorialBoosterPopup({BoosterType::Earthquake, TutorialType::EARTHQUAKE_BOOSTER,
                                "tutorial_booster_earthquake", "STRING_TUTORIAL_BOOSTER_EARTHQUAKE"}) {}
};
