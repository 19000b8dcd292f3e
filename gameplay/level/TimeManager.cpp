/*
 * Runs the countdown as one coroutine, stopped before another starts so that two never count the
 * same time down.
 */
#include "gameplay/level/TimeManager.h"

#include "gameplay/level/LevelManager.h"

void TimeManager::InitTimer() {
    StopTimer();
    _isPaused = false;
    _currentTime = 0;
    LevelManager* level = LevelManager::I();
    StartTimer(level ? level->CurLevelData().time : 0.0f);
}

void TimeManager::StartTimer(float time) {
    StopTimer();
    _currentTime = time;
    _coroutine = StartCoroutine(CountDown(this));
}

void TimeManager::StopTimer() {
    if (_coroutine.IsRunning()) StopCoroutine(_coroutine);
}

void TimeManager::AddTime(float value) {
    _currentTime += value;
    OnTimeAdded.Invoke(value);
}

engine::Routine TimeManager::CountDown(TimeManager* self) {
    OnTimeChanged.Invoke(self->_currentTime);
    // The time is read afresh each pass, so AddTime prolongs a running count. From 2 it reports 2,
    // 1, 0, then the end.
    while (self->_currentTime > 0) {
        co_await engine::Wait(1.0f);
        if (!self->_isPaused) {
            self->_currentTime -= 1;
            OnTimeChanged.Invoke(self->_currentTime);
        }
    }
    OnTimeEnded.Invoke();
}
