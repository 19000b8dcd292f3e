#pragma once

#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/molvane/ui/BaseUIView.h"

namespace engine {
class RectTransform;
}

// The busy spinner shown while an account operation runs: a ring of dots turning once every 2 s.
class LoadingPopup : public molvane::BaseUIView {
public:
    LoadingPopup() { _uiLayer = molvane::EUILayer::Popup; }
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::RectTransform> _rectLoadingIcon;

    static constexpr float kTurnSeconds = 2.0f;

    void OnOpen() override;
    void OnClose() override;

    bool IsSpinning() const { return _rotateTween.IsActive(); }

    // A ring of `dots` fading dots under `parent`, for the spinners.
    static engine::RectTransform* BuildSpinner(engine::Transform* parent, float diameter, int dots = 10);

private:
    engine::TweenHandle _rotateTween;
};
