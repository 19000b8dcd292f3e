#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/molvane/ui/BaseUIView.h"
#include "gameplay/screens/FlyCurrencyModel.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
class UIParticleAttractor;

// The short-lived overlay of one flight: a burst of coins pulled into a counter, or one item picture
// moving to a point. It closes itself when the flight ends. Several can fly at once.
class FlyCurrency : public molvane::BaseUIView {
public:
    FlyCurrency() { _uiLayer = molvane::EUILayer::AlwaysOnTop; }

    engine::Ref<UIParticleAttractor> particleCoins;
    engine::Ref<engine::RectTransform> _itemAttraction;
    engine::Ref<engine::Image> _itemImage;
    engine::Vector3 _startPos{};

    static constexpr float kItemSeconds = 0.75f;

    void Start() override;
    void Show(FlyCurrencyModel model, bool isCoin);
    void OnClose() override;
    void OnDestroy() override;

    void OnParticleFinish();
    void OnLastParticleFinish();

private:
    void Connect();

    FlyCurrencyModel _model;
    bool _connected = false;
    engine::Event<>::Token _particleToken = 0;
    engine::Event<>::Token _lastToken = 0;
};
