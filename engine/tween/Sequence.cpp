/*
 * Plays child tweens and callbacks on one shared timeline. The building calls take a tween from
 * its manager, give it a start time and extend the duration; CanChange refuses them once the
 * sequence is killed, started or nested. During play, Render turns the position into an eased
 * local time, Drive cuts the step at the borders between entries, and Pass moves the children and
 * fires callbacks for each piece. A callback may kill the sequence, so the playing code checks
 * IsActive between steps and stops early.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Lies below every start time, so a callback placed at 0 still counts as crossed by the first
// forward step.
constexpr float kBeforeStart = -std::numeric_limits<float>::infinity();
}

Sequence::Sequence() : shownLocal_(kBeforeStart) {
    SetEase(Ease::Linear);
}

Sequence::~Sequence() = default;

size_t Sequence::ChildCount() const {
    return entries_.size();
}

bool Sequence::CanChange(const char* operation) const {
    if (!IsActive()) {
        Log::Error(std::string("[Tween] Sequence.") + operation + " refused: the sequence has been killed");
        return false;
    }
    if (IsStarted()) {
        Log::Error(std::string("[Tween] Sequence.") + operation +
                   " refused: the sequence has already started");
        return false;
    }
    if (IsNested()) {
        Log::Error(std::string("[Tween] Sequence.") + operation +
                   " refused: the sequence is nested in another");
        return false;
    }
    return true;
}

bool Sequence::Take(Tween* tween, const char* operation, std::unique_ptr<Tween>& out) {
    if (!CanChange(operation)) return false;
    const char* reason = nullptr;
    if (!tween || !tween->IsActive()) {
        reason = "the tween is not active";
    } else if (tween == this) {
        reason = "a sequence cannot hold itself";
    } else if (tween->IsNested()) {
        reason = "the tween is already in a sequence";
    } else if (tween->IsStarted()) {
        reason = "the tween has already started";
    } else if (!tween->manager() || tween->manager() != manager()) {
        reason = "the tween belongs to another manager";
    }
    if (!reason) {
        // Release comes after the other checks, so a tween refused by them stays with its manager.
        // From here on, out owns it.
        out = tween->manager()->Release(tween);
        if (!out) reason = "the tween is not held by its manager";
    }
    if (reason) {
        Log::Error(std::string("[Tween] Sequence.") + operation + " refused: " + reason);
        return false;
    }
    Tween* t = out.get();
    t->parent_ = this;
    // This must be settled before Add reads FullDuration, because the span has to be finite to
    // place anything after it.
    if (t->loops_ < 0) {
        Log::Warning("[Tween] An endless tween in a sequence plays once");
        t->loops_ = 1;
    }
    return true;
}

// Keeps entries_ sorted by start. upper_bound puts an equal start behind those already there, so
// they run in the order they were added; first puts the entry ahead of them all.
void Sequence::Place(float start, Entry entry, bool first) {
    entry.start = start;
    auto at = first ? entries_.begin()
                    : std::upper_bound(entries_.begin(), entries_.end(), start,
                                       [](float s, const Entry& e) { return s < e.start; });
    float end = start + entry.span;
    entries_.insert(at, std::move(entry));
    if (end > duration()) SetDurationInternal(end);
}

bool Sequence::Add(Tween* tween, const char* operation, Where where, float atPosition) {
    std::unique_ptr<Tween> owned;
    if (!Take(tween, operation, owned)) return false;
    Entry e;
    // The span is read before the tween is moved into the entry, which leaves owned empty.
    e.span = owned->FullDuration();
    e.tween = std::move(owned);
    switch (where) {
        case Where::At:
            lastStart_ = atPosition < 0 ? 0 : atPosition;
            Place(lastStart_, std::move(e), false);
            break;
        case Where::End:
            lastStart_ = duration();
            Place(lastStart_, std::move(e), false);
            break;
        case Where::WithLast:
            // lastStart_ stays as it is, so several joins in a row share one start.
            Place(lastStart_, std::move(e), false);
            break;
        case Where::Front: {
            float span = e.span;
            // Shifting all by the same amount keeps the order: with a new span of 1.5, starts 0
            // and 2 become 1.5 and 3.5.
            for (Entry& other : entries_) other.start += span;
            SetDurationInternal(duration() + span);
            lastStart_ = 0;
            Place(0, std::move(e), true);
            break;
        }
    }
    return true;
}

bool Sequence::Append(Tween* tween) {
    return Add(tween, "Append", Where::End, 0);
}
bool Sequence::Join(Tween* tween) {
    return Add(tween, "Join", Where::WithLast, 0);
}
bool Sequence::Insert(float atPosition, Tween* tween) {
    return Add(tween, "Insert", Where::At, atPosition);
}
bool Sequence::Prepend(Tween* tween) {
    return Add(tween, "Prepend", Where::Front, 0);
}

void Sequence::AppendInterval(float seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values.
    if (!CanChange("AppendInterval") || !(seconds > 0)) return;
    lastStart_ = duration();
    SetDurationInternal(duration() + seconds);
}

void Sequence::PrependInterval(float seconds) {
    if (!CanChange("PrependInterval") || !(seconds > 0)) return;
    for (Entry& e : entries_) e.start += seconds;
    // Moves with the entries, so a later Join still lines up with the same one.
    lastStart_ += seconds;
    SetDurationInternal(duration() + seconds);
}

void Sequence::AppendCallback(Callback callback) {
    InsertCallback(duration(), std::move(callback));
}

void Sequence::InsertCallback(float atPosition, Callback callback) {
    if (!CanChange("InsertCallback")) return;
    if (atPosition < 0) atPosition = 0;
    Entry e;
    // An entry without a tween is treated as a callback, so an empty one is replaced by a function
    // that does nothing.
    e.callback = callback ? std::move(callback) : Callback([] {});
    lastStart_ = atPosition;
    Place(atPosition, std::move(e), false);
}

float Sequence::NextBorder(float from, float to) const {
    // The nearest time strictly between from and to at which something starts, ends or is called.
    const bool forward = to >= from;
    float best = to;
    auto consider = [&](float t) {
        // The strict comparisons leave out from itself, so Drive moves on with every step. For a
        // tween at 1 with span 2 and no delay, going from 0 to 5 stops at 1, 3 and 5.
        if (forward ? (t > from && t < best) : (t < from && t > best)) best = t;
    };
    for (const Entry& e : entries_) {
        consider(e.start);
        if (e.tween) {
            consider(e.start + e.tween->delay());
            consider(e.start + e.span);
        }
    }
    return best;
}

// A NaN is unequal to everything, so without the early return the loop would never end.
void Sequence::Drive(float from, float to, bool fireCallbacks) {
    // One border at a time, so that within one long frame everything still happens in time order.
    if (std::isnan(from) || std::isnan(to)) return;
    while (from != to) {
        float border = NextBorder(from, to);
        Pass(from, border, fireCallbacks);
        if (!IsActive()) return;
        from = border;
    }
}

void Sequence::Pass(float from, float to, bool fireCallbacks) {
    const size_t n = entries_.size();
    if (to >= from) {
        for (size_t i = 0; i < n; ++i) {
            Entry& e = entries_[i];
            if (!e.tween) {
                // The interval leaves out from and includes to, so a callback on a border between
                // two steps fires once, not twice.
                if (fireCallbacks && from < e.start && e.start <= to && !Fire(e.callback)) return;
                continue;
            }
            if (!e.tween->IsActive()) continue;
            float c = to - e.start;
            if (c < 0) continue;
            // Past its end a child is held at its span: with start 2 and span 3, time 6 gives 4,
            // cut to 3. Later steps then find shown unchanged and skip it.
            c = std::min(c, e.span);
            if (c == e.shown) continue;
            e.shown = c;
            e.tween->GotoNested(c, true);
            if (!IsActive()) return;
        }
    } else {
        for (size_t k = n; k-- > 0;) {
            Entry& e = entries_[k];
            if (!e.tween) {
                // The open end is swapped on the way back, so stepping back onto a callback fires
                // it, while leaving its time does not.
                if (fireCallbacks && to <= e.start && e.start < from && !Fire(e.callback)) return;
                continue;
            }
            if (!e.tween->IsActive()) continue;
            float c = to - e.start;
            if (c < 0) {
                // A child that was never reached or already stands at 0 needs no move; others are
                // put back to 0 once.
                if (!(e.shown > 0)) continue;
                c = 0;
            }
            c = std::min(c, e.span);
            if (c == e.shown) continue;
            e.shown = c;
            e.tween->GotoNested(c, false);
            if (!IsActive()) return;
        }
    }
}

void Sequence::Rewind() {
    // Back to the start, latest first, so chained tweens of one value end on the first one's start.
    // Every child then counts as not reached, so the new loop plays (and ends) each of them again.
    for (size_t k = entries_.size(); k-- > 0;) {
        Entry& e = entries_[k];
        if (!e.tween) continue;
        bool reached = e.shown >= 0, moved = e.shown > 0;
        // No time of zero or more equals -1, so Pass hands even a local time of 0 to the child
        // again.
        e.shown = -1;
        if (!reached || !e.tween->IsActive()) continue;
        if (moved) {
            e.tween->GotoNested(0, false);
            if (!IsActive()) return;
        }
        e.tween->SetCompleted(false);
    }
}

void Sequence::OnLoopRestart() {
    Rewind();
    shownLocal_ = kBeforeStart;
    shownLoop_ = CurrentLoop();
}

void Sequence::Render(float position, int64_t loop) {
    const float d = duration();
    // Curves that overshoot are held within the timeline: an eased 1.1 counts as 1.
    float local =
        d > 0 ? mathf::Clamp(EvaluateEase(ease(), LoopProgress(position, loop)), 0.0f, 1.0f) * d : 0.0f;
    // Yoyo skips this block because its way back starts where the way out ended, so nothing is
    // rewound.
    if (loop != shownLoop_ && loopType() != LoopType::Yoyo) {
        if (loop > shownLoop_) {
            // Jumped over a loop end: finish the loop that was shown, then start the new one.
            Drive(shownLocal_, d, true);
            if (!IsActive()) return;
            shownLocal_ = d;
            // At exactly d the children stay finished, and the last Drive below has no distance to
            // cover.
            if (local < d) {
                Rewind();
                if (!IsActive()) return;
                shownLocal_ = kBeforeStart;
            }
        } else {
            // Moved back into an earlier loop (a nested sequence on the way back of its parent).
            Drive(shownLocal_, 0, false);
            if (!IsActive()) return;
            shownLocal_ = kBeforeStart;
            // Plays the earlier loop up to the wanted time with callbacks off, so only the
            // children's state is restored.
            Drive(shownLocal_, local, false);
            shownLoop_ = loop;
            shownLocal_ = local;
            return;
        }
    }
    shownLoop_ = loop;
    float from = shownLocal_;
    // Stored before driving, so it already holds the new time when a callback runs.
    shownLocal_ = local;
    Drive(from, local, true);
}

void Sequence::OnKilled(bool withCallbacks) {
    for (Entry& e : entries_) {
        if (!e.tween) continue;
        // Children die with the sequence, and the choice of call passes on whether their own
        // callbacks may run.
        if (withCallbacks) {
            e.tween->Kill(false);
        } else {
            e.tween->KillSilently();
        }
    }
}

}  // namespace engine
