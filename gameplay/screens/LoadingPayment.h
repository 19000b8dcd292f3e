#pragma once

#include "engine/core/Object.h"
#include "foundation/molvane/ui/BaseUIView.h"
#include "gameplay/screens/LoadingModel.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// A spinner that steps by a fixed angle at fixed intervals of game time, with a text under it.
class LoadingPayment : public molvane::BaseUIView {
public:
    LoadingPayment() { _uiLayer = molvane::EUILayer::AlwaysOnTop; }

    engine::Ref<engine::Text> _loadingPaymentText;
    engine::Ref<engine::RectTransform> _imgTrans;
    float _oneStepAngle = -36;
    float _timeStep = 0.1f;
    float _startTime = 0;

    void Init(const LoadingModel& model);
    void OnOpen() override;
    void Update() override;
};
