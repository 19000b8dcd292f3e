/*
 * Plays a skeleton animation and a burst at one position and hides the whole object when the
 * animation completes. Play also hides the effect spines and keeps the given positions for callers
 * to read. OnDestroy takes the completion listener off again, because it captures this component.
 */
#include "gameplay/screens/TransformationVFX.h"

#include "engine/core/GameObject.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/routine/Task.h"
#include "gameplay/screens/BurstVFX.h"

void TransformationVFX::Awake() {
    Subscribe();
}

void TransformationVFX::Subscribe() {
    // A non-zero token means the listener is already in place. Play calls this as well, which
    // covers a `startSpine` assigned after Awake.
    if (_completeToken) return;
    if (engine::SkeletonAnimation* spine = startSpine.get())
        _completeToken =
            spine->onComplete.Add([this](const std::string&) { gameObject()->SetActive(false); });
}

void TransformationVFX::OnDestroy() {
    if (engine::SkeletonAnimation* spine = startSpine.get()) spine->onComplete.Remove(_completeToken);
}

void TransformationVFX::Play(engine::Vector3 buttonPosition, const std::vector<engine::Vector2>& positions) {
    Subscribe();
    _positions = positions;
    gameObject()->SetActive(true);
    engine::SkeletonAnimation* spine = startSpine.get();
    if (spine) {
        spine->transform()->SetPosition(buttonPosition);
        spine->SetAnimation(0, "button", false);
    }
    if (BurstVFX* burst = swirl.get()) burst->Play(buttonPosition);
    StartCoroutine(HideHits(engine::Ref<TransformationVFX>(this)));
}

engine::Routine TransformationVFX::HideHits(engine::Ref<TransformationVFX> self) {
    if (!self) co_return;
    for (auto& spine : self->effectSpines)
        if (spine) spine->gameObject()->SetActive(false);
    co_await engine::Wait(0);
}
