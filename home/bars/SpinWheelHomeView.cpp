/*
 * Shows the stored spins and the progress to the next one on a home button whose tap opens the
 * spin popup. Build starts from a HomeSideButton and adds the badge, the bar and this view to the
 * same object. From OnEnable to OnDisable, a spin or a cloud event leads to UpdateUI, which reads
 * the current numbers from SpinWheelManager.
 */
#include "home/bars/SpinWheelHomeView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "home/bars/HomeProgressBar.h"
#include "home/bars/HomeProgressFill.h"
#include "home/bars/HomeSideButton.h"
#include "meta/spinwheel/SpinWheelManager.h"
#include "meta/spinwheel/SpinWheelPopup.h"

void SpinWheelHomeView::Awake() {
    // A Ref is captured instead of `this`, so a tap after the view is gone does nothing.
    engine::Ref<SpinWheelHomeView> self(this);
    if (engine::Button* b = _mainButton.get())
        b->onClick().AddListener([self] {
            if (self) self->OnTapMain();
        });
}

void SpinWheelHomeView::OnEnable() {
    engine::Ref<SpinWheelHomeView> self(this);
    const auto redraw = [self] {
        if (self) self->UpdateUI();
    };
    _hooks.On(SpinWheelManager::OnSpin, redraw);
    _hooks.OnCloud(redraw);
    // Draws right away, as spins made while the view was disabled reached no hook.
    UpdateUI();
}

void SpinWheelHomeView::OnDisable() {
    _hooks.Clear();
}

void SpinWheelHomeView::UpdateUI() {
    const SpinWheelManager* spin = SpinWheelManager::I();
    // With no manager the old count and bar stay on screen instead of dropping to zero.
    if (!spin) return;
    if (engine::Text* remain = _remainText.get())
        remain->SetText(std::to_string(spin->SpinAccumulatedCount()));
    int32_t progress = 0;
    int32_t target = 0;
    spin->GetProgress(progress, target);
    HomeProgressFill::Run(_progressFiller, _progressText, progress, target);
}

void SpinWheelHomeView::OnTapMain() {
    ScreenSound::Click();
    SpinWheelPopup::Open();
}

SpinWheelHomeView* SpinWheelHomeView::Build(engine::Transform* parent, engine::Vector2 anchor,
                                            engine::Vector2 position) {
    HomeSideButton made =
        HomeSideButton::Build("SpinWheelButton", parent, anchor, position, "Image/SpinWheel/wheel", "");
    // Switched off before the red dot's listener and this view are added, so both have their
    // fields set by the time the button is switched on again below.
    made.rect->gameObject()->SetActive(false);
    made.AddRedDot({ERedDotType::HomeLuckySpinButton});
    // The count sits at the top left corner, opposite the red dot at the top right, so the two can
    // show together.
    engine::Image* badge =
        ViewBuilder::Picture("Remain", made.rect, "UI/HUD/count_badge", {0, 1}, {64, 64}, {14, -14});
    engine::Text* remain =
        ViewBuilder::Label("RemainText", badge->transform(), {0.5f, 0.5f}, {60, 56}, {0, 2}, 36);
    HomeProgressBar bar = HomeProgressBar::Build(made.rect, {0.5f, 0}, {190, 46}, {0, -20});
    auto* view = made.rect->gameObject()->AddComponent<SpinWheelHomeView>();
    view->_mainButton = engine::Ref<engine::Button>(made.button);
    view->_remainText = engine::Ref<engine::Text>(remain);
    view->_progressText = engine::Ref<engine::Text>(bar.text);
    view->_progressFiller = engine::Ref<engine::Image>(bar.filler);
    made.rect->gameObject()->SetActive(true);
    return view;
}
