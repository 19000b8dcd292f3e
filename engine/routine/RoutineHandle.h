#pragma once

#include <memory>

namespace engine {

struct RoutineEntry;

// Names a started routine; stays safe to hold (and to stop) after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> entry) : entry_(std::move(entry)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::weak_ptr<RoutineEntry>& Entry() const { return entry_; }

private:
    std::weak_ptr<RoutineEntry> entry_;
};

}  // namespace engine
