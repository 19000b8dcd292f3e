/*
 * Builds the shared pieces of the collection sub-tabs: hidden pages, scrolling grids and red
 * badges, and picks reward pictures. A caller makes a page, passes it to ScrollGrid and puts its
 * cells under the content returned. Nothing is kept here between calls; what is built lives in the
 * object tree.
 */
#include "meta/collection/CollectionLayout.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gameplay/rewards/RewardData.h"
#include "gameplay/screens/RewardPopupItem.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/reddot/RedDotListener.h"

namespace CollectionLayout {

engine::RectTransform* Page(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* page =
        ViewBuilder::Rect(name, parent, {0.5f, 1}, kPageSize, {0, kPageTop}, {0.5f, 1});
    page->gameObject()->SetActive(false);
    return page;
}

engine::RectTransform* ScrollGrid(engine::RectTransform* page, engine::Vector2 cell, int columns,
                                  engine::Vector2 spacing) {
    engine::RectTransform* viewport = ViewBuilder::Stretch("Scroller", page);
    ViewBuilder::AddImage(viewport, "", {1, 1, 1, 0});
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // The content starts with no height. The fitter below takes the height from the grid, and the
    // pivot at the top makes it grow downwards.
    engine::RectTransform* content =
        ViewBuilder::Rect("Content", viewport, {0.5f, 1}, {kPageSize.x, 0}, {0, 0}, {0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing(spacing);
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // The cells have to fit the page width of 1020: three columns of 320 with gaps of 20 take 3 *
    // 320 + 2 * 20 = 1000.
    grid->SetConstraintCount(columns);
    grid->SetChildAlignment(engine::TextAlign::UpperCenter);
    auto* fitter = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    return content;
}

engine::GameObject* RedDot(engine::Transform* parent, std::vector<ERedDotType> types) {
    // The listener sits on the holder and only the dot inside is switched, so hiding the badge
    // does not deactivate the object that listens.
    engine::RectTransform* holder = ViewBuilder::Rect("RedDot", parent, {1, 1}, {48, 48}, {-18, -18});
    engine::Image* dot = ViewBuilder::Picture("Dot", holder, "UI/HUD/count_badge", {0.5f, 0.5f}, {46, 46});
    dot->gameObject()->SetActive(false);
    auto* listener = holder->gameObject()->AddComponent<RedDotListener>();
    listener->_redDotTypes = std::move(types);
    engine::Ref<engine::GameObject> shown(dot->gameObject());
    listener->OnCheckedRedDotStats = [shown](bool on) {
        if (engine::GameObject* object = shown.get()) object->SetActive(on);
    };
    // Called once the types and the callback are in place, so the dot starts out in the right
    // state. The dot is what is returned, so its active flag tells whether the badge is on.
    listener->CheckRedDotStatus();
    return dot->gameObject();
}

// The reward's own icon wins. Otherwise a booster gets its booster's picture, and any other type
// gets the coin's.
const engine::Sprite* RewardIcon(const RewardData& reward) {
    if (reward.icon) return reward.icon;
    return reward.rewardType == RewardType::Booster
               ? RewardPopupItem::OfBooster(static_cast<int32_t>(reward.booster), reward.amount).icon
               : RewardPopupItem::OfCoins(reward.amount).icon;
}

}  // namespace CollectionLayout
