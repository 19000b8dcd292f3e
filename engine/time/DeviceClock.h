#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/time/DateTime.h"

namespace engine {

// A source of the device's wall clock: the universal time now and the device's time zone.
class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;
    // The current universal time (kind Utc).
    virtual DateTime UtcNow() = 0;
    // Seconds east of UTC of the device's time zone at the universal time `utc`.
    virtual int64_t UtcOffsetSeconds(DateTime utc) = 0;
    // The universal time of a local wall-clock time.
    virtual DateTime LocalToUtc(DateTime local) = 0;
};

// The operating system's clock and time zone (TZ, or the system's zone).
class SystemDeviceClock : public IDeviceClock {
public:
    DateTime UtcNow() override;
    int64_t UtcOffsetSeconds(DateTime utc) override;
    DateTime LocalToUtc(DateTime local) override;
};

// A clock for tests: it stands still until it is set or advanced; the zone is a fixed offset.
class FakeDeviceClock : public IDeviceClock {
public:
    explicit FakeDeviceClock(DateTime utcNow = DateTime(2024, 1, 1, DateTimeKind::Utc),
                             int64_t offsetSeconds = 0)
        : utcNow_(utcNow.SpecifyKind(DateTimeKind::Utc)), offsetSeconds_(offsetSeconds) {}

    void SetUtcNow(DateTime utc) { utcNow_ = utc.SpecifyKind(DateTimeKind::Utc); }
    // Sets the clock so that the local time now reads `local`.
    void SetLocalNow(DateTime local) { SetUtcNow(LocalToUtc(local)); }
    void SetOffsetSeconds(int64_t seconds) { offsetSeconds_ = seconds; }
    void Advance(TimeSpan span) { utcNow_ = utcNow_ + span; }

    DateTime UtcNow() override { return utcNow_; }
    int64_t UtcOffsetSeconds(DateTime) override { return offsetSeconds_; }
    DateTime LocalToUtc(DateTime local) override {
        return local.AddTicks(-offsetSeconds_ * TimeSpan::TicksPerSecond).SpecifyKind(DateTimeKind::Utc);
    }

private:
    DateTime utcNow_;
    int64_t offsetSeconds_;
};

// A clock that starts at a chosen local time when the run starts and runs on with the frame loop's
// real time, so a headless run of N seconds moves it on by N seconds; the zone is the inner clock's.
class StartedDeviceClock : public IDeviceClock {
public:
    StartedDeviceClock(DateTime localStart, std::shared_ptr<IDeviceClock> zone);

    DateTime UtcNow() override;
    int64_t UtcOffsetSeconds(DateTime utc) override { return zone_->UtcOffsetSeconds(utc); }
    DateTime LocalToUtc(DateTime local) override { return zone_->LocalToUtc(local); }

private:
    std::shared_ptr<IDeviceClock> zone_;
    DateTime utcStart_;
};

// The device clock the game reads: DateTime.UtcNow and DateTime.Now of the device. The system clock
// unless a test sets another one, or the game starts it at a chosen local time (--clock).
class DeviceClock {
public:
    // The current universal time (kind Utc).
    static DateTime UtcNow();
    // The current local time (kind Local).
    static DateTime Now();
    // A universal time in the device's zone (kind Local). A local time stays as it is; an
    // unspecified one is taken as universal.
    static DateTime ToLocalTime(DateTime time);
    // A local time as universal time (kind Utc). A universal time stays as it is; an unspecified one
    // is taken as local.
    static DateTime ToUniversalTime(DateTime time);
    // Seconds east of UTC of the device's zone now.
    static int64_t UtcOffsetSeconds();

    // Replaces the clock; nullptr goes back to the system clock.
    static void Set(std::shared_ptr<IDeviceClock> clock);
    // Back to the system clock.
    static void Reset() { Set(nullptr); }
    // The device clock starts now at the local time `localStart` and runs on from there.
    static void StartAt(DateTime localStart);
    static IDeviceClock& Current();
};

}  // namespace engine
