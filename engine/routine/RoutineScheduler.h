#pragma once

#include <memory>
#include <vector>

#include "engine/routine/RoutineHandle.h"

namespace engine {

class Component;
template <class T>
class Task;
struct RoutineEntry;

// Steps every started routine once per frame, after Update. A routine belongs to its host component:
// it ends when stopped, or when the host's object is deactivated or destroyed.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The scheduler of the running scene (a process-wide one when no scene was made).
    static RoutineScheduler& Current();

    // Starts `task` on `host` (none: hostless) and runs it at once up to its first wait.
    RoutineHandle Start(Task<void> task, Component* host);
    // Starts a chain whose frame stays owned by the Task object (used by WhenAll).
    RoutineHandle StartBorrowed(Task<void>& task, Component* host);

    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* host);
    // Steps every chain whose wait is over.
    void Tick();
    // Ends every chain (scene teardown).
    void Clear();

    int RunningCount() const;

    // The chain being resumed right now (none outside a routine).
    RoutineEntry* CurrentEntry() const { return current_; }

private:
    RoutineHandle StartEntry(std::shared_ptr<RoutineEntry> entry);
    void Resume(const std::shared_ptr<RoutineEntry>& entry);
    void Finish(RoutineEntry& entry);
    void Kill(RoutineEntry& entry);

    std::vector<std::shared_ptr<RoutineEntry>> entries_;
    RoutineEntry* current_ = nullptr;
    uint64_t nextId_ = 1;
};

}  // namespace engine
