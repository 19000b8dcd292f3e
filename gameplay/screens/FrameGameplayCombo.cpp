/*
 * Shows the running combo as a popping label and a draining bar, fed by ComboManager's events
 * while the component is enabled. A combo change stores the new values, then UpdateText and
 * UpdateBar read them from the fields. The bar's tween handle is shared with the pause handler and
 * OnDisable, so a new drain kills the old one first.
 */
#include "gameplay/screens/FrameGameplayCombo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/level/ComboManager.h"
#include "gameplay/screens/ViewTweens.h"

void FrameGameplayCombo::OnEnable() {
    Clear();
    if (engine::GameObject* vfx = comboVfx.get()) vfx->SetActive(false);
    _comboToken =
        ComboManager::OnCurComboChanged.Add([this](int32_t c, float d) { OnCurComboChanged(c, d); });
    // The bar stands still with the cooldown it shows.
    _pauseToken = ComboManager::OnCooldownPaused.Add([this](bool paused) {
        if (paused)
            _fillBarTween.Pause();
        else
            _fillBarTween.Play();
    });
}

// The handlers capture a bare this, so they have to be removed here; the next OnEnable adds them
// again and refills the tokens.
void FrameGameplayCombo::OnDisable() {
    _fillBarTween.Kill(false);
    ComboManager::OnCurComboChanged.Remove(_comboToken);
    _comboToken = 0;
    ComboManager::OnCooldownPaused.Remove(_pauseToken);
    _pauseToken = 0;
}

void FrameGameplayCombo::Clear() {
    if (engine::Text* text = comboText.get()) text->SetText("");
    if (engine::Image* bar = comboCooldownImage.get()) bar->SetFillAmount(0);
}

void FrameGameplayCombo::OnCurComboChanged(int combo, float cooldown) {
    // A repeat of the same combo neither pops the text nor refills the bar.
    if (combo == _currentCombo) return;
    _currentCombo = combo;
    _currentCooldown = cooldown;
    // With kVfxAbove at 4 the effect shows from combo 5 on.
    if (engine::GameObject* vfx = comboVfx.get()) vfx->SetActive(combo > kVfxAbove);
    UpdateText();
    UpdateBar();
}

void FrameGameplayCombo::UpdateText() {
    engine::Text* text = comboText.get();
    if (_currentCombo == 0) {
        Clear();
        _fillBarTween.Kill(false);
        return;
    }
    if (!text) return;
    text->SetText("Combo x" + std::to_string(_currentCombo));
    _textTween.Kill(false);
    text->transform()->SetLocalScale({1, 1, 1});
    engine::Ref<engine::Text> ref(text);
    _textTween = ViewTweens::Scale(text->transform(), 1.5f, 0.2f).OnComplete([this, ref] {
        if (ref) _textTween = ViewTweens::Scale(ref->transform(), 1.0f, 0.2f);
    });
}

void FrameGameplayCombo::UpdateBar() {
    engine::Image* bar = comboCooldownImage.get();
    if (!bar) return;
    if (_currentCooldown == 0) {
        bar->SetFillAmount(0);
        return;
    }
    // A set cooldownOfCurrentCombo decides the length, and an empty answer from it means
    // kDefaultCooldown, 3 seconds; the event's own cooldown is the length only when that function
    // is unset.
    std::optional<float> duration =
        cooldownOfCurrentCombo ? cooldownOfCurrentCombo() : std::optional<float>(_currentCooldown);
    bar->SetFillAmount(1);
    _fillBarTween.Kill(false);
    engine::Ref<engine::Image> ref(bar);
    _fillBarTween = engine::Tweens::Float(1, 0, duration ? *duration : kDefaultCooldown, [ref](float v) {
        if (ref) ref->SetFillAmount(v);
    });
    _fillBarTween.SetEase(engine::Ease::Linear).SetTarget(bar->gameObject()).SetLink([ref] {
        return static_cast<bool>(ref);
    });
    // The pause handler acted on the earlier tween, so one started during a pause has to be
    // stopped here.
    if (ComboManager::IsSingletonAlive() && ComboManager::I()->IsCooldownPaused()) _fillBarTween.Pause();
}
