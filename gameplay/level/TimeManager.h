#pragma once

#include "engine/core/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/singleton/SingletonMono.h"

// The level's countdown, in game time: it starts from the level's time, loses one second per second
// unless paused, tells its listeners every counted second and every added second, and announces the
// end once when the time is used up. Game time stands still at time scale 0, and so does the
// countdown. One pause flag is shared by whoever pauses it (tutorials, Freeze).
class TimeManager : public molvane::SingletonMono<TimeManager> {
public:
    static inline engine::Event<> OnTimeEnded;
    static inline engine::Event<float> OnTimeChanged;
    static inline engine::Event<float> OnTimeAdded;

    // Stops a running countdown, clears the pause flag and the time, then starts from the current
    // level's time.
    void InitTimer();
    // Starts the countdown from `time` seconds; a countdown that runs is stopped first.
    void StartTimer(float time);
    void StopTimer();
    void PauseTimer(bool isPaused) { _isPaused = isPaused; }
    bool IsPaused() const { return _isPaused; }
    // Adds seconds to the remaining time; raises OnTimeAdded only.
    void AddTime(float value);
    float GetCurrentTime() const { return _currentTime; }
    bool IsRunning() const { return _coroutine.IsRunning(); }

    bool WantsUpdate() const override { return false; }

private:
    static engine::Routine CountDown(TimeManager* self);

    engine::RoutineHandle _coroutine;
    bool _isPaused = false;
    float _currentTime = 0;
};
