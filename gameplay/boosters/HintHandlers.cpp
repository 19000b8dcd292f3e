#include "gameplay/boosters/HintHandlers.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "foundation/tessaro/math/EaseCalculator.h"
#include "gameplay/boosters/HintController.h"

namespace {

// The pointers' timing (seconds) and extents.
constexpr float kGlowHalf = 0.5f;
constexpr float kGlowScale = 1.2f;
constexpr float kHandLeg = 0.8f;
constexpr float kLoopMove = 1;
constexpr float kLoopRest = 1;
constexpr float kRockFrom = 100;
constexpr float kRockTo = 140;

using Apply = std::function<void(engine::Transform*, float)>;

// One eased leg on game time: every frame, `apply` gets the value eased from `from` to `to` by the
// time elapsed, until `duration` has passed.
struct Leg {
    float from = 0;
    float to = 1;
    float duration = 1;
    engine::Ease ease = engine::Ease::OutSine;
    Apply apply;
};

// Plays the leg on the object from `start` seconds into it; returns the time the frame ran past
// its end (so the next leg starts there and the cycle keeps its length), or -1 when the object
// went away on the way.
engine::Task<float> Play(engine::Ref<engine::GameObject> object, Leg leg, float start) {
    float elapsed = start;
    while (true) {
        if (!object) co_return -1.0f;
        leg.apply(object->transform(),
                  tessaro::EaseCalculator::GetValue(leg.from, leg.to, leg.duration, elapsed, leg.ease));
        if (elapsed >= leg.duration) co_return elapsed - leg.duration;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

// The two legs in turn until the hint is cancelled or the object goes away.
engine::Task<void> Repeat(engine::Ref<engine::GameObject> object, Leg first, Leg second) {
    float past = 0;
    while (true) {
        past = co_await Play(object, first, past);
        if (past < 0) co_return;
        past = co_await Play(object, second, past);
        if (past < 0) co_return;
    }
}

// Places the object on the way from `a` to `b`, at the eased share `t`.
Apply Between(engine::Vector3 a, engine::Vector3 b) {
    return [a, b](engine::Transform* t, float share) { t->SetPosition(a + (b - a) * share); };
}

Apply Pulse(engine::Vector3 position) {
    return [position](engine::Transform* t, float scale) {
        t->SetPosition(position);
        t->SetLocalScale({scale, scale, scale});
    };
}

Apply Rock(engine::Vector3 position) {
    return [position](engine::Transform* t, float angle) {
        t->SetPosition(position);
        t->SetLocalEulerAngles({0, 0, angle});
    };
}

// Takes an object from a pool of the controller; empty when there is no controller or template.
engine::Ref<engine::GameObject> FromPool(engine::GameObject* (HintController::*take)()) {
    HintController* controller = HintController::Instance();
    return engine::Ref<engine::GameObject>(controller ? (controller->*take)() : nullptr);
}

// Puts a pooled object back (switched off) and forgets it.
void BackToPool(engine::Ref<engine::GameObject>& object) {
    if (object) object->SetActive(false);
    object = {};
}

}  // namespace

engine::Task<void> OutlineItemHintHandler::InProgress() {
    if (_item && _life.Alive()) {
        _item->ShowOutline(true);
        listUseOutlinable.insert(_item);
        UpdateOutliner();
    }
    co_return;
}

void OutlineItemHintHandler::OnCancel() {
    if (!_item) return;
    if (_life.Alive()) _item->ShowOutline(false);
    listUseOutlinable.erase(_item);
    UpdateOutliner();
}

void OutlineItemHintHandler::UpdateOutliner() {
    _lastOutlinerValue = !listUseOutlinable.empty();
}

void ShakeTransformHintHandler::Shake() {
    if (_shakeTween.IsActive()) _shakeTween.Kill();
    engine::Transform* target = _target;
    engine::Ref<engine::GameObject> alive = _targetObject;
    _originalRotation = target->localRotation();
    _shakeTween = engine::Tweens::Shake([target] { return target->localEulerAngles(); },
                                        [target](engine::Vector3 e) { target->SetLocalEulerAngles(e); },
                                        kDuration, {kStrength, kStrength, kStrength}, 10, 90, true);
    _shakeTween.SetLink([alive] { return static_cast<bool>(alive); });
}

engine::Task<void> ShakeTransformHintHandler::InProgress() {
    if (!Delegate || !_life.Alive()) co_return;
    _target = Delegate->TargetShake();
    if (!_target) co_return;
    _targetObject = engine::Ref<engine::GameObject>(_target->gameObject());
    while (_targetObject) {
        Shake();
        while (_shakeTween.IsActive() && _shakeTween.IsPlaying()) co_await engine::NextFrame();
        co_await engine::Wait(kPause);
    }
}

void ShakeTransformHintHandler::OnCancel() {
    if (!_shakeTween.IsActive()) return;
    _shakeTween.Kill();
    if (_targetObject) _target->SetLocalRotation(_originalRotation);
}

engine::Task<void> OutlineVisibleHandler::InProgress() {
    if (target && _life.Alive()) target->SetOutlineVisible(true);
    co_return;
}

void OutlineVisibleHandler::OnCancel() {
    if (target && _life.Alive()) target->SetOutlineVisible(false);
}

engine::Task<void> HighlightScaleYoyoHintHandler::InProgress() {
    _effect = FromPool(&HintController::GetFreeCircleGlow);
    if (!_effect) co_return;
    _effect->transform()->SetLocalRotation(engine::Quaternion::Identity());
    const Leg grow{1, kGlowScale, kGlowHalf, engine::Ease::InOutSine, Pulse(_position)};
    const Leg shrink{kGlowScale, 1, kGlowHalf, engine::Ease::InOutSine, Pulse(_position)};
    co_await Repeat(_effect, grow, shrink);
}

void HighlightScaleYoyoHintHandler::OnCancel() {
    BackToPool(_effect);
}

void HandHintHandler::OnCancel() {
    BackToPool(_hand);
}

engine::Task<void> MoveAndBackHintHandler::InProgress() {
    _hand = FromPool(&HintController::GetFreeHand);
    if (!_hand) co_return;
    _hand->transform()->SetLocalEulerAngles({0, 0, 180});
    const Leg there{0, 1, kHandLeg, engine::Ease::OutSine, Between(_from, _to)};
    const Leg back{0, 1, kHandLeg, engine::Ease::OutSine, Between(_to, _from)};
    co_await Repeat(_hand, there, back);
}

engine::Task<void> MoveLoopHintHandler::InProgress() {
    _hand = FromPool(&HintController::GetFreeHand);
    if (!_hand) co_return;
    _hand->transform()->SetLocalRotation(engine::Quaternion::Identity());
    const Leg there{0, 1, kLoopMove, engine::Ease::OutSine, Between(_from, _to)};
    const Leg rest{1, 1, kLoopRest, engine::Ease::Linear, Between(_from, _to)};  // held at the end
    co_await Repeat(_hand, there, rest);
}

engine::Task<void> RotateLoopHintHandler::InProgress() {
    _hand = FromPool(&HintController::GetFreeHand);
    if (!_hand) co_return;
    const Leg up{kRockFrom, kRockTo, kHandLeg, engine::Ease::OutSine, Rock(_position)};
    const Leg down{kRockTo, kRockFrom, kHandLeg, engine::Ease::OutSine, Rock(_position)};
    co_await Repeat(_hand, up, down);
}
