/*
 * Owns the top-level tweens and advances them once per Update. New tweens wait in pending_ and
 * join active_ when the next Update begins, so tweens made by callbacks never change the list
 * being walked. A kill only marks a tween and Release only empties its slot; Sweep removes both
 * after the loop. Code that walks the lists therefore has to expect null slots and killed tweens.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"

namespace engine {

TweenManager::~TweenManager() {
    // Dropped without callbacks: nothing the tweens point at can be trusted at this point.
    pending_.clear();
    active_.clear();
}

TweenManager& TweenManager::Main() {
    static TweenManager manager;
    return manager;
}

// The handle is made before the move, which leaves the local pointer empty. A null tween gives an
// empty handle.
TweenHandle TweenManager::Add(std::unique_ptr<Tween> tween) {
    if (!tween) return {};
    tween->manager_ = this;
    TweenHandle handle(tween->Control());
    pending_.push_back(std::move(tween));
    return handle;
}

// Hands ownership to the caller, or returns null when the tween is in neither list. The slot is
// emptied and not erased, since erasing would shift active_ under a running Update. The search
// goes from the newest tween back.
std::unique_ptr<Tween> TweenManager::Release(Tween* tween) {
    for (auto* list : {&pending_, &active_}) {
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            if (it->get() == tween) return std::move(*it);  // the empty slot goes at the next sweep
        }
    }
    return nullptr;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    // A nested call would sweep and so destroy tweens and shift indices that the outer loop is
    // still using.
    if (updating_) {
        Log::Error("[Tween] TweenManager.Update called from inside an update; ignored");
        return;
    }
    updating_ = true;
    for (auto& t : pending_) {
        // Slots emptied by Release while pending are dropped here.
        if (t) active_.push_back(std::move(t));
    }
    pending_.clear();
    // Tweens made by callbacks during this loop go to pending_, so the range stays fixed.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = active_[i].get();
        // Skips slots emptied by Release and tweens killed by an earlier tween's callback in this
        // same loop.
        if (!t || !t->IsActive()) continue;
        try {
            t->Advance(t->IsRealTime() ? unscaledDelta : scaledDelta);
        } catch (const std::exception& e) {
            // A getter or setter that throws ends its tween; the frame goes on.
            Log::Error(std::string("[Tween] A tween failed and was killed: ") + e.what());
            t->KillSilently();
        } catch (...) {
            Log::Error("[Tween] A tween failed and was killed");
            t->KillSilently();
        }
    }
    updating_ = false;
    // Has to wait until the loop is over, because it destroys tweens whose callbacks may have been
    // running in it.
    Sweep();
}

void TweenManager::Sweep() {
    auto dead = [](const std::unique_ptr<Tween>& t) { return !t || !t->IsActive(); };
    std::erase_if(active_, dead);
    // A tween can be killed before its first Update, so pending_ needs the sweep too.
    std::erase_if(pending_, dead);
}

// Visits what the two lists hold directly: a sequence counts as one tween and its children are not
// visited. The function passed in must not add tweens, as that could reallocate the list being
// walked; the kill methods therefore collect first and act afterwards.
template <class F>
void TweenManager::ForEachActive(F&& f) const {
    for (const auto* list : {&active_, &pending_}) {
        for (const auto& t : *list) {
            if (t && t->IsActive()) f(t.get());
        }
    }
}

int TweenManager::Kill(const void* target, bool complete) {
    // A null target names nothing: it must not sweep away every tween that has no target.
    if (!target) return 0;
    // Collect first: a completion callback may make or kill tweens.
    std::vector<Tween*> victims;
    ForEachActive([&](Tween* t) {
        if (t->target() == target) victims.push_back(t);
    });
    // Killed tweens stay in memory until a sweep, so a victim already killed by an earlier one's
    // callback can take a second Kill, which does nothing. It still counts in the result.
    for (Tween* t : victims) t->Kill(complete);
    return static_cast<int>(victims.size());
}

// Also reaches tweens without a target, which Kill(target) cannot name. Tweens made by callbacks
// during these kills are not in the collected list and live on.
int TweenManager::KillAll(bool complete) {
    std::vector<Tween*> victims;
    ForEachActive([&](Tween* t) { victims.push_back(t); });
    for (Tween* t : victims) t->Kill(complete);
    return static_cast<int>(victims.size());
}

// Runs no OnComplete or OnKill, but end listeners are still told.
void TweenManager::Clear() {
    std::vector<Tween*> victims;
    ForEachActive([&](Tween* t) { victims.push_back(t); });
    for (Tween* t : victims) t->KillSilently();
    // The memory goes at the next sweep: a callback that called Clear may still be running.
}

// Tweens still waiting in pending_ count too, so the answer is true right after one is added.
bool TweenManager::IsTweening(const void* target) const {
    if (!target) return false;
    bool found = false;
    ForEachActive([&](Tween* t) { found = found || t->target() == target; });
    return found;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    ForEachActive([&](Tween*) { ++n; });
    return n;
}

TweenHandle TweenManager::ToRotation(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                     Vector3 endEuler, float duration, RotateMode mode) {
    auto t =
        std::make_unique<RotationTweener>(std::move(getter), std::move(setter), endEuler, duration, mode);
    // Set before the handle is returned, so a SetEase chained by the caller replaces the default.
    t->SetEase(defaultEase_);
    return Add(std::move(t));
}

TweenHandle TweenManager::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // The start value is captured by copy and handed over as a getter, so it stays the same
    // however late the tween starts.
    auto t = std::make_unique<Tweener<float>>([from] { return from; }, std::move(onValue), to, duration);
    t->SetEase(defaultEase_);
    return Add(std::move(t));
}

TweenHandle TweenManager::Counter(int from, int to, float duration, std::function<void(int)> onValue) {
    auto t = std::make_unique<Tweener<int>>([from] { return from; }, std::move(onValue), to, duration);
    t->SetEase(defaultEase_);
    return Add(std::move(t));
}

// defaultEase_ is not applied to punches and shakes; they keep the ease that VibrationTweener
// gives them.
TweenHandle TweenManager::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                Vector3 punch, float duration, int vibrato, float elasticity) {
    return Add(
        VibrationTweener::Punch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity));
}

TweenHandle TweenManager::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                                ShakeRandomness mode) {
    return Add(VibrationTweener::Shake(std::move(getter), std::move(setter), duration, strength, vibrato,
                                       randomness, fadeOut, mode));
}

SequenceHandle TweenManager::Sequence() {
    // The engine:: prefix is needed because inside this class the plain name means this method.
    auto s = std::make_unique<engine::Sequence>();
    // Built here because Add returns a plain TweenHandle, which lacks the timeline calls. The
    // sequence cannot start before the next Update, which leaves the caller time to fill it.
    SequenceHandle handle(s->Control());
    Add(std::move(s));
    return handle;
}

}  // namespace engine
