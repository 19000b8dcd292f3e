#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

// What game code keeps of a tween: a small shared handle that stays safe to use after the tween
// ended (it then reads as inactive, and every call on it does nothing). Setters chain:
//     _tween = Tweens::To(get, set, 1.2f, 0.4f).SetEase(Ease::InOutCubic).OnComplete(done);
//
// For a coroutine wait: the wait is over when !IsActive(); AddEndListener tells when that happens.
template <class Self>
class BasicTweenHandle {
public:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::shared_ptr<TweenControl> control) : control_(std::move(control)) {}

    // The tween while it is active, else null.
    Tween* get() const { return control_ ? control_->tween : nullptr; }
    bool IsActive() const { return get() != nullptr; }
    bool IsPlaying() const {
        Tween* t = get();
        return t && t->IsPlaying();
    }
    // True once the tween reached its end (stays true after it is gone).
    bool IsComplete() const { return control_ && control_->completed; }
    bool IsEmpty() const { return !control_; }
    void Reset() { control_.reset(); }
    bool operator==(const BasicTweenHandle& other) const { return control_ == other.control_; }

    Self& SetEase(Ease ease) {
        return Apply([&](Tween& t) { t.SetEase(ease); });
    }
    Self& SetDelay(float seconds) {
        return Apply([&](Tween& t) { t.SetDelay(seconds); });
    }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Apply([&](Tween& t) { t.SetLoops(loops, type); });
    }
    Self& SetRelative(bool relative = true) {
        return Apply([&](Tween& t) { t.SetRelative(relative); });
    }
    // True: runs on real time, unaffected by the time scale.
    Self& SetUpdate(bool realTime) {
        return Apply([&](Tween& t) { t.SetUpdate(realTime); });
    }
    Self& SetTarget(const void* target) {
        return Apply([&](Tween& t) { t.SetTarget(target); });
    }
    Self& SetLink(std::function<bool()> alive) {
        return Apply([&](Tween& t) { t.SetLink(std::move(alive)); });
    }
    Self& OnStart(Tween::Callback cb) {
        return Apply([&](Tween& t) { t.OnStart(std::move(cb)); });
    }
    Self& OnUpdate(Tween::Callback cb) {
        return Apply([&](Tween& t) { t.OnUpdate(std::move(cb)); });
    }
    Self& OnStepComplete(Tween::Callback cb) {
        return Apply([&](Tween& t) { t.OnStepComplete(std::move(cb)); });
    }
    Self& OnComplete(Tween::Callback cb) {
        return Apply([&](Tween& t) { t.OnComplete(std::move(cb)); });
    }
    Self& OnKill(Tween::Callback cb) {
        return Apply([&](Tween& t) { t.OnKill(std::move(cb)); });
    }

    void Pause() {
        Apply([](Tween& t) { t.Pause(); });
    }
    void Play() {
        Apply([](Tween& t) { t.Play(); });
    }
    void Kill(bool complete = false) {
        Apply([&](Tween& t) { t.Kill(complete); });
    }
    void Complete() { Kill(true); }

    // See Tween::AddEndListener: 0 when the tween has already ended (the listener is not called).
    int AddEndListener(Tween::EndListener listener) {
        Tween* t = get();
        return t ? t->AddEndListener(std::move(listener)) : 0;
    }
    void RemoveEndListener(int token) {
        Apply([&](Tween& t) { t.RemoveEndListener(token); });
    }

protected:
    template <class F>
    Self& Apply(F&& f) {
        if (Tween* t = get()) f(*t);
        return static_cast<Self&>(*this);
    }

    std::shared_ptr<TweenControl> control_;
};

class TweenHandle : public BasicTweenHandle<TweenHandle> {
public:
    using BasicTweenHandle<TweenHandle>::BasicTweenHandle;
};

}  // namespace engine
