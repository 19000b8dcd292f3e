/*
 * Builds the object trees of the board's items and shelves in code and registers the builders as
 * prefabs under resource paths. Registration runs once during static initialisation, and a tree is
 * made when a registered builder is called with a parent. BuildShelf makes the part shared by the
 * shelf kinds: art, three front slots, three preview slots and smoke. The special builders start
 * from it, add their pictures and texts through Mark and Label, and store in the view the pointers
 * it needs later.
 */
#include "gameplay/board/BoardTemplates.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "gameplay/board/BoardLabel.h"
#include "gameplay/board/CellItemView.h"
#include "gameplay/board/EGridType.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GridCellView.h"
#include "gameplay/board/GridUnitAds.h"
#include "gameplay/board/GridUnitBonus.h"
#include "gameplay/board/GridUnitExtra.h"
#include "gameplay/board/GridUnitLimited.h"
#include "gameplay/board/GridUnitLocked.h"
#include "gameplay/board/GridUnitRoller.h"
#include "gameplay/board/GridUnitView.h"
#include "gameplay/core/Define.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The position is relative to the parent, so children move and scale with it; left out, it is the
// parent's origin.
GameObject* Child(const char* name, Transform* parent, Vector3 localPosition = {}) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

// The layer and the collider sit on the root, beside the view, and the shadow is a plain child
// without either. The outline uses the item's own renderer, so it leaves the shadow out. No sprite
// is chosen here: both renderers wait for one.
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

// Only a front slot gets the GRID layer, a collider, the match effect and the highlight. A preview
// slot is a bare GridCellView whose effect and highlight pointers are not set here, so code that
// handles both sorts of slot must not count on them.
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
        // Whatever animation completes, the effect object is switched off again, so it has to be
        // activated before each play. The callback holds a raw pointer to the object that owns the
        // skeleton.
        skeleton->onComplete.Add([effect](const std::string&) { effect->SetActive(false); });
        effect->SetActive(false);
        cell->_skeAniMatchThree = skeleton;

        GameObject* light = Child("Highlight", slot->transform(), {0, 0, 0.02f});
        auto* lightRenderer = light->AddComponent<engine::SpriteRenderer>();
        lightRenderer->SetSprite(engine::SpriteLoader::Load(BoardTemplates::SLOT_HIGHLIGHT_SPRITE));
        lightRenderer->SetSortingOrder(BoardTemplates::kHighlightSortingOrder);
        light->SetActive(false);
        cell->highlight = lightRenderer;
    }
    return cell;
}

// View must offer the fields filled in here (sprite, nextSetsHolder, gridCells, nextGridCells,
// _smokeVFX) and be accepted by SetGridUnitView. The typed view is returned rather than the
// object, so that the special builders can go on to fill their own fields.
template <class View>
View* BuildShelf(EGridType kind, Transform* parent) {
    GameObject* root = GameObject::Create(std::string(molvane::EnumName(kind).value_or("")), parent);

    GameObject* art = Child("Shelf", root->transform(), {0, 0.2f, 0.3f});
    auto* shelfRenderer = art->AddComponent<engine::SpriteRenderer>();
    shelfRenderer->SetDrawMode(engine::SpriteRenderer::DrawMode::Sliced);
    shelfRenderer->SetSize(BoardTemplates::kShelfSize);
    shelfRenderer->SetSprite(engine::SpriteLoader::Load(BoardTemplates::DEFAULT_SHELF_SPRITE));

    auto* view = root->AddComponent<View>();
    view->sprite = shelfRenderer;

    GameObject* holder = Child("NextSets", root->transform(), BoardTemplates::kPreviewOffset);
    const float s = BoardTemplates::kPreviewScale;
    // The scale also applies to the spacing: preview slots stand kSlotSpacing * kPreviewScale
    // apart, though they get the same x as the front ones.
    holder->transform()->SetLocalScale({s, s, 1});
    view->nextSetsHolder = holder;

    for (int i = 0; i < 3; ++i) {
        // Indexes 0, 1 and 2 give x of -kSlotSpacing, 0 and +kSlotSpacing. Both lists are filled
        // in the same pass, so an index means the same column in front and preview.
        const float x = (static_cast<float>(i) - 1) * BoardTemplates::kSlotSpacing;
        GridCellView* front = BuildSlot("Cell" + std::to_string(i), root->transform(), {x, 0, 0}, true);
        front->SetGridUnitView(view);
        view->gridCells.push_back(front);
        GridCellView* next = BuildSlot("NextCell" + std::to_string(i), holder->transform(), {x, 0, 0}, false);
        next->SetGridUnitView(view);
        view->nextGridCells.push_back(next);
    }

    GameObject* smoke = Child("Smoke", root->transform(), {0, 0.2f, -0.3f});
    auto* smokeRenderer = smoke->AddComponent<engine::SpriteRenderer>();
    smokeRenderer->SetSprite(engine::SpriteLoader::Load("Effects/smoke"));
    smokeRenderer->SetSortingOrder(BoardTemplates::kEffectSortingOrder);
    smoke->transform()->SetLocalScale({2, 1.3f, 1});
    // Built switched off; the view keeps the pointer to show it.
    smoke->SetActive(false);
    view->_smokeVFX = smoke;
    return view;
}

// A picture over the shelf at `localPosition`, drawn above the items by `order`.
GameObject* Mark(const char* name, Transform* parent, const char* sprite, Vector3 localPosition, int order,
                 float scale = 1) {
    GameObject* object = Child(name, parent, localPosition);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::SpriteLoader::Load(sprite));
    renderer->SetSortingOrder(order);
    object->transform()->SetLocalScale({scale, scale, 1});
    return object;
}

// Leaves the text empty of any setting: a builder that knows the value sets it, otherwise it is
// left to whoever holds the label.
BoardLabel* Label(const char* name, Transform* parent, Vector3 localPosition, float size,
                  engine::Color color) {
    GameObject* object = Child(name, parent, localPosition);
    auto* label = object->AddComponent<BoardLabel>();
    label->SetWorldSize(size);
    label->SetColor(color);
    label->SetBold(true);
    return label;
}

// Shared by the bonus and extra markers, so changing it moves both; the ads marker has its own x
// of 1.22.
constexpr Vector3 kCornerMark{1.3f, 0.82f, -0.05f};
constexpr int kMarkOrder = BoardTemplates::kMarkSortingOrder;

// The chained shelf: a dark veil over its inside, the chain of the turns left, the padlock with the
// turns on its disc, and the key's sparkle.
GameObject* BuildLocked(Transform* parent) {
    auto* view = BuildShelf<GridUnitLocked>(EGridType::Locked, parent);
    Transform* root = view->transform();
    // The orders rise by ten from veil to chain to padlock, which keeps the padlock on top while
    // all three stay below kMarkOrder.
    view->goBackground = Mark("Backdrop", root, "Grids/Locked/backdrop", {0, 0.2f, -0.05f}, kMarkOrder - 30);
    GameObject* chain = Mark("Chain", root, "Grids/Locked/chain_3", {0, 0.2f, -0.06f}, kMarkOrder - 20);
    view->chainImage = chain->GetComponent<engine::SpriteRenderer>();
    // Index 0 holds chain_1 and index 2 holds chain_3, the picture the chain starts with above.
    // Code that picks by index depends on this order.
    for (const char* path : {"Grids/Locked/chain_1", "Grids/Locked/chain_2", "Grids/Locked/chain_3"}) {
        view->lockImages.push_back(engine::SpriteLoader::Load(path));
    }
    view->padlock = Mark("Padlock", root, "Grids/Locked/padlock", {0, 0.12f, -0.07f}, kMarkOrder - 10);
    // A child of the padlock, so the number follows it when it moves or scales.
    view->itemLeftText =
        Label("TurnsText", view->padlock->transform(), {0, -0.2f, -0.01f}, 0.42f, {0.25f, 0.16f, 0.08f, 1});
    view->itemLeftText->SetText(std::to_string(GameData::GRID_LOCKED_COUNT));
    GameObject* sparkle = Mark("KeyUnlock", root, "Effects/match_sparkle", {0, 0.12f, -0.08f},
                               BoardTemplates::kEffectSortingOrder, 1.6f);
    sparkle->SetActive(false);
    view->_goParticleForceUnlock = sparkle;
    return view->gameObject();
}

// The shelf that only gives: the bar of items left over its plank, the count at its right end.
GameObject* BuildLimited(Transform* parent) {
    auto* view = BuildShelf<GridUnitLimited>(EGridType::Limited, parent);
    // The bar and the count share this parent, so the view can handle them together through
    // m_LimitedObject, while layoutGroup points to the bar alone.
    GameObject* group = Child("LimitedObject", view->transform(), {0, -0.64f, -0.05f});
    GameObject* bar = Mark("Bar", group->transform(), "Grids/Limited/bar", {0, 0, 0}, kMarkOrder);
    view->layoutGroup = bar;
    view->itemLeftText = Label("ItemLeftText", group->transform(), {1.38f, 0, -0.01f}, 0.36f, {1, 1, 1, 1});
    view->m_LimitedObject = group;
    return view->gameObject();
}

// The value label hangs under the marker and takes part in its 0.85 scale. Its text is not set
// here, only its place and look.
GameObject* BuildBonus(Transform* parent) {
    auto* view = BuildShelf<GridUnitBonus>(EGridType::Bonus, parent);
    view->m_BonusTransform =
        Mark("BonusMarker", view->transform(), "Grids/Bonus/marker", kCornerMark, kMarkOrder, 0.85f);
    view->m_TextValue = Label("TextValue", view->m_BonusTransform->transform(), {0, -0.02f, -0.01f}, 0.3f,
                              {0.45f, 0.2f, 0.02f, 1});
    return view->gameObject();
}

// The seconds label is fixed at build time and no pointer to it is kept in the view. The marker's
// scale shrinks its offset: -0.58 * 0.85 = -0.493, which puts it at y 0.82 - 0.493 = 0.327 on the
// shelf.
GameObject* BuildExtra(Transform* parent) {
    auto* view = BuildShelf<GridUnitExtra>(EGridType::Extra, parent);
    view->extraTimeBar =
        Mark("ExtraTimeBar", view->transform(), "Grids/Extra/marker", kCornerMark, kMarkOrder, 0.85f);
    BoardLabel* seconds =
        Label("Seconds", view->extraTimeBar->transform(), {0, -0.58f, -0.01f}, 0.3f, {0.2f, 0.85f, 1, 1});
    // The cast drops any fraction: 10.5 would show as "+10s".
    seconds->SetText("+" + std::to_string(static_cast<int>(GameData::GRID_EXTRA_TIME)) + "s");
    return view->gameObject();
}

// Same pattern as the bonus shelf, with the price label under the marker; the view keeps coinText
// because no text is given to it here.
GameObject* BuildAds(Transform* parent) {
    auto* view = BuildShelf<GridUnitAds>(EGridType::Ads, parent);
    view->adsObject =
        Mark("AdsObject", view->transform(), "Grids/Ads/marker", {1.22f, 0.82f, -0.05f}, kMarkOrder, 0.85f);
    view->coinText =
        Label("CoinText", view->adsObject->transform(), {0, -0.56f, -0.01f}, 0.3f, {1, 0.85f, 0.2f, 1});
    return view->gameObject();
}

// The roller: the door hangs rolled up under the shelf's top edge and unrolls over the shelf.
GameObject* BuildRoller(Transform* parent) {
    auto* view = BuildShelf<GridUnitRoller>(EGridType::Roller, parent);
    Transform* root = view->transform();
    view->door = Mark("Door", root, "Grids/Roller/door_closed", {0, 0.2f, -0.06f}, kMarkOrder + 10);
    // One order above the door, so the roll covers the door's upper edge where they overlap. The
    // view gets no pointer to it.
    Mark("DoorRoll", root, "Grids/Roller/door_open", {0, GridUnitRoller::kDoorTop - 0.17f, -0.07f},
         kMarkOrder + 11);
    GameObject* animation = Child("Roller", root);
    auto* skeleton = animation->AddComponent<engine::SkeletonAnimation>();
    // Both directions get the same duration, the constant that belongs to the roller view; the
    // skeleton has a child object to itself.
    skeleton->SetAnimationDuration(GridUnitRoller::CLOSE_ANIMATION, GridUnitRoller::kRollSeconds);
    skeleton->SetAnimationDuration(GridUnitRoller::OPEN_ANIMATION, GridUnitRoller::kRollSeconds);
    view->_roller = skeleton;
    return view->gameObject();
}

// The path ends in the enumerator's name, so renaming an enumerator changes the path its shelf is
// registered under. A value without a name would give the bare folder.
std::string ShelfPath(EGridType kind) {
    return std::string(BoardTemplates::GRIDS_FOLDER) + std::string(molvane::EnumName(kind).value_or(""));
}

// The comma expression turns the void call into an initialiser, which runs Register while statics
// are being set up. RegisterPrefab therefore has to work that early, without relying on statics of
// other sources being ready.
const bool kRegistered = (BoardTemplates::Register(), true);

}  // namespace

void BoardTemplates::Register() {
    engine::Resources::RegisterPrefab(GridCellView::CELL_ITEM_VIEW_PATH, BuildCellItemView);
    for (EGridType kind : {EGridType::None, EGridType::Normal}) {
        // The kind is captured by value because the builder is called after the loop variable is
        // gone. Both plain kinds share GridUnitView and differ in the name of the root and the
        // path.
        engine::Resources::RegisterPrefab(ShelfPath(kind), [kind](Transform* parent) {
            return BuildShelf<GridUnitView>(kind, parent)->gameObject();
        });
    }
    // These builders fix their own kind, so plain function pointers are enough. The kind in a row
    // only forms the path, and must match the one its builder passes to BuildShelf.
    const std::pair<EGridType, GameObject* (*)(Transform*)> special[] = {
        {EGridType::Locked, BuildLocked}, {EGridType::Limited, BuildLimited},
        {EGridType::Bonus, BuildBonus},   {EGridType::Extra, BuildExtra},
        {EGridType::Ads, BuildAds},       {EGridType::Roller, BuildRoller},
    };
    for (const auto& [kind, build] : special) engine::Resources::RegisterPrefab(ShelfPath(kind), build);
}
