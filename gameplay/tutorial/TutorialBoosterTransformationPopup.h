/*
 * Fills in the Lesson record for Transformation and overrides nothing, so a change to the lesson's
 * flow in the base class applies here too.
 */
#pragma once

#include "gameplay/tutorial/TutorialBoosterPopup.h"

// "Popup/Tutorial/TutorialBoosterTransformation": teaches the Transformation booster
// (TRANSFORMATION_BOOSTER).
class TutorialBoosterTransformationPopup : public TutorialBoosterPopup {
public:
    TutorialBoosterTransformationPopup()
        : TutorialBoosterPopup({BoosterType::Transformation, TutorialType::TRANSFORMATION_BOOSTER,
                                "tutorial_booster_transformation",
                                "STRING_TUTORIAL_BOOSTER_TRANSFORMATION"}) {}
};
