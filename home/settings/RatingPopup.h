#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "gameplay/screens/BasePopup.h"
#include "home/settings/RatingStars.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// "Popup/RatingPopup": asks for one to five stars. A star fills the stars up to it and blocks input;
// `kRateDelay` s later input is free again, the prompt ends for good (the profile's remaining count
// becomes 0), three stars or more go on to the store's review prompt, and the popup closes. Remind
// later closes it and leaves the count as the start-up chain set it. A close before the delay has
// passed still frees input.
class RatingPopup : public BasePopup {
public:
    static constexpr float kRateDelay = 0.25f;
    // The first position (from 0) that hands on to the store's review.
    static constexpr int kReviewFrom = 2;
    static constexpr float kWaitForReviewSeconds = 5.0f;

    // Set by the template; position 0 is one star.
    std::vector<engine::Ref<engine::Button>> _starButtons;
    std::vector<engine::Ref<engine::Image>> _starFills;
    engine::Ref<engine::Button> _remindLaterButton;

    void OnOpen() override;
    void OnClose() override;

    void OnStarButtonClicked(int index);
    void OnRemindLaterButtonClicked();
    // Shows the waiting view for `kWaitForReviewSeconds`, then closes it and this popup.
    engine::Routine WaitForNativeReviewPopup();

    // Whether this popup holds input blocked.
    bool HoldsInput() const { return _choice.HoldsInput(); }

private:
    void Rated(int index);

    RatingChoice _choice;
};
