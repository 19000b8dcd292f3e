/*
 * Flies one star to a point with two parallel tweens, one for scale and one for position, and
 * destroys its object when the move completes. Both variants first activate the object and kill
 * the tweens left on it, so that a new flight does not compete with an old one.
 */
#include "gameplay/screens/StarEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/screens/ViewTweens.h"

engine::RectTransform* StarEffect::Rect() {
    // Looked up on first use and then cached. It is null when the transform is not a
    // RectTransform; both animations then return at once and `onStartFinished` never runs.
    if (!m_Rect)
        m_Rect = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
    return m_Rect.get();
}

void StarEffect::Animate(engine::Vector3 position, std::function<void()> onStartFinished) {
    engine::RectTransform* rt = Rect();
    if (!rt) return;
    gameObject()->SetActive(true);
    engine::Tweens::Kill(gameObject());
    const float flight = engine::Random::Range(0.85f, 1.125f);
    ViewTweens::Scale(rt, 1.0f, 0.5f).SetEase(engine::Ease::InBack);
    engine::Ref<engine::GameObject> self(gameObject());
    ViewTweens::Move(rt, position, flight).SetEase(engine::Ease::InBack).OnComplete([self, onStartFinished] {
        // The move is the longer of the two: the star has arrived.
        if (onStartFinished) onStartFinished();
        if (self) engine::Destroy(self.get());
    });
}

void StarEffect::AnimateVer2(engine::Vector3 position) {
    engine::RectTransform* rt = Rect();
    if (!rt) return;
    gameObject()->SetActive(true);
    engine::Tweens::Kill(gameObject());
    ViewTweens::Scale(rt, 1.5f, 0.25f).SetEase(engine::Ease::InBack);
    engine::Ref<engine::GameObject> self(gameObject());
    ViewTweens::Move(rt, position, 1.0f).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (self) engine::Destroy(self.get());
    });
}
