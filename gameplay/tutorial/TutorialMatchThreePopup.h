#pragma once

#include <array>
#include <optional>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "gameplay/tutorial/BaseTutorialPopup.h"
#include "gameplay/tutorial/LessonMove.h"

class GridUnitView;

// "Popup/Tutorial/TutorialMatchThree", on level 1: the board shows through the mask and the hand
// drags an item to where it makes three of a kind (LessonMove), its fingertip just under the
// shelves so that it never hides the goods; after each move of the player it shows the next one. The first
// match on the board closes it and ends MATCH_THREE.
class TutorialMatchThreePopup : public BaseTutorialPopup {
public:
    static constexpr const char* LOG_NAME = "tutorial_match_three";
    static constexpr const char* TEXT_KEY = "STRING_TUTORIAL_MATCH_THREE";

    void OnOpen() override;
    void OnClose() override;
    // A view destroyed while open (the scene going away) stops listening too.
    void OnDestroy() override;

    // The shown drag in screen pixels: the fingertip under the slot of the item that moves, then
    // under the slot it goes to, level, just below every shelf the hand passes. Nothing while the
    // board allows no move.
    std::optional<std::array<engine::Vector2, 2>> DragPoints();
    // The move shown now (found again when the board no longer allows it).
    const std::optional<LessonMove>& Move() const { return _move; }

    // How far below a shelf the fingertip stays, in screen pixels.
    static constexpr float kFingerGap = 12;

private:
    void OnGridUnitMatch(GridUnitView* view);

    engine::Event<GridUnitView*>::Token _matchToken = 0;
    engine::Event<>::Token _dropToken = 0;
    std::optional<LessonMove> _move;
    bool _lookAgain = true;
};
