#pragma once

#include <optional>

#include "engine/math/Rect.h"
#include "gameplay/board/EGridType.h"
#include "gameplay/core/BoosterType.h"

class GridUnitView;

// Where the things a tutorial points at are on screen, in screen pixels (origin bottom left):
// shelves of the board on screen and the in-level HUD's buttons. Nothing when the thing is not
// there.
class TutorialTargets {
public:
    // The shelf's picture.
    static std::optional<engine::Rect> Shelf(const GridUnitView* view);
    // Every shelf of the board together.
    static std::optional<engine::Rect> Board();
    // The first shelf of that kind on the board (in unit order).
    static std::optional<engine::Rect> FirstShelfOfKind(EGridType kind);
    // The shelf at that board index.
    static std::optional<engine::Rect> ShelfAt(int index);
    // The HUD's button of an in-level booster (Freeze, Refresh, Transformation, Earthquake).
    static std::optional<engine::Rect> BoosterButton(BoosterType type);
    // The HUD's combo bar.
    static std::optional<engine::Rect> ComboBar();
};
