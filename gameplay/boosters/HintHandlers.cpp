#include "gameplay/boosters/HintHandlers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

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
