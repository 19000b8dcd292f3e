/*
 * Forwards the timeline calls of a handle to the Sequence behind it while that sequence is active.
 * The chaining calls go through Live, which logs and gives null for an ended sequence, and they
 * return the handle in either case, so a chain runs on to its end. The bool with which Sequence
 * reports a refusal is dropped here.
 */
#include "engine/tween/SequenceHandle.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

// An empty handle, which never had a sequence, gets the same message as an ended one.
Sequence* SequenceHandle::Live(const char* operation) const {
    Sequence* s = sequence();
    if (!s) Log::Error(std::string("[Tween] Sequence.") + operation + " refused: the sequence has ended");
    return s;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    // get() is null for an empty or ended tween handle, and that null is passed on to the
    // sequence.
    if (Sequence* s = Live("Append")) s->Append(tween.get());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (Sequence* s = Live("Join")) s->Join(tween.get());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atPosition, const TweenHandle& tween) {
    if (Sequence* s = Live("Insert")) s->Insert(atPosition, tween.get());
    return *this;
}

SequenceHandle& SequenceHandle::Prepend(const TweenHandle& tween) {
    if (Sequence* s = Live("Prepend")) s->Prepend(tween.get());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (Sequence* s = Live("AppendInterval")) s->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (Sequence* s = Live("PrependInterval")) s->PrependInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(Tween::Callback callback) {
    if (Sequence* s = Live("AppendCallback")) s->AppendCallback(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atPosition, Tween::Callback callback) {
    if (Sequence* s = Live("InsertCallback")) s->InsertCallback(atPosition, std::move(callback));
    return *this;
}

// Asks sequence() and not Live, so reading the length of an ended sequence logs nothing.
float SequenceHandle::Duration() const {
    Sequence* s = sequence();
    return s ? s->duration() : 0.0f;
}

}  // namespace engine
