/*
 * Turns a level into placed and fitted shelf views. GenerateLevel drives the work: it clears the
 * old views, hands the level to the GridUnitManager registry, makes one view per unit and ends
 * with FitToArea. The order matters, because views are bound to units owned by the registry's
 * board, and because shelves are placed while the parent stands unscaled at the origin.
 * AreaInWorld supplies the target rectangle from the camera constants alone, so it reads no
 * camera.
 */
#include "gameplay/board/BoardLayout.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "gameplay/board/BoardTemplates.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GridCellView.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/GridUnitView.h"

std::vector<GridUnitView*> BoardLayout::GenerateLevel(LevelData level, engine::Transform* parent,
                                                      const ShelfFactory& factory) {
    // The old views must let go of their units before LoadBoard below replaces the level that owns
    // them.
    CleanLevel(parent);
    // The shelves are placed at their board positions under an unscaled parent, then fitted.
    if (parent) {
        parent->SetPosition({});
        parent->SetLocalScale({1, 1, 1});
    }
    GridUnitManager& registry = *GridUnitManager::I();
    registry.LoadBoard(std::move(level));

    std::vector<GridUnitView*> views;
    for (int i = 0; i < registry.Board().UnitCount(); ++i) {
        GridUnitData* unit = registry.Board().Unit(i);
        // A unit index without an entry in the position table falls back to the origin, so several
        // such shelves would lie on top of each other.
        auto found = GameData::GridPositionData.find(i);
        const engine::Vector3 position =
            found != GameData::GridPositionData.end() ? found->second : engine::Vector3{};
        GridUnitView* view = factory ? factory(unit->gridType, position, parent)
                                     : InstantiateShelf(unit->gridType, position, parent);
        if (!view) {
            // The null keeps the list aligned with the board, so views[i] belongs to unit i even
            // after a failed shelf; FitToArea skips it.
            views.push_back(nullptr);
            continue;
        }
        registry.Register(unit, view);
        view->SetDataView(i, unit);
        // Until the shelf skins paint the shelves, each keeps its template's art (and gets its order).
        view->SetSpriteRenderer(view->sprite ? view->sprite->sprite() : nullptr);
        views.push_back(view);
    }
    FitToArea(parent, views);
    return views;
}

// With a camera size of 10 a pixel is 20 / 1920, about 0.0104 units. The top edge is then 1.2 + 10
// - 220 * 0.0104, about 8.91, the bottom about -3.64 and the height about 12.55. The width is
// (1080 - 48) * 0.0104 = 10.75, which puts the left edge at -5.375.
void BoardLayout::AreaInWorld(float& left, float& bottom, float& width, float& height) {
    // The camera shows 2 * kCameraSize world units over the 1920 pixels of the screen's height.
    constexpr float kUnitsPerPixel = 2 * kCameraSize / 1920.0f;
    const float top = kCameraPosition.y + kCameraSize - kAreaTopPixels * kUnitsPerPixel;
    bottom = kCameraPosition.y + kCameraSize - kAreaBottomPixels * kUnitsPerPixel;
    height = top - bottom;
    width = (1080.0f - 2 * kAreaSidePixels) * kUnitsPerPixel;
    left = kCameraPosition.x - width / 2;
}

// Works in the parent's local space: it collects the box round all shelf art, then solves for the
// scale and position that map this box onto the area.
void BoardLayout::FitToArea(engine::Transform* parent, const std::vector<GridUnitView*>& views) {
    if (!parent) return;
    bool any = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const GridUnitView* view : views) {
        // An empty place (a unit of no kind) takes no room.
        if (!view || !view->Data() || view->Data()->gridType == EGridType::None) continue;
        // The shelf's art: its size, a little above the view's origin (where the slots sit).
        const engine::Vector3 at = view->transform()->localPosition();
        const engine::Vector3 art =
            view->sprite ? view->sprite->transform()->localPosition() : engine::Vector3{};
        const float cx = at.x + art.x, cy = at.y + art.y;
        const float hx = BoardTemplates::kShelfSize.x / 2, hy = BoardTemplates::kShelfSize.y / 2;
        // The first shelf sets the box outright; growing it from the initial zeros would pull the
        // origin into a board that does not touch it.
        if (!any) {
            minX = cx - hx, maxX = cx + hx, minY = cy - hy, maxY = cy + hy;
            any = true;
            continue;
        }
        minX = std::min(minX, cx - hx), maxX = std::max(maxX, cx + hx);
        minY = std::min(minY, cy - hy), maxY = std::max(maxY, cy + hy);
    }
    if (!any) return;
    float left = 0, bottom = 0, width = 0, height = 0;
    AreaInWorld(left, bottom, width, height);
    // The tighter direction decides. A box of 5 x 6 units allows 10.75 / 5 = 2.15 across but 12.55
    // / 6 = 2.09 upwards, so 2.09 is used and the board fits both ways.
    const float scale = std::min(width / (maxX - minX), height / (maxY - minY));
    const float centreX = (minX + maxX) / 2, centreY = (minY + maxY) / 2;
    parent->SetLocalScale({scale, scale, 1});
    // A local point p lands at position + p * scale, so the scaled box centre is subtracted from
    // the area's centre. With scale 2, a box centre at x = 1 and the area's centre at x = 0, the
    // parent goes to x = -2.
    parent->SetPosition({left + width / 2 - centreX * scale, bottom + height / 2 - centreY * scale, 0});
}

GridUnitView* BoardLayout::InstantiateShelf(EGridType gridType, engine::Vector3 position,
                                            engine::Transform* parent) {
    const std::string path =
        std::string(BoardTemplates::GRIDS_FOLDER) + std::string(molvane::EnumName(gridType).value_or(""));
    engine::GameObject* object =
        engine::Resources::HasPrefab(path) ? engine::Resources::Instantiate(path, parent) : nullptr;
    GridUnitView* view = object ? object->GetComponent<GridUnitView>() : nullptr;
    // A prefab that exists but carries no GridUnitView counts as missing too, and its fresh object
    // is destroyed so that it does not stay under the parent.
    if (!view) {
        engine::Log::Error("Prefab not found at path: " + path);
        if (object) engine::Destroy(object);
        return nullptr;
    }
    object->transform()->SetPosition(position);
    return view;
}

void BoardLayout::CleanLevel(engine::Transform* parent) {
    if (!parent) return;
    for (const auto& child : parent->gameObject()->Children()) {
        // The views go at the end of the frame; their pending re-draws and animations stop now, so
        // that none of them reads the units of a board that a new build replaces.
        for (GridCellView* cell : child->GetComponentsInChildren<GridCellView>(true)) cell->KillAnimations();
        for (GridUnitView* view : child->GetComponentsInChildren<GridUnitView>(true)) {
            view->StopAllCoroutines();
            view->SetData(nullptr);
        }
        // Destruction waits for the end of the frame, so switching the object off keeps the old
        // shelf from showing beside the new board until then.
        child->SetActive(false);
        engine::Destroy(child.get());
    }
}

engine::Camera* BoardLayout::EnsureCamera() {
    // An existing main camera is returned with its own position and size. The fitted area matches
    // the screen only when those equal kCameraPosition and kCameraSize.
    if (engine::Camera* camera = engine::Camera::main()) return camera;
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform()->SetPosition(kCameraPosition);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kCameraSize);
    return camera;
}
