#pragma once

#include "engine/core/Object.h"
#include "foundation/molvane/ui/BaseUIView.h"

namespace engine {
class Button;
}

// The consent notice ("GDPRUI"): asks the player to accept the use of their data, with a link to the
// privacy policy. Continue closes and destroys the view, then reports the consent to analytics.
class GDPRUIv2 : public molvane::BaseUIView {
public:
    GDPRUIv2() { _uiLayer = molvane::EUILayer::AlwaysOnTop; }
    bool WantsUpdate() const override { return false; }

    // Set by the template.
    engine::Ref<engine::Button> _btnContinute;
    engine::Ref<engine::Button> _btnPrivacyPolicy;

    void OnContinuteClick();
    void OnPrivacyPolicyClick();
};
