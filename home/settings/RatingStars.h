#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Button;
class Component;
class Image;
class RectTransform;
}  // namespace engine

// The five stars of the rating prompts: a row of star buttons, each with its filled star over it,
// and the remind-later button under them.
struct RatingStars {
    static constexpr int kCount = 5;

    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<engine::Ref<engine::Image>> fills;
    engine::Ref<engine::Button> remindLater;

    // Lays the row out on `panel` at `y` below its top and the remind-later button at `laterY`.
    static RatingStars Build(engine::RectTransform* panel, float y, float laterY);
    // Builds the row for a rating view: sets its `_starButtons`, `_starFills` and `_remindLaterButton`
    // and connects them to its `OnStarButtonClicked(i)` and `OnRemindLaterButtonClicked()`.
    template <class View>
    static void BuildInto(View* view, engine::RectTransform* panel, float y, float laterY) {
        RatingStars stars = Build(panel, y, laterY);
        view->_starButtons = stars.buttons;
        view->_starFills = stars.fills;
        view->_remindLaterButton = stars.remindLater;
        stars.Connect([view](int i) { view->OnStarButtonClicked(i); },
                      [view] { view->OnRemindLaterButtonClicked(); });
    }
    // Calls `onStar(i)` for a tap on star i and `onLater` for remind later.
    void Connect(const std::function<void(int)>& onStar, const std::function<void()>& onLater) const;
    // Shows the fills at positions 0 to `last` and hides the others (all for -1).
    static void ShowFills(const std::vector<engine::Ref<engine::Image>>& fills, int last);
};

// One rating on a prompt: the first star tap fills the stars up to it and blocks all input; `delay`
// s of game time later input is free again and the prompt's own step runs. A close before that
// frees input and drops the step.
class RatingChoice {
public:
    // Whether a tap at `index` of `count` stars would start a rating.
    bool CanStart(int index, int count) const { return !started_ && index >= 0 && index < count; }
    bool Started() const { return started_; }
    bool HoldsInput() const { return holding_; }

    void Start(engine::Component* host, const std::vector<engine::Ref<engine::Image>>& fills, int index,
               float delay, std::function<void(int)> rated);
    // On opening: no rating yet, every fill hidden.
    void Reset(const std::vector<engine::Ref<engine::Image>>& fills);
    // On closing: drops a pending step and frees input.
    void Release(engine::Component* host);

private:
    void FreeInput();

    bool started_ = false;
    bool holding_ = false;
    engine::RoutineHandle pending_;
};
