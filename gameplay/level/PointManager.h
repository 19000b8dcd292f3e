#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "foundation/molvane/singleton/Singleton.h"

// The level's star points: matches, bonus shelves and some boosters add them, the level start
// resets them, and a won level pays them out as stars.
class PointManager : public molvane::Singleton<PointManager> {
public:
    static inline engine::Event<int32_t> OnPointChanged;
    static inline engine::Event<int32_t> OnPointAdded;

    void AddPoint(int32_t value) {
        _currentPoint += value;
        OnPointAdded.Invoke(value);
    }
    void ResetPoint() {
        _currentPoint = 0;
        OnPointChanged.Invoke(0);
    }
    int32_t GetCurrentPoint() const { return _currentPoint; }

private:
    int32_t _currentPoint = 0;
};
