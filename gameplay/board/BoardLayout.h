#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector.h"
#include "gameplay/board/EGridType.h"
#include "gameplay/board/LevelData.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class GridUnitView;

// Lays a level out on the board: the registry's board model takes the level, and each of its units
// gets a shelf view from the template of its kind ("Prefabs/Grids/" + kind name) under the board's
// parent, at the unit's position of GameData::GridPositionData, drawn from the model and registered.
// A kind without a template is logged ("Prefab not found at path: ...") and its position stays empty.
// The level runner builds on this; the level flow around it (countdown, hidden items, tutorials,
// shelf skins) is its business.
class BoardLayout {
public:
    // Where the board's camera stands: the 3 x 5 shelves fill a portrait screen.
    static constexpr engine::Vector3 kCameraPosition{0, 1.2f, -10};
    static constexpr float kCameraSize = 10;
    // The part of the 1080 x 1920 screen the board fills, in its pixels from the top left: below the
    // HUD's top bar (210 high) and above the combo bar over the boosters (its top 1435 down).
    static constexpr float kAreaTopPixels = 220;
    static constexpr float kAreaBottomPixels = 1425;
    static constexpr float kAreaSidePixels = 24;

    // Makes the shelf view of a kind under `parent` at `position`; null when there is no template.
    using ShelfFactory = std::function<GridUnitView*(EGridType, engine::Vector3, engine::Transform*)>;

    // Destroys the old board's views under `parent`, then builds the new board, each shelf from
    // `factory` (InstantiateShelf when none). Returns the views in unit order (null where a template
    // was missing).
    static std::vector<GridUnitView*> GenerateLevel(LevelData level, engine::Transform* parent,
                                                    const ShelfFactory& factory = {});
    // Scales and moves `parent` (uniformly, so the board keeps its proportions) so that the shelves of
    // `views` (their art, at their local positions; nulls and units of no kind skipped) are as large as the
    // board's area allows and centred in it. With no shelf the parent is left as it is.
    static void FitToArea(engine::Transform* parent, const std::vector<GridUnitView*>& views);
    // The board's area in world units of the board's camera: x, y of the bottom left, width, height.
    static void AreaInWorld(float& left, float& bottom, float& width, float& height);
    // The shelf view of the kind's template ("Prefabs/Grids/" + kind name) under `parent` at
    // `position`; logs "Prefab not found at path: ..." and gives null when the template is missing.
    static GridUnitView* InstantiateShelf(EGridType gridType, engine::Vector3 position,
                                          engine::Transform* parent);
    // Destroys every shelf view under `parent` (at the end of the frame).
    static void CleanLevel(engine::Transform* parent);
    // The scene's main camera; when there is none, one is made at kCameraPosition, tagged "MainCamera".
    static engine::Camera* EnsureCamera();
};
