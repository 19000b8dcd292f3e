#pragma once

#include <set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"
#include "gameplay/boosters/IHintHandler.h"
#include "gameplay/core/HintTargets.h"

// Whether a hint's target is still there: a target that is a scene component reads as gone once it
// is destroyed (the board can be laid out again under a hint); any other target is taken as kept.
class HintTargetLife {
public:
    template <class T>
    explicit HintTargetLife(T* target) {
        if (auto* component = dynamic_cast<engine::Component*>(target)) {
            _tracked = true;
            _component = engine::Ref<engine::Component>(component);
        }
    }
    bool Alive() const { return !_tracked || static_cast<bool>(_component); }

private:
    bool _tracked = false;
    engine::Ref<engine::Component> _component;
};

// Outlines a board item until cancelled. The outline pass of the camera runs exactly while some item
// is outlined (listUseOutlinable).
class OutlineItemHintHandler : public IHintHandler {
public:
    explicit OutlineItemHintHandler(IOutlinable* item) : _item(item), _life(item) {}
    engine::Task<void> InProgress() override;
    void OnCancel() override;

    static inline std::set<IOutlinable*> listUseOutlinable;
    // Whether the outline pass was last switched on.
    static bool OutlinerOn() { return _lastOutlinerValue; }

private:
    static void UpdateOutliner();
    IOutlinable* _item;
    HintTargetLife _life;
    static inline bool _lastOutlinerValue = false;
};

// Shakes a transform's rotation for 0.7 s (strength 20, 10 vibrations, randomness 90, fading), waits
// 2 s of game time and shakes again, until cancelled; a cancel puts the rotation back.
class ShakeTransformHintHandler : public IHintHandler {
public:
    static constexpr float kDuration = 0.7f;
    static constexpr float kStrength = 20;
    static constexpr float kPause = 2;

    explicit ShakeTransformHintHandler(IShakeTransform* target) : Delegate(target), _life(target) {}
    engine::Task<void> InProgress() override;
    void OnCancel() override;

    IShakeTransform* Delegate;

private:
    void Shake();
    HintTargetLife _life;
    engine::Transform* _target = nullptr;
    engine::Ref<engine::GameObject> _targetObject;  // reads as empty once the target is gone
    engine::Quaternion _originalRotation;
    engine::TweenHandle _shakeTween;
};

// Shows a booster button's outline until cancelled.
class OutlineVisibleHandler : public IHintHandler {
public:
    explicit OutlineVisibleHandler(IOutlineVisible* target) : target(target), _life(target) {}
    engine::Task<void> InProgress() override;
    void OnCancel() override;

    IOutlineVisible* target;

private:
    HintTargetLife _life;
};

// The hints below point at a place with a hand or a glow from the controller's pools
// (HintController::GetFreeHand, GetFreeCircleGlow); each eases its object frame by frame on game
// time until cancelled, and a cancel switches the object off, back into its pool.

// A circle glow at a world position, its scale pulsing from 1 to 1.2 and back, 0.5 s each way.
class HighlightScaleYoyoHintHandler : public IHintHandler {
public:
    explicit HighlightScaleYoyoHintHandler(engine::Vector3 position) : _position(position) {}
    engine::Task<void> InProgress() override;
    void OnCancel() override;

    const engine::Ref<engine::GameObject>& Effect() const { return _effect; }

private:
    engine::Vector3 _position;
    engine::Ref<engine::GameObject> _effect;
};

// A hint that points with a hand from the controller's pool; a cancel puts the hand back.
class HandHintHandler : public IHintHandler {
public:
    void OnCancel() override;
    const engine::Ref<engine::GameObject>& Hand() const { return _hand; }

protected:
    engine::Ref<engine::GameObject> _hand;
};

// A hand that moves between two world positions.
class HandMoveHintHandler : public HandHintHandler {
public:
    HandMoveHintHandler(engine::Vector3 from, engine::Vector3 to) : _from(from), _to(to) {}

protected:
    engine::Vector3 _from;
    engine::Vector3 _to;
};

// A hand turned upside down, moving from one world position to another and back, 0.8 s each way.
class MoveAndBackHintHandler : public HandMoveHintHandler {
public:
    using HandMoveHintHandler::HandMoveHintHandler;
    engine::Task<void> InProgress() override;
};

// An upright hand moving from one world position to another in 1 s, resting there 1 s, then
// starting again from the first.
class MoveLoopHintHandler : public HandMoveHintHandler {
public:
    using HandMoveHintHandler::HandMoveHintHandler;
    engine::Task<void> InProgress() override;
};

// A hand at a world position, rocking about the view axis from 100 to 140 degrees and back, 0.8 s
// each way.
class RotateLoopHintHandler : public HandHintHandler {
public:
    explicit RotateLoopHintHandler(engine::Vector3 position) : _position(position) {}
    engine::Task<void> InProgress() override;

private:
    engine::Vector3 _position;
};
