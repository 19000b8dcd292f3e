/*
 * Each showing plays the burst and starts a timer; when it runs out the object is hidden, and
 * hiding it, for whatever reason, destroys it.
 */
#include "gameplay/screens/UIParticeVFX.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Task.h"
#include "gameplay/screens/BurstVFX.h"

void UIParticeVFX::OnEnable() {
    if (BurstVFX* burst = particle.get()) burst->Play();
    StartCoroutine(Expire(engine::Ref<UIParticeVFX>(this), duration));
}

engine::Routine UIParticeVFX::Expire(engine::Ref<UIParticeVFX> self, float seconds) {
    co_await engine::Wait(seconds);
    // Hiding is enough, since OnDisable does the destroying.
    if (self) self->gameObject()->SetActive(false);
}

void UIParticeVFX::OnDisable() {
    engine::Destroy(gameObject());
}

void UIParticeVFX::StartPlay(engine::Vector3 position) {
    transform()->SetPosition(position);
    gameObject()->SetActive(true);
}
