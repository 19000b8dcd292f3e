#include "gameplay/board/BoardLayout.h"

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
    CleanLevel(parent);
    GridUnitManager& registry = *GridUnitManager::I();
    registry.LoadBoard(std::move(level));

    std::vector<GridUnitView*> views;
    for (int i = 0; i < registry.Board().UnitCount(); ++i) {
        GridUnitData* unit = registry.Board().Unit(i);
        auto found = GameData::GridPositionData.find(i);
        const engine::Vector3 position =
            found != GameData::GridPositionData.end() ? found->second : engine::Vector3{};
        GridUnitView* view = factory ? factory(unit->gridType, position, parent)
                                     : InstantiateShelf(unit->gridType, position, parent);
        if (!view) {
            views.push_back(nullptr);
            continue;
        }
        registry.Register(unit, view);
        view->SetDataView(i, unit);
        // Until the shelf skins paint the shelves, each keeps its template's art (and gets its order).
        view->SetSpriteRenderer(view->sprite ? view->sprite->sprite() : nullptr);
        views.push_back(view);
    }
    return views;
}

GridUnitView* BoardLayout::InstantiateShelf(EGridType gridType, engine::Vector3 position,
                                            engine::Transform* parent) {
    const std::string path = std::string(BoardTemplates::GRIDS_FOLDER) + std::string(molvane::EnumName(gridType).value_or(""));
    engine::GameObject* object =
        engine::Resources::HasPrefab(path) ? engine::Resources::Instantiate(path, parent) : nullptr;
    GridUnitView* view = object ? object->GetComponent<GridUnitView>() : nullptr;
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
        child->SetActive(false);
        engine::Destroy(child.get());
    }
}

engine::Camera* BoardLayout::EnsureCamera() {
    if (engine::Camera* camera = engine::Camera::main()) return camera;
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform()->SetPosition(kCameraPosition);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kCameraSize);
    return camera;
}
