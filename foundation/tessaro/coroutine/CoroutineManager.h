#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "foundation/tessaro/singleton/Singleton.h"

namespace tessaro {

// The scene object that hosts routines started from plain code.
class CoroutineRunner : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }
};

// Starts and stops frame-driven routines from plain code, by number. Numbers come from a counter, so
// two routines never share one, and a routine's entry is dropped once it has ended or was stopped.
class CoroutineManager : public Singleton<CoroutineManager> {
public:
    CoroutineManager();

    // Starts the routine on the runner and returns its number (0 when it could not start).
    int Start(engine::Routine routine);
    // Stops the routine of that number; unknown numbers are ignored.
    void Stop(int id);
    // Routines that are still running.
    int RunningCount();

private:
    void Prune();
    CoroutineRunner* Runner();

    std::map<int, engine::RoutineHandle> _coroutines;
    engine::Ref<CoroutineRunner> _runner;
    int nextId_ = 1;
};

}  // namespace tessaro
