#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Task.h"

// One hint effect: played by a routine, undone when the hint is cancelled.
class IHintHandler {
public:
    virtual ~IHintHandler() = default;
    virtual engine::Task<void> InProgress() = 0;
    virtual void OnCancel() = 0;
};

// Decides which hint effects to play when the player has been idle (the in-level HUD).
class IHintDataProvider {
public:
    virtual ~IHintDataProvider() = default;
    // May hold empty entries; they are skipped.
    virtual std::vector<std::shared_ptr<IHintHandler>> GetHandlers() = 0;
};
