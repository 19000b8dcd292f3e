#pragma once

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// The handle of a sequence: the common handle calls plus the timeline calls. A sequence handle
// turns into a TweenHandle where one is expected, so sequences nest.
class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
public:
    using BasicTweenHandle<SequenceHandle>::BasicTweenHandle;

    operator TweenHandle() const { return TweenHandle(control_); }  // NOLINT: a sequence is a tween

    SequenceHandle& Append(const TweenHandle& tween);
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Insert(float atPosition, const TweenHandle& tween);
    SequenceHandle& Prepend(const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(Tween::Callback callback);
    SequenceHandle& InsertCallback(float atPosition, Tween::Callback callback);

    // The length of one loop; 0 once the sequence is gone.
    float Duration() const;

private:
    Sequence* sequence() const { return static_cast<Sequence*>(get()); }
    Sequence* Live(const char* operation) const;
};

}  // namespace engine
