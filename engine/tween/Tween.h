#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tween/Easing.h"

namespace engine {

class Tween;
class TweenManager;
class Sequence;

// How a tween with several loops plays them: each loop from the start again, forward and back
// alternately, or each loop continuing from where the last one ended.
enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

// Shared by a tween and every handle to it. `tween` turns null as soon as the tween is killed (or
// destroyed), so a handle kept in a field reads as inactive afterwards; `completed` says whether the
// tween reached its end.
struct TweenControl {
    Tween* tween = nullptr;
    bool completed = false;
};

// One running animation. Time is kept as a loop index and a position inside the loop, so an endless
// loop keeps its precision for as long as it runs. A top-level tween is owned by its TweenManager
// and advanced once per frame; a nested one is owned by its Sequence, which sets its time.
//
// Callbacks may do anything, including killing this tween or creating new ones: the tween stays in
// memory until the manager's next sweep, and each step checks whether it was killed meanwhile.
class Tween {
public:
    using Callback = std::function<void()>;
    // Told once when the tween ends, whether by completing (true) or by a kill (false).
    using EndListener = std::function<void(bool completed)>;

    Tween();
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings. Delay, loops and relative mode count only before the tween starts; a nested tween
    // takes its timing from its sequence and ignores real-time mode and pausing.
    void SetEase(Ease ease) { ease_ = ease; }
    Ease ease() const { return ease_; }
    void SetDelay(float seconds);
    float delay() const { return delay_; }
    float duration() const { return duration_; }
    // Number of loops; -1 (or any negative number) loops for ever, 0 counts as 1.
    void SetLoops(int loops, LoopType type = LoopType::Restart);
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    // Relative mode: the end value is the start value plus the given value, the start value being
    // read when the tween starts (after its delay).
    void SetRelative(bool relative);
    bool IsRelative() const { return relative_; }
    // True: advanced by real (unscaled) time, so it runs while the time scale is 0.
    void SetUpdate(bool realTime) { realTime_ = realTime; }
    bool IsRealTime() const { return realTime_; }
    // Any address that names what the tween animates, for Kill(target).
    void SetTarget(const void* target) { target_ = target; }
    const void* target() const { return target_; }
    // While `alive` answers false the tween is killed at its next step without any callback, so it
    // never writes into an object that is gone.
    void SetLink(std::function<bool()> alive) { link_ = std::move(alive); }

    void OnStart(Callback cb) { onStart_ = std::move(cb); }
    void OnUpdate(Callback cb) { onUpdate_ = std::move(cb); }
    void OnStepComplete(Callback cb) { onStepComplete_ = std::move(cb); }
    void OnComplete(Callback cb) { onComplete_ = std::move(cb); }
    void OnKill(Callback cb) { onKill_ = std::move(cb); }
    // Adds a listener told when the tween ends (a completion, a kill or a link that died). Returns
    // its token (above 0), or 0 without storing it when the tween has already ended.
    int AddEndListener(EndListener listener);
    void RemoveEndListener(int token);

    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    // Ends the tween. With `complete` it first jumps to its end value and calls OnComplete; then
    // OnKill runs. A second kill does nothing.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !completed_; }
    bool IsComplete() const { return completed_; }
    bool IsStarted() const { return started_; }
    bool IsNested() const { return parent_ != nullptr; }
    // Loops finished so far.
    int64_t CompletedLoops() const { return loop_; }
    // Delay plus every loop; infinity for endless loops.
    float FullDuration() const;

    const std::shared_ptr<TweenControl>& Control() const { return control_; }
    TweenManager* manager() const { return manager_; }

    // Engine use: advances a top-level tween by one frame's delta of its clock.
    void Advance(float delta);
    // Engine use: shows a nested tween at `time` (its delay included) of its sequence's play;
    // `forward` tells whether the sequence moves forward (only then do loop and end callbacks run).
    void GotoNested(float time, bool forward);
    // Kills without any callback (a dead link, a cleared manager). End listeners are still told.
    void KillSilently();

protected:
    // Reads the start values; called once, when the tween first plays (or is completed unplayed).
    virtual void Startup() {}
    // Shows the tween at `position` (0..duration) of loop `loop` (0-based).
    virtual void Render(float position, int64_t loop) = 0;
    // A Restart or Incremental loop begins anew (the end of the previous loop was just shown).
    virtual void OnLoopRestart() {}
    // The tween was killed; a sequence passes it on to its children.
    virtual void OnKilled(bool withCallbacks) { (void)withCallbacks; }

    // The linear progress 0..1 of a position in a loop, played backwards on the odd loops of a yoyo.
    float LoopProgress(float position, int64_t loop) const;
    void SetDurationInternal(float seconds) { duration_ = seconds < 0 ? 0 : seconds; }
    int64_t CurrentLoop() const { return loop_; }
    // Runs a callback safely: it may replace itself or kill the tween; an exception is logged and
    // stops there. Returns false when the tween is no longer active afterwards.
    bool Fire(Callback& callback);

private:
    friend class TweenManager;
    friend class Sequence;

    void DoStartup(bool fireOnStart);
    void Finish();
    void RenderFinal();
    void NotifyEnd(bool completed);
    void SetCompleted(bool value);
    bool LinkDead();

    std::shared_ptr<TweenControl> control_;
    TweenManager* manager_ = nullptr;
    Sequence* parent_ = nullptr;

    Ease ease_ = Ease::OutQuad;
    float delay_ = 0;
    float duration_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;
    bool realTime_ = false;
    const void* target_ = nullptr;
    std::function<bool()> link_;

    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
    std::vector<std::pair<int, EndListener>> endListeners_;
    int nextListenerToken_ = 1;

    bool paused_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    float delayElapsed_ = 0;
    float position_ = 0;
    int64_t loop_ = 0;
};

}  // namespace engine
