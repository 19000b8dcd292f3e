/*
 * Turns board shelves and HUD widgets into screen rectangles for the tutorials. Shelves are
 * measured from their world position and scale through the main camera, while HUD widgets give the
 * rectangle of their own RectTransform. Everything is worked out afresh on each call and nothing
 * is kept, so the answer follows a board that moves or is rescaled. Callers have to handle an
 * empty result, which also covers things that exist but are inactive.
 */
#include "gameplay/tutorial/TutorialTargets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/board/BoardTemplates.h"
#include "gameplay/board/GridUnitData.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/GridUnitView.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/FrameBooster.h"
#include "gameplay/screens/FrameGameplayCombo.h"
#include "gameplay/screens/GameplayMenu.h"

namespace {

// An empty `a` gives `b` alone, so a running union starts from its first shelf and not from a zero
// rectangle that would pull in the screen's origin.
std::optional<engine::Rect> Union(const std::optional<engine::Rect>& a, const engine::Rect& b) {
    if (!a) return b;
    return engine::Rect::MinMax(std::min(a->xMin(), b.xMin()), std::min(a->yMin(), b.yMin()),
                                std::max(a->xMax(), b.xMax()), std::max(a->yMax(), b.yMax()));
}

// Empty for a null or inactive component, so a hidden button is not pointed at.
std::optional<engine::Rect> RectOf(const engine::Component* component) {
    if (!component || !component->gameObject()->activeInHierarchy()) return std::nullopt;
    const auto* rect = component->GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    return rect->WorldRect();
}

// Null unless the gameplay menu is shown. IsSingletonAlive is asked first so that I() is not
// called when there is no manager.
const GameplayMenu* Hud() {
    if (!molvane::UIManager::IsSingletonAlive()) return nullptr;
    molvane::BaseUIView* view = nullptr;
    if (!molvane::UIManager::I()->IsSpecificViewShown(Define::UIName::GAMEPLAY_MENU, view)) return nullptr;
    return dynamic_cast<const GameplayMenu*>(view);
}

}  // namespace

std::optional<engine::Rect> TutorialTargets::Shelf(const GridUnitView* view) {
    engine::Camera* camera = engine::Camera::main();
    if (!view || !camera || !view->gameObject()->activeInHierarchy()) return std::nullopt;
    const engine::Vector3 centre = view->transform()->position();
    // The board may be scaled to fit its area.
    const engine::Vector3 scale = view->transform()->lossyScale();
    // Half sizes, because both corners are taken from the centre: at scale 0.8 a shelf 5 wide
    // reaches 2 to either side.
    const engine::Vector2 half{BoardTemplates::kShelfSize.x * 0.5f * scale.x,
                               BoardTemplates::kShelfSize.y * 0.5f * scale.y};
    const engine::Vector3 low = camera->WorldToScreenPoint({centre.x - half.x, centre.y - half.y, centre.z});
    const engine::Vector3 high = camera->WorldToScreenPoint({centre.x + half.x, centre.y + half.y, centre.z});
    // Sorted on each axis, so the rectangle stays well formed even if the projection or a negative
    // scale swaps the corners.
    return engine::Rect::MinMax(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
                                std::max(low.y, high.y));
}

std::optional<engine::Rect> TutorialTargets::Board() {
    std::optional<engine::Rect> all;
    for (const auto& view : GridUnitManager::I()->CurrentGridUnitViews) {
        if (!view || !view->Data() || view->Data()->gridType == EGridType::None) continue;
        if (const auto shelf = Shelf(view.get())) all = Union(all, *shelf);
    }
    return all;
}

std::optional<engine::Rect> TutorialTargets::FirstShelfOfKind(EGridType kind) {
    // Stops at the first shelf of the kind, even if that one gives no rectangle; later ones are
    // not tried.
    for (const auto& view : GridUnitManager::I()->CurrentGridUnitViews)
        if (view && view->Data() && view->Data()->gridType == kind) return Shelf(view.get());
    return std::nullopt;
}

std::optional<engine::Rect> TutorialTargets::ShelfAt(int index) {
    const auto& views = GridUnitManager::I()->CurrentGridUnitViews;
    if (index < 0 || index >= static_cast<int>(views.size())) return std::nullopt;
    return Shelf(views[static_cast<size_t>(index)].get());
}

std::optional<engine::Rect> TutorialTargets::BoosterButton(BoosterType type) {
    const GameplayMenu* hud = Hud();
    if (!hud) return std::nullopt;
    switch (type) {
        case BoosterType::Freeze:
            return RectOf(hud->freezeBooster.get());
        case BoosterType::Refresh:
            return RectOf(hud->refreshBooster.get());
        case BoosterType::Transformation:
            return RectOf(hud->transformationBooster.get());
        case BoosterType::Earthquake:
            return RectOf(hud->earthquakeBooster.get());
        default:
            return std::nullopt;
    }
}

std::optional<engine::Rect> TutorialTargets::ComboBar() {
    const GameplayMenu* hud = Hud();
    return hud ? RectOf(hud->gameplayCombo.get()) : std::nullopt;
}
