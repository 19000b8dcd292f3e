#pragma once

// What the boosters ask of the level's countdown. The countdown implements it; tests put a fake in.
class ILevelCountdown {
public:
    virtual ~ILevelCountdown() = default;
    // Adds seconds to the time left.
    virtual void AddTime(float seconds) = 0;
    // The pause flag: while set, the countdown loses no seconds (shared with the tutorials).
    virtual bool IsPaused() const = 0;
    virtual void SetPaused(bool paused) = 0;
};
