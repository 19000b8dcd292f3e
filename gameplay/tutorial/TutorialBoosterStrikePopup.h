/*
 * Its lesson closes on BoosterType::Refresh, although the tutorial type and log name say strike;
 * the text key says refresh.
 */
#pragma once

#include "gameplay/tutorial/TutorialBoosterPopup.h"

// "Popup/Tutorial/TutorialBoosterStrike": teaches the Refresh booster (STRIKE_BOOSTER).
class TutorialBoosterStrikePopup : public TutorialBoosterPopup {
public:
    TutorialBoosterStrikePopup()
        : TutorialBoosterPopup({BoosterType::Refresh, TutorialType::STRIKE_BOOSTER, "tutorial_booster_strike",
                                "STRING_TUTORIAL_BOOSTER_REFRESH"}) {}
};
