/*
 * Animates the freeze overlay from one clock, _elapsed, which OnEnable resets and Update advances
 * until lifetime is reached and the object is switched off. Place turns that time into flake
 * positions and the group's alpha. FlakeAt works from the flake's index, the time and area alone,
 * so no per-flake state is kept.
 */
#include "gameplay/screens/FreezeOverlayVFX.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

// A fixed spread in [0, 1) for flake i and a salt: the flakes look scattered, the same every time.
float Spread(int i, int salt) {
    const float x = std::sin(static_cast<float>(i * 12.9898 + salt * 78.233)) * 43758.5453f;
    return x - std::floor(x);
}

}  // namespace

void FreezeOverlayVFX::OnEnable() {
    _elapsed = 0;
    Place(0);
}

void FreezeOverlayVFX::Update() {
    _elapsed += engine::Time::deltaTime();
    if (_elapsed >= lifetime) {
        gameObject()->SetActive(false);
        return;
    }
    Place(_elapsed);
}

float FreezeOverlayVFX::Remaining() const {
    if (!gameObject()->activeInHierarchy()) return 0;
    return std::max(lifetime - _elapsed, 0.0f);
}

engine::Vector3 FreezeOverlayVFX::FlakeAt(int i, float seconds) const {
    const float margin = 120;
    const float fall = 70 + 90 * Spread(i, 1);  // reference pixels a second
    const float span = area.y + 2 * margin;
    const float start = Spread(i, 2) * span;
    // Flakes wrap over the area plus a margin at both ends: with a height of 1920 the span is
    // 2160, and y runs from 2040 down to just above -120 before it jumps back to the top, both
    // outside the area.
    const float y = area.y + margin - std::fmod(start + fall * seconds, span);
    const float sway = 30 + 40 * Spread(i, 3);
    const float x =
        Spread(i, 4) * area.x + sway * std::sin(seconds * (0.6f + Spread(i, 5)) + 6.283f * Spread(i, 6));
    const float turn = (Spread(i, 7) - 0.5f) * 90 * seconds + 360 * Spread(i, 8);
    return {x, y, turn};
}

void FreezeOverlayVFX::Place(float seconds) {
    for (int i = 0; i < static_cast<int>(flakes.size()); ++i) {
        engine::RectTransform* flake = flakes[static_cast<size_t>(i)].get();
        if (!flake) continue;
        const engine::Vector3 at = FlakeAt(i, seconds);
        flake->SetAnchoredPosition({at.x, at.y});
        flake->SetLocalEulerAngles({0, 0, at.z});
    }
    if (engine::CanvasGroup* g = group.get()) {
        const float in = std::min(seconds / kFadeInSeconds, 1.0f);
        const float out = std::clamp((lifetime - seconds) / kFadeOutSeconds, 0.0f, 1.0f);
        // The smaller ramp wins. With a lifetime of 10, alpha is 0.5 at 0.175 s and again at 9.7
        // s; a lifetime under 0.95 s never reaches 1.
        g->SetAlpha(std::min(in, out));
    }
}
