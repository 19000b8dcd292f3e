/*
 * Passes the Freeze lesson's data to the base class, which compares each used booster with the one
 * given here.
 */
#pragma once

#include "gameplay/tutorial/TutorialBoosterPopup.h"

// "Popup/Tutorial/TutorialBoosterFreeze": teaches the Freeze booster (FREEZE_BOOSTER).
class TutorialBoosterFreezePopup : public TutorialBoosterPopup {
public:
    TutorialBoosterFreezePopup()
        : TutorialBoosterPopup({BoosterType::Freeze, TutorialType::FREEZE_BOOSTER, "tutorial_booster_freeze",
                                "STRING_TUTORIAL_BOOSTER_FREEZE"}) {}
};
