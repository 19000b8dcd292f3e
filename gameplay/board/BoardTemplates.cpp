#include "gameplay/board/BoardTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "gameplay/board/CellItemView.h"
#include "gameplay/board/EGridType.h"
#include "gameplay/board/GridCellView.h"
#include "gameplay/board/GridUnitView.h"
#include "gameplay/core/Define.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

GameObject* Child(const char* name, Transform* parent, Vector3 localPosition = {}) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

GameObject* BuildCellItemView(Transform* parent) {
    GameObject* root = GameObject::Create("CellItemView", parent);
    root->SetLayer(Define::Layer::ITEM);

    GameObject* shadow = Child("Shadow", root->transform(), {0.06f, -0.07f, 0.01f});
    auto* shadowRenderer = shadow->AddComponent<engine::SpriteRenderer>();
    shadowRenderer->SetColor({0, 0, 0, 0.3f});

    auto* renderer = root->AddComponent<engine::SpriteRenderer>();
    auto* collider = root->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(BoardTemplates::kItemCollider);

    auto* view = root->AddComponent<CellItemView>();
    view->spriteRenderer = renderer;
    view->spriteRendererShadow = shadowRenderer;
    view->outlineable = renderer;
    return root;
}

GridCellView* BuildSlot(const std::string& name, Transform* parent, Vector3 localPosition, bool front) {
    GameObject* slot = Child(name.c_str(), parent, localPosition);
    if (front) {
        slot->SetLayer(Define::Layer::GRID);
        slot->AddComponent<engine::BoxCollider2D>()->SetSize(BoardTemplates::kSlotCollider);
    }
    auto* cell = slot->AddComponent<GridCellView>();
    if (front) {
        GameObject* effect = Child("MatchEffect", slot->transform());
        auto* skeleton = effect->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetAnimationDuration(GridCellView::MATCH_THREE_EFFECT_NAME,
                                       BoardTemplates::kMatchEffectSeconds);
        skeleton->onComplete.Add([effect](const std::string&) { effect->SetActive(false); });
        effect->SetActive(false);
        cell->_skeAniMatchThree = skeleton;
    }
    return cell;
}

GameObject* BuildShelf(EGridType kind, Transform* parent) {
    GameObject* root = GameObject::Create(std::string(molvane::EnumName(kind).value_or("")), parent);

    GameObject* art = Child("Shelf", root->transform(), {0, 0.2f, 0.3f});
    auto* shelfRenderer = art->AddComponent<engine::SpriteRenderer>();
    shelfRenderer->SetDrawMode(engine::SpriteRenderer::DrawMode::Sliced);
    shelfRenderer->SetSize(BoardTemplates::kShelfSize);
    shelfRenderer->SetSprite(engine::SpriteLoader::Load(BoardTemplates::DEFAULT_SHELF_SPRITE));

    auto* view = root->AddComponent<GridUnitView>();
    view->sprite = shelfRenderer;

    GameObject* holder = Child("NextSets", root->transform(), BoardTemplates::kPreviewOffset);
    const float s = BoardTemplates::kPreviewScale;
    holder->transform()->SetLocalScale({s, s, 1});
    view->nextSetsHolder = holder;

    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1) * BoardTemplates::kSlotSpacing;
        GridCellView* front = BuildSlot("Cell" + std::to_string(i), root->transform(), {x, 0, 0}, true);
        front->SetGridUnitView(view);
        view->gridCells.push_back(front);
        GridCellView* next = BuildSlot("NextCell" + std::to_string(i), holder->transform(), {x, 0, 0}, false);
        next->SetGridUnitView(view);
        view->nextGridCells.push_back(next);
    }

    GameObject* smoke = Child("Smoke", root->transform());
    smoke->SetActive(false);
    view->_smokeVFX = smoke;
    return root;
}

std::string ShelfPath(EGridType kind) {
    return std::string(BoardTemplates::GRIDS_FOLDER) + std::string(molvane::EnumName(kind).value_or(""));
}

const bool kRegistered = (BoardTemplates::Register(), true);

}  // namespace

void BoardTemplates::Register() {
    engine::Resources::RegisterPrefab(GridCellView::CELL_ITEM_VIEW_PATH, BuildCellItemView);
    for (EGridType kind : {EGridType::None, EGridType::Normal}) {
        engine::Resources::RegisterPrefab(ShelfPath(kind),
                                          [kind](Transform* parent) { return BuildShelf(kind, parent); });
    }
}
