/*
 * Drives a HUD counter that shows either the countdown or the star points, chosen by
 * m_TypeCurrency. Subscribe ties the frame to the matching manager's events, so the type must be
 * set before it; after that the handlers write the text, colour it and start tweens. Added amounts
 * show in two ways: FloatText spawns a short-lived label, while OnPointAdded delays and then
 * counts the main number. The event handlers and the count tween hold an engine::Ref to the frame
 * and test it before use.
 */
#include "gameplay/screens/FrameCurrency.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/level/PointManager.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewTweens.h"

void FrameCurrency::Awake() {
    RememberDefaultColor();
}

void FrameCurrency::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    // The template subscribes; a frame destroyed before it ever woke runs no destroy hook, so each
    // handler checks that the frame is still there.
    engine::Ref<FrameCurrency> self(this);
    if (m_TypeCurrency == HudCurrencyType::Time) {
        _timeChanged = TimeManager::OnTimeChanged.Add([self](float v) {
            if (self) self->OnTimeChanged(v);
        });
        _timeAdded = TimeManager::OnTimeAdded.Add([self](float v) {
            if (self) self->OnTimeAdded(v);
        });
    } else if (m_TypeCurrency == HudCurrencyType::Star) {
        _pointChanged = PointManager::OnPointChanged.Add([self](int32_t v) {
            if (self) self->OnPointChanged(v);
        });
        _pointAdded = PointManager::OnPointAdded.Add([self](int32_t v) {
            if (self) self->OnPointAdded(v);
        });
    }
}

void FrameCurrency::OnDestroy() {
    TimeManager::OnTimeChanged.Remove(_timeChanged);
    TimeManager::OnTimeAdded.Remove(_timeAdded);
    PointManager::OnPointChanged.Remove(_pointChanged);
    PointManager::OnPointAdded.Remove(_pointAdded);
}

// Runs from Awake, Init and OnTimeChanged, and the first call that finds the text wins. It must
// come before the red is set, or red would be kept as the colour to return to.
void FrameCurrency::RememberDefaultColor() {
    if (_hasDefaultColor) return;
    if (engine::Text* text = m_Text.get()) {
        _defaultColor = text->color();
        _hasDefaultColor = true;
    }
}

// Fractions are floored, not rounded: 125.7 gives 2 minutes and a rest of 5.7, so the text is
// "02:05".
std::string FrameCurrency::TimeText(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60));
    const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, rest);
    return buffer;
}

void FrameCurrency::ShowNumber(int value) {
    if (engine::Text* text = m_Text.get()) text->SetText(std::to_string(value));
}

void FrameCurrency::Init(float value) {
    RememberDefaultColor();
    engine::Text* text = m_Text.get();
    if (!text) return;
    if (m_TypeCurrency == HudCurrencyType::Time)
        text->SetText(TimeText(value));
    else
        text->SetText(std::to_string(static_cast<int>(value)));
}

void FrameCurrency::OnTimeChanged(float value) {
    RememberDefaultColor();
    _currentCurrency = value;
    engine::Text* text = m_Text.get();
    if (!text) return;
    // Exactly 10 already counts as red, and each change at or below it plays the tick, so the tick
    // keeps the pace of the event.
    if (value > kRedBelow) {
        text->SetColor(_defaultColor);
    } else {
        text->SetColor(kRed);
        ScreenSound::Play(Define::SoundName::SFX_TIME_TICK);
    }
    text->SetText(TimeText(value));
}

void FrameCurrency::OnTimeAdded(float value) {
    char buffer[32];
    // %g drops trailing zeros: 30 gives "+30s" and 2.5 gives "+2.5s".
    std::snprintf(buffer, sizeof buffer, "+%gs", static_cast<double>(value));
    FloatText(buffer);
}

// Only floats the label; the shown number and _currentCurrency stay as they are.
void FrameCurrency::AddValuePoint(int value) {
    FloatText("+" + std::to_string(value));
}

void FrameCurrency::FloatText(const std::string& label) {
    engine::Text* prefab = m_PrefabTextAddition.get();
    if (!prefab) return;
    engine::GameObject* copy = engine::Instantiate(prefab->gameObject(), transform());
    copy->SetActive(true);
    auto* text = copy->GetComponent<engine::Text>();
    auto* rt = dynamic_cast<engine::RectTransform*>(copy->transform());
    if (!text || !rt) return;
    text->SetText(label);
    engine::Ref<engine::GameObject> ref(copy);
    engine::Ref<engine::Text> textRef(text);
    // The copy rises to an anchored y of 50 in half a second, then fades for another half and is
    // destroyed. The refs cover a copy that goes earlier, for instance together with the frame it
    // is parented to.
    ViewTweens::AnchoredY(rt, 50, 0.5f).OnComplete([ref, textRef] {
        if (!textRef) return;
        ViewTweens::Fade(textRef.get(), 0, 0.5f).OnComplete([ref] {
            if (ref) engine::Destroy(ref.get());
        });
    });
}

void FrameCurrency::OnPointChanged(int value) {
    _currentCurrency = static_cast<float>(value);
    ShowNumber(value);
}

void FrameCurrency::OnPointAdded(int value) {
    _currentCurrency += static_cast<float>(value);
    _countTween.Kill(false);
    // The new total is stored at once and only the display lags. With 7 stored and 3 added, to is
    // 10 and from is 7; a further 2 during that count kills it and counts from 10 to 12.
    const int to = static_cast<int>(_currentCurrency);
    const int from = to - value;
    engine::Ref<FrameCurrency> self(this);
    // A single point has no numbers to count through, so an empty tween serves as the wait of
    // kCountDelay before the total appears.
    if (value == 1) {
        _countTween = engine::Tweens::Float(0, 1, kCountDelay, [](float) {});
        _countTween.SetEase(engine::Ease::Linear).OnComplete([self, to] {
            if (self) self->ShowNumber(to);
        });
    } else {
        _countTween = engine::Tweens::Counter(from, to, kCountSeconds, [self](int v) {
            if (self) self->ShowNumber(v);
        });
        _countTween.SetDelay(kCountDelay);
        _countTween.SetEase(engine::Ease::Linear);
    }
    _countTween.SetTarget(this).SetLink([self] { return static_cast<bool>(self); });
}

void FrameCurrency::Animate() {
    engine::RectTransform* icon = m_RectIcon.get();
    if (!icon) return;
    // Killing the running tween and resetting the scale makes quick repeats start from 1 instead
    // of from a half-grown icon.
    _iconTween.Kill(false);
    icon->SetLocalScale({1, 1, 1});
    engine::Ref<engine::RectTransform> ref(icon);
    _iconTween = ViewTweens::Scale(icon, 1.125f, 0.125f);
    _iconTween.SetEase(engine::Ease::OutBack).OnComplete([this, ref] {
        if (ref) _iconTween = ViewTweens::Scale(ref.get(), 1.0f, 0.125f).SetEase(engine::Ease::InBack);
    });
}

engine::Vector3 FrameCurrency::GetPositionIcon() const {
    const engine::RectTransform* icon = m_RectIcon.get();
    return icon ? icon->position() : transform()->position();
}
