#pragma once

#include <functional>

// The notices that special shelves open: the ad shelf's coin gift and the locked shelf's unlock for
// a video. Each runs its step only when the player confirms the notice.
class ShelfOfferNotices {
public:
    // Connects the shelves' offers to these notices.
    static void Install();

    // The ad shelf matched with its gift still on offer: the notice, then the ad-break popup, and
    // `accepted` ends the offer.
    static void OfferAdBreak(std::function<void()> accepted);
    // A press on a locked shelf with turns left: the notice, then a rewarded video; `unlock` runs
    // once the ad service reports the video closed.
    static void OfferLockedUnlock(std::function<void()> unlock);
};
