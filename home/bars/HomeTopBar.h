#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "home/bars/HomeBarHooks.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine
class FrameHomeCurrency;

// The home screen's top bar: the star and coin counters (more coins in the Shop tab), the settings
// and account buttons, and the VIP badge that members see.
class HomeTopBar : public engine::Component {
public:
    engine::Ref<FrameHomeCurrency> starCurrencyFrame;
    engine::Ref<FrameHomeCurrency> coinCurrencyFrame;
    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::Button> accountButton;
    engine::Ref<engine::GameObject> vipObject;

    bool WantsUpdate() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void OnClickSettingButton();
    void OnClickAccountButton();
    static void OnClickGetMoreButton();

    // Builds the bar's buttons and counters on `bar`.
    static HomeTopBar* Build(engine::RectTransform* bar);

private:
    HomeBarHooks _hooks;
};
