/*
 * Turns time into Render calls and callbacks, and ends tweens. Advance adds a frame's delta for a
 * top-level tween, while GotoNested sets an absolute time for a nested one; both start the tween
 * on first play and keep loop_ and position_ up to date. Renders and callbacks can kill the tween,
 * so killed_ is checked before going on after them. Ending goes through Kill or KillSilently,
 * which detach the handles first and tell the end listeners last.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {

Tween::Tween() : control_(std::make_shared<TweenControl>()) {
    control_->tween = this;
}

// Handles share the control block and can outlive the tween, so the pointer in it must be cleared
// here. Destruction alone runs no callback and tells no end listener.
Tween::~Tween() {
    control_->tween = nullptr;
}

void Tween::SetDelay(float seconds) {
    if (started_) return;
    if (parent_) {
        Log::Warning("[Tween] SetDelay ignored: the tween is already in a sequence");
        return;
    }
    delay_ = seconds < 0 ? 0 : seconds;
}

void Tween::SetLoops(int loops, LoopType type) {
    if (parent_) {
        Log::Warning("[Tween] SetLoops ignored: the tween is already in a sequence");
        return;
    }
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
}

void Tween::SetRelative(bool relative) {
    if (!started_) relative_ = relative;
}

// The delay counts once, not per loop: a delay of 0.5 and 3 loops of 2 seconds give 6.5.
float Tween::FullDuration() const {
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return delay_ + duration_ * static_cast<float>(loops_);
}

int Tween::AddEndListener(EndListener listener) {
    if (killed_ || !listener) return 0;
    int token = nextListenerToken_++;
    endListeners_.emplace_back(token, std::move(listener));
    return token;
}

void Tween::RemoveEndListener(int token) {
    for (auto it = endListeners_.begin(); it != endListeners_.end(); ++it) {
        if (it->first == token) {
            endListeners_.erase(it);
            return;
        }
    }
}

// A zero-length loop counts as being at its end, which also avoids the division by zero. With a
// duration of 2, position 0.5 in loop 1 of a yoyo gives 0.25, turned round to 0.75.
float Tween::LoopProgress(float position, int64_t loop) const {
    float p = duration_ > 0 ? position / duration_ : 1.0f;
    if (loopType_ == LoopType::Yoyo && (loop % 2) == 1) p = 1.0f - p;
    return p;
}

bool Tween::Fire(Callback& callback) {
    if (callback) {
        // Run a moved-out copy so the callback may replace or clear itself while it runs.
        Callback running = std::move(callback);
        // A moved-from std::function may still hold something; emptying it lets the test below
        // detect a replacement. It also makes a nested Fire of the same callback do nothing.
        callback = nullptr;
        try {
            running();
        } catch (const std::exception& e) {
            Log::Error(std::string("[Tween] A callback threw: ") + e.what());
        } catch (...) {
            Log::Error("[Tween] A callback threw an unknown exception");
        }
        if (!callback) callback = std::move(running);
    }
    return !killed_;
}

// True means the tween has just been killed and the caller must stop. A link that throws counts as
// dead; a tween without a link is never dead.
bool Tween::LinkDead() {
    if (!link_) return false;
    bool alive = false;
    try {
        alive = link_();
    } catch (...) {
        alive = false;
    }
    if (alive) return false;
    KillSilently();
    return true;
}

void Tween::SetCompleted(bool value) {
    completed_ = value;
    control_->completed = value;
}

// fireOnStart is false when an unplayed tween is completed by Kill: its start values are still
// needed, but OnStart is not called.
void Tween::DoStartup(bool fireOnStart) {
    started_ = true;
    Startup();
    if (fireOnStart) Fire(onStart_);
}

void Tween::Advance(float delta) {
    if (killed_ || paused_ || completed_ || !(delta > 0)) return;
    if (LinkDead()) return;
    if (!started_) {
        delayElapsed_ += delta;
        if (delayElapsed_ < delay_) return;
        // Only the time beyond the delay is played. With a delay of 0.5, 0.4 already waited and a
        // delta of 0.3, the tween starts 0.2 into its first loop.
        delta = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
        DoStartup(true);
        if (killed_) return;
    }
    // Must come before the loop below, which would never end for an endless tween of zero length.
    if (!(duration_ > 0)) {
        Finish();
        return;
    }
    position_ += delta;
    // One large delta can cross several loops, and each end is shown and reported in turn. With 3
    // loops of 1 second, position 0.9 and a delta of 1.3 give 2.2: loops 0 and 1 end, and loop 2
    // is shown at 0.2.
    while (position_ >= duration_) {
        if (loops_ > 0 && loop_ + 1 >= loops_) {
            Finish();
            return;
        }
        Render(duration_, loop_);
        if (killed_ || !Fire(onStepComplete_)) return;
        position_ -= duration_;
        ++loop_;
        if (loopType_ != LoopType::Yoyo) {
            OnLoopRestart();
            if (killed_) return;
        }
    }
    Render(position_, loop_);
    if (killed_) return;
    Fire(onUpdate_);
}

void Tween::Finish() {
    if (loops_ > 0) loop_ = loops_ - 1;
    position_ = duration_;
    Render(duration_, loop_);
    if (killed_) return;
    // Set before the callbacks, so that a Complete called from one of them does not complete the
    // tween again and the end listeners are told true.
    SetCompleted(true);
    if (!Fire(onUpdate_)) return;
    if (!Fire(onStepComplete_)) return;
    if (!Fire(onComplete_)) return;
    Kill(false);
}

void Tween::GotoNested(float time, bool forward) {
    if (killed_) return;
    if (LinkDead()) return;
    float play = time - delay_;
    if (play < 0) {
        if (!started_) return;
        play = 0;
    }
    if (!started_) {
        DoStartup(true);
        if (killed_) return;
    }
    const int64_t loops = loops_ > 0 ? loops_ : 1;
    bool finished = false;
    int64_t loop = loops - 1;
    float position = duration_;
    if (!(duration_ > 0) || play >= duration_ * static_cast<float>(loops)) {
        finished = true;
    } else {
        // With a duration of 2, 3 loops and a delay of 1, time 6 gives play 5, which is loop 2 at
        // position 1. The clamp below keeps rounding in the division from giving a loop past the
        // last.
        loop = static_cast<int64_t>(std::floor(play / duration_));
        if (loop > loops - 1) loop = loops - 1;
        position = play - static_cast<float>(loop) * duration_;
    }
    // Moving forward shows and reports the end of each loop skipped over; moving back jumps
    // straight to the new place.
    if (forward) {
        while (loop_ < loop) {
            Render(duration_, loop_);
            if (killed_ || !Fire(onStepComplete_)) return;
            ++loop_;
            if (loopType_ != LoopType::Yoyo) {
                OnLoopRestart();
                if (killed_) return;
            }
        }
    }
    loop_ = loop;
    position_ = position;
    Render(position, loop);
    if (killed_ || !Fire(onUpdate_)) return;
    // Unlike Finish, this does not kill the tween, because its sequence may rewind it and play it
    // again. The completed_ test keeps further calls at the end from reporting completion twice.
    if (finished) {
        if (forward && !completed_) {
            SetCompleted(true);
            if (!Fire(onStepComplete_)) return;
            Fire(onComplete_);
        }
    } else if (completed_) {
        SetCompleted(false);  // rewound by a looping sequence
    }
}

// The last loop decides the end value: two yoyo loops end with loop 1, whose LoopProgress at the
// end is 0, back at the start.
void Tween::RenderFinal() {
    int64_t loop = loop_;
    if (loops_ > 0) {
        loop = loops_ - 1;
    } else if (loopType_ == LoopType::Yoyo && (loop_ % 2) == 1) {
        loop = loop_ + 1;  // an endless yoyo ends on its end value
    }
    if (loopType_ != LoopType::Yoyo && loop != loop_) {
        // Finish the loop under way first, so a sequence runs what is left of it in order.
        Render(duration_, loop_);
        if (killed_) return;
    }
    loop_ = loop;
    position_ = duration_;
    Render(duration_, loop);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !completed_) {
        if (LinkDead()) return;
        if (!started_) {
            DoStartup(false);
            if (killed_) return;
        }
        RenderFinal();
        if (killed_) return;
        SetCompleted(true);
        // If OnComplete killed the tween, that inner call has already run the steps below.
        if (!Fire(onComplete_)) return;
    }
    killed_ = true;
    // Cleared before OnKill and the end listeners run, so handles they look at already read as
    // inactive.
    control_->tween = nullptr;
    OnKilled(true);
    Fire(onKill_);
    NotifyEnd(completed_);
}

void Tween::KillSilently() {
    if (killed_) return;
    killed_ = true;
    control_->tween = nullptr;
    OnKilled(false);
    NotifyEnd(completed_);
}

void Tween::NotifyEnd(bool completed) {
    // Moved out first, so a listener that removes listeners cannot disturb the loop. One that
    // throws does not keep the rest from being told.
    auto listeners = std::move(endListeners_);
    endListeners_.clear();
    for (auto& [token, listener] : listeners) {
        (void)token;
        try {
            listener(completed);
        } catch (...) {
            Log::Error("[Tween] An end listener threw");
        }
    }
}

}  // namespace engine
