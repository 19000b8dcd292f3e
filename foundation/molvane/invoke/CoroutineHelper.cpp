/*
 * Supplies the waiting routines behind the delayed calls. Parameters are taken by value because
 * they must live in the coroutine's frame through the wait, after the caller's own are gone.
 */
#include "foundation/molvane/invoke/CoroutineHelper.h"

namespace molvane {

engine::Routine CoroutineHelper::CRDelayAction(float delay, std::function<void()> action) {
    co_await engine::Wait(delay);
    if (action) action();
}

engine::Routine CoroutineHelper::CRDelayActionRealtime(float delay, std::function<void()> action) {
    co_await engine::WaitRealtime(delay);
    if (action) action();
}

engine::Routine CoroutineHelper::CRDelayFrameAction(int frameCount, std::function<void()> action) {
    // Suspends once per frame counted, so 2 calls the action after the second resume.
    for (int i = 0; i < frameCount; ++i) co_await engine::NextFrame();
    if (action) action();
}

engine::Routine CoroutineHelper::CRDelayUntilAction(std::function<bool()> predicate,
                                                    std::function<void()> action) {
    co_await engine::WaitUntil(std::move(predicate));
    if (action) action();
}

}  // namespace molvane
