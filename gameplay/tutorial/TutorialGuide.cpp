/*
 * Draws the tutorial mask and keeps it on a moving target. Show and ShowDrag store callbacks that
 * Update asks again each frame; Place rebuilds the mask, rim and text panel when the answer
 * changes, and the hand is then animated on top. Targets arrive in screen pixels, ToArea turns
 * them into reference canvas units, and layout is done in those units. Hole goes the other way,
 * for callers that work in screen pixels.
 */
#include "gameplay/tutorial/TutorialGuide.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/screens/ViewBuilder.h"

namespace {

constexpr float kWidth = ViewBuilder::kReference.x;
constexpr float kHeight = ViewBuilder::kReference.y;
constexpr float kRimOverhang = 10;
constexpr float kPanelGap = 40;

void Put(engine::RectTransform* rect, engine::Vector2 position, engine::Vector2 size) {
    if (!rect) return;
    rect->SetAnchoredPosition(position);
    // A strip beside a hole that touches the canvas edge may come out empty; its size stops at
    // zero.
    rect->SetSizeDelta({std::max(size.x, 0.0f), std::max(size.y, 0.0f)});
}

void SetActive(engine::Component* component, bool active) {
    if (component && component->gameObject()->activeSelf() != active)
        component->gameObject()->SetActive(active);
}

}  // namespace

void TutorialGuide::Show(Target target, const std::string& textKey) {
    _path = nullptr;
    _target = std::move(target);
    // Forces a new layout even if the new target gives the same rectangle as the old one.
    _placed = false;
    _shown = true;
    if (engine::Text* text = _text.get(); text && !textKey.empty()) ViewBuilder::Localize(text, textKey);
    gameObject()->SetActive(true);
    // Laid out at once, so that the guide does not show its previous place until the next frame.
    Update();
}

void TutorialGuide::ShowDrag(Target target, DragPath path, const std::string& textKey) {
    Show(std::move(target), textKey);
    // Set after Show, which clears the path. The second Update then swaps the bobbing hand for the
    // dragging one.
    _path = std::move(path);
    _dragStart = engine::Time::realtimeSinceStartup();
    Update();
}

// The phases add up to a loop of 0.35 + 0.9 + 0.35 + 0.4 = 2 seconds. At 2.8 s, t is 0.8, so u is
// 0.5 and the hand is halfway, fully opaque; at 1.8 s it rests at the end with alpha 0.5.
TutorialGuide::DragPose TutorialGuide::DragPoseAt(engine::Vector2 from, engine::Vector2 to, float seconds) {
    const float t = std::fmod(std::max(seconds, 0.0f), kDragSeconds);
    if (t < kDragPress) return {from, t / kDragPress};
    if (t < kDragPress + kDragMove) {
        const float u = (t - kDragPress) / kDragMove;
        // Smoothstep: the hand starts and stops gently.
        const float eased = u * u * (3 - 2 * u);
        return {{from.x + (to.x - from.x) * eased, from.y + (to.y - from.y) * eased}, 1};
    }
    if (t < kDragPress + kDragMove + kDragHold) return {to, 1};
    return {to, 1 - (t - kDragPress - kDragMove - kDragHold) / kDragFade};
}

void TutorialGuide::PlaceDragHand() {
    engine::RectTransform* hand = _hand.get();
    if (!hand) return;
    // Update calls this method only while a path is set; calling an empty std::function would
    // throw.
    const auto path = _path();
    const bool shown = path && _placedTarget && !engine::Input::GetMouseButton(0);
    SetActive(hand, shown);
    if (!shown) return;
    const DragPose pose =
        DragPoseAt((*path)[0], (*path)[1], engine::Time::realtimeSinceStartup() - _dragStart);
    // A rectangle of no size lets ToArea convert a single point.
    const engine::Rect local = ToArea({pose.point.x, pose.point.y, 0, 0});
    hand->SetAnchoredPosition({local.x, local.y});
    // Place may have turned the hand upside down for pointing from above.
    hand->SetLocalEulerAngles({0, 0, 0});
    if (auto* picture = hand->GetComponent<engine::Image>()) {
        engine::Color color = picture->color();
        color.a = pose.alpha;
        picture->SetColor(color);
    }
}

void TutorialGuide::Hide() {
    _path = nullptr;
    _target = nullptr;
    _placed = false;
    _shown = false;
    gameObject()->SetActive(false);
}

// Repeats the padding and edge limits of Place, so the two must change together. With the area at
// x 0 and a scale of 2, a target from x 200 to 400 becomes 100 to 200, is padded to 80 to 220, and
// returns as 160 to 440.
std::optional<engine::Rect> TutorialGuide::Hole() const {
    if (!_shown || !_placedTarget || !_content || !_content->activeInHierarchy()) return std::nullopt;
    const engine::Rect area = _area ? _area->WorldRect() : engine::Rect{};
    const float scale = area.width > 0 ? area.width / kWidth : 1;
    const engine::Rect local = ToArea(*_placedTarget);
    const float x0 = std::max(local.xMin() - kHolePadding, 0.0f),
                y0 = std::max(local.yMin() - kHolePadding, 0.0f);
    const float x1 = std::min(local.xMax() + kHolePadding, kWidth),
                y1 = std::min(local.yMax() + kHolePadding, kHeight);
    return engine::Rect::MinMax(area.x + x0 * scale, area.y + y0 * scale, area.x + x1 * scale,
                                area.y + y1 * scale);
}

engine::Rect TutorialGuide::ToArea(const engine::Rect& screen) const {
    const engine::Rect area = _area ? _area->WorldRect() : engine::Rect{0, 0, kWidth, kHeight};
    // Width alone sets the scale for both axes, so the area must keep the reference proportions. A
    // missing width gives 1, which avoids dividing by zero.
    const float scale = area.width > 0 ? area.width / kWidth : 1;
    return {(screen.x - area.x) / scale, (screen.y - area.y) / scale, screen.width / scale,
            screen.height / scale};
}

void TutorialGuide::SetContentActive(bool active) {
    if (engine::GameObject* content = _content.get(); content && content->activeSelf() != active)
        content->SetActive(active);
}

void TutorialGuide::Update() {
    if (!_shown) return;
    const bool covered =
        hideUnderPopups && molvane::UIManager::IsSingletonAlive() && molvane::UIManager::I()->IsPopupShown();
    // Just the content is switched, while the guide's own object stays active, so a later Update
    // can bring it back.
    SetContentActive(!covered);
    if (covered) return;
    const std::optional<engine::Rect> target = _target ? _target() : std::nullopt;
    if (!_placed || target != _placedTarget) Place(target);
    if (_path) {
        PlaceDragHand();
    } else if (engine::RectTransform* hand = _hand.get(); hand && _placedTarget) {
        const float phase = engine::Time::realtimeSinceStartup() / kHandPeriod;
        // Runs from 0 to 1 and back once per period. Halfway, the hand is 11 units to the right of
        // its base and 22 below it, or the mirror of that when it points from above.
        const float away = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * phase);
        const float side = _handAbove ? -1.0f : 1.0f;
        hand->SetAnchoredPosition(
            {_handBase.x + side * away * kHandBob * 0.5f, _handBase.y - side * away * kHandBob});
    }
}

// Without a target the mask, rim and hand go away but the text panel stays, a little above the
// middle.
void TutorialGuide::Place(const std::optional<engine::Rect>& target) {
    _placed = true;
    _placedTarget = target;
    const bool hole = target.has_value();
    for (auto& dim : _dims) SetActive(dim.get(), hole);
    SetActive(_rim.get(), hole);
    SetActive(_hand.get(), hole);
    engine::RectTransform* panel = _panel.get();
    const engine::Vector2 panelSize = panel ? panel->sizeDelta() : engine::Vector2{};
    float panelY = kHeight * 0.55f;
    if (hole) {
        const engine::Rect local = ToArea(*target);
        const float x0 = std::clamp(local.xMin() - kHolePadding, 0.0f, kWidth);
        // Using x0 as the lower limit keeps the width from going negative when the target is off
        // the canvas.
        const float x1 = std::clamp(local.xMax() + kHolePadding, x0, kWidth);
        const float y0 = std::clamp(local.yMin() - kHolePadding, 0.0f, kHeight);
        const float y1 = std::clamp(local.yMax() + kHolePadding, y0, kHeight);
        // The lower and upper strips span the full width and the side ones just the hole's height,
        // so no two overlap and darken twice.
        Put(_dims[0].get(), {0, 0}, {kWidth, y0});
        Put(_dims[1].get(), {0, y1}, {kWidth, kHeight - y1});
        Put(_dims[2].get(), {0, y0}, {x0, y1 - y0});
        Put(_dims[3].get(), {x1, y0}, {kWidth - x1, y1 - y0});
        Put(_rim.get(), {x0 - kRimOverhang, y0 - kRimOverhang},
            {x1 - x0 + 2 * kRimOverhang, y1 - y0 + 2 * kRimOverhang});
        // The fingertip touches the middle of the hole; the hand hangs below it, or points down from
        // above it when there is no room below (a button at the bottom of the screen).
        _handBase = {(x0 + x1) / 2, (y0 + y1) / 2};
        // The hand needs 190 + 40 = 230 units below the hole's middle.
        _handAbove = _handBase.y < kHandSize.y + kPanelGap;
        if (engine::RectTransform* hand = _hand.get()) {
            hand->SetAnchoredPosition(_handBase);
            hand->SetLocalEulerAngles({0, 0, _handAbove ? 180.0f : 0.0f});
        }
        // The text goes on the side of the hole with more room, clear of the hand.
        const bool upper = (y0 + y1) / 2 > kHeight / 2;
        const float handRoom = _handAbove ? kHandSize.y : 0;
        // For a hole from y 80 to 200 in the lower half, the middle is 140 and the hand points
        // from above up to 330, so the panel's lower edge goes to 370.
        panelY = upper ? y0 - kHandSize.y - kPanelGap - panelSize.y / 2
                       : std::max(y1, _handBase.y + handRoom) + kPanelGap + panelSize.y / 2;
    }
    const float margin = 40 + panelSize.y / 2;
    // The inner max keeps the limits in order for a panel too tall for the canvas, since
    // std::clamp is undefined when the lower limit exceeds the upper.
    panelY = std::clamp(panelY, margin, std::max(margin, kHeight - margin));
    if (panel) panel->SetAnchoredPosition({kWidth / 2, panelY});
}
