#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// What a tutorial draws over the game: the screen dimmed but for a hole over the shelf or button it
// teaches, a light rim around the hole, the pointing hand bobbing over it, and the text panel beside
// it. The dimmed parts take every touch, so a touch outside the hole does nothing (on the board no
// drag starts there); a touch inside the hole reaches what lies below. The hole follows its target
// every frame; while the target cannot be found nothing is dimmed, so the game is never blocked by a
// mask that points nowhere. Unless it is told otherwise, the guide also steps aside while a popup is
// open (a reward popup before a booster's lesson, the purchase popup).
class TutorialGuide : public engine::Component {
public:
    // Where the taught thing is, in screen pixels.
    using Target = std::function<std::optional<engine::Rect>()>;
    // A drag to show, from and to, in screen pixels: where the fingertip presses and lets go.
    using DragPath = std::function<std::optional<std::array<engine::Vector2, 2>>()>;

    static constexpr float kHolePadding = 20;   // reference pixels around the target
    static constexpr float kHandBob = 22;       // how far the hand moves, reference pixels
    static constexpr float kHandPeriod = 0.9f;  // seconds of real time per bob
    static constexpr engine::Vector2 kHandSize{150, 190};
    // One shown drag, in seconds of real time: the hand fades in where it presses, carries the item
    // to its place, lets go and fades out there; then the next one starts.
    static constexpr float kDragPress = 0.35f;
    static constexpr float kDragMove = 0.9f;
    static constexpr float kDragHold = 0.35f;
    static constexpr float kDragFade = 0.4f;
    static constexpr float kDragSeconds = kDragPress + kDragMove + kDragHold + kDragFade;

    // Where the fingertip is `seconds` into a shown drag from `from` to `to`, and how opaque the hand
    // is then.
    struct DragPose {
        engine::Vector2 point;
        float alpha = 1;
    };
    static DragPose DragPoseAt(engine::Vector2 from, engine::Vector2 to, float seconds);

    // Set by the template.
    engine::Ref<engine::RectTransform> _area;                 // the whole reference canvas
    engine::Ref<engine::GameObject> _content;                 // everything that is drawn
    std::array<engine::Ref<engine::RectTransform>, 4> _dims;  // below, above, left and right of the hole
    engine::Ref<engine::RectTransform> _rim;
    engine::Ref<engine::RectTransform> _hand;
    engine::Ref<engine::RectTransform> _panel;
    engine::Ref<engine::Text> _text;
    bool hideUnderPopups = true;

    // Shows the guide pointing at the target, with the text of a localization key.
    void Show(Target target, const std::string& textKey);
    // The same, and the hand shows the drag of `path` over and over (hidden while the player's finger
    // is down, and while the path is nothing) instead of pointing at the hole.
    void ShowDrag(Target target, DragPath path, const std::string& textKey);
    // Hides everything; nothing is dimmed.
    void Hide();
    bool IsShown() const { return _shown; }
    // The hole in screen pixels while the mask is up; nothing while no part of the screen is dimmed.
    std::optional<engine::Rect> Hole() const;

    void Update() override;

private:
    void Place(const std::optional<engine::Rect>& target);
    void SetContentActive(bool active);
    // A screen rect in the reference canvas of `_area` (origin bottom left).
    engine::Rect ToArea(const engine::Rect& screen) const;

    void PlaceDragHand();

    Target _target;
    DragPath _path;
    float _dragStart = 0;
    std::optional<engine::Rect> _placedTarget;
    bool _placed = false;
    bool _shown = false;
    engine::Vector2 _handBase{};
    bool _handAbove = false;
};
