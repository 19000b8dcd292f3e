#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "foundation/molvane/ui/BaseUIView.h"
#include "home/settings/RatingStars.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// The plain variant of the rating prompt ("Popup/RatingPopupSub"): a star fills the stars up to it
// and blocks input; `kRateDelay` s later input is free again, the fifth star alone goes on to the
// store's review prompt, and the view closes. It plays no sound and leaves the profile's counters
// alone; a close before the delay still frees input.
class RatingPopupSub : public molvane::BaseUIView {
public:
    static constexpr const char* IDENTIFIER = "Popup/RatingPopupSub";
    static constexpr float kRateDelay = 0.25f;
    static constexpr int kReviewStar = 4;

    RatingPopupSub() { _uiLayer = molvane::EUILayer::Popup; }
    bool WantsUpdate() const override { return false; }

    std::vector<engine::Ref<engine::Button>> _starButtons;
    std::vector<engine::Ref<engine::Image>> _starFills;
    engine::Ref<engine::Button> _remindLaterButton;

    void OnOpen() override;
    void OnClose() override;

    void OnStarButtonClicked(int index);
    void OnRemindLaterButtonClicked();
    bool HoldsInput() const { return _choice.HoldsInput(); }

private:
    void Rated(int index);

    RatingChoice _choice;
};
