#pragma once

#include "engine/routine/Task.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// `co_await WaitForTween(handle)`: waits until the tween has ended (completed or killed).
inline detail::WaitAwaiter WaitForTween(TweenHandle tween) {
    return WaitWhile([tween] { return tween.IsActive(); });
}
inline detail::WaitAwaiter WaitForTween(SequenceHandle sequence) {
    return WaitWhile([sequence] { return sequence.IsActive(); });
}

}  // namespace engine
