#pragma once

#include "engine/core/Event.h"
#include "gameplay/tutorial/BaseTutorialPopup.h"

class GridUnitView;

// "Popup/Tutorial/TutorialMatchThree", on level 1: the board shows through the mask and the hand
// points at it; the first match on the board closes it and ends MATCH_THREE.
class TutorialMatchThreePopup : public BaseTutorialPopup {
public:
    static constexpr const char* LOG_NAME = "tutorial_match_three";
    static constexpr const char* TEXT_KEY = "STRING_TUTORIAL_MATCH_THREE";

    void OnOpen() override;
    void OnClose() override;
    // A view destroyed while open (the scene going away) stops listening too.
    void OnDestroy() override;

private:
    void OnGridUnitMatch(GridUnitView* view);

    engine::Event<GridUnitView*>::Token _matchToken = 0;
};
