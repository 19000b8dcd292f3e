/*
 * Builds tweens that animate the position, scale, rotation and alpha of view objects. Each factory
 * wraps its object in a Ref, gives the tween a getter and a setter that test that Ref, and passes
 * the handle through Linked, which adds the target and the liveness link. Callers get the handle
 * back and can add an ease, loops or a completion callback to it.
 */
#include "gameplay/screens/ViewTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using engine::Ref;
using engine::TweenHandle;
using engine::Vector3;

namespace {

// Ties the tween to the life of `object`, which must not be null because it is dereferenced here.
// The link is a predicate over a Ref and turns false once the object is gone. The target is the
// owning game object, so tweens made from different components of one game object share a target.
template <class T>
TweenHandle Linked(TweenHandle handle, T* object) {
    Ref<T> ref(object);
    handle.SetTarget(object->gameObject()).SetLink([ref] { return static_cast<bool>(ref); });
    return handle;
}

}  // namespace

// The getter supplies the start value, so the scale begins from wherever the object stands. A dead
// Ref reads as a zero vector and the setter then writes nothing, so a step that comes after the
// object is gone does not dereference it.
TweenHandle ViewTweens::Scale(engine::Transform* t, Vector3 to, float duration) {
    Ref<engine::Transform> ref(t);
    return Linked(engine::Tweens::To<Vector3>([ref] { return ref ? ref->localScale() : Vector3{}; },
                                              [ref](Vector3 v) {
                                                  if (ref) ref->SetLocalScale(v);
                                              },
                                              to, duration),
                  t);
}

TweenHandle ViewTweens::Move(engine::Transform* t, Vector3 to, float duration) {
    Ref<engine::Transform> ref(t);
    return Linked(engine::Tweens::To<Vector3>([ref] { return ref ? ref->position() : Vector3{}; },
                                              [ref](Vector3 v) {
                                                  if (ref) ref->SetPosition(v);
                                              },
                                              to, duration),
                  t);
}

TweenHandle ViewTweens::LocalMove(engine::Transform* t, Vector3 to, float duration) {
    Ref<engine::Transform> ref(t);
    return Linked(engine::Tweens::To<Vector3>([ref] { return ref ? ref->localPosition() : Vector3{}; },
                                              [ref](Vector3 v) {
                                                  if (ref) ref->SetLocalPosition(v);
                                              },
                                              to, duration),
                  t);
}

TweenHandle ViewTweens::AnchoredY(engine::RectTransform* t, float to, float duration) {
    Ref<engine::RectTransform> ref(t);
    return Linked(engine::Tweens::To<float>([ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
                                            [ref](float y) {
                                                // Each step writes the new y with the x read at that
                                                // moment. An x captured once at the start would undo
                                                // an AnchoredX tween running at the same time.
                                                if (ref)
                                                    ref->SetAnchoredPosition({ref->anchoredPosition().x, y});
                                            },
                                            to, duration),
                  t);
}

TweenHandle ViewTweens::AnchoredX(engine::RectTransform* t, float to, float duration) {
    Ref<engine::RectTransform> ref(t);
    return Linked(engine::Tweens::To<float>([ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
                                            [ref](float x) {
                                                if (ref)
                                                    ref->SetAnchoredPosition({x, ref->anchoredPosition().y});
                                            },
                                            to, duration),
                  t);
}

TweenHandle ViewTweens::TurnBy(engine::Transform* t, float degrees, float duration) {
    Ref<engine::Transform> ref(t);
    TweenHandle handle =
        engine::Tweens::ToRotation([ref] { return ref ? ref->localEulerAngles() : Vector3{}; },
                                   [ref](Vector3 e) {
                                       if (ref) ref->SetLocalEulerAngles(e);
                                   },
                                   {0, 0, degrees}, duration, engine::RotateMode::FastBeyond360);
    // SetRelative makes the end value an offset: from a z angle of 30, `degrees` = 90 ends at 120.
    // The linear ease keeps the turning speed even, which matters when the turn is looped.
    handle.SetRelative(true).SetEase(engine::Ease::Linear);
    return Linked(handle, t);
}

TweenHandle ViewTweens::Fade(engine::CanvasGroup* group, float to, float duration) {
    Ref<engine::CanvasGroup> ref(group);
    return Linked(engine::Tweens::To<float>([ref] { return ref ? ref->alpha() : 0.0f; },
                                            [ref](float a) {
                                                if (ref) ref->SetAlpha(a);
                                            },
                                            to, duration),
                  group);
}

TweenHandle ViewTweens::Fade(engine::Graphic* graphic, float to, float duration) {
    Ref<engine::Graphic> ref(graphic);
    return Linked(engine::Tweens::To<float>([ref] { return ref ? ref->color().a : 0.0f; },
                                            [ref](float a) {
                                                if (!ref) return;
                                                engine::Color c = ref->color();
                                                // An ease that overshoots can deliver values outside
                                                // 0 to 1: 1.2 is stored as 1 and -0.1 as 0. The
                                                // colour is read afresh on each step, so red, green
                                                // and blue changed elsewhere during the fade are
                                                // kept.
                                                c.a = a < 0 ? 0 : (a > 1 ? 1 : a);
                                                ref->SetColor(c);
                                            },
                                            to, duration),
                  graphic);
}
