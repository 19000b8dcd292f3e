/*
 * Supplies the device's wall-clock time and zone offset through one replaceable clock, kept in a
 * function-local static. The DeviceClock functions forward to that clock and stamp the result with
 * a kind, converting only when the input does not already have the wanted kind. The system clock
 * leaves zone rules to the C library, while the started clock adds the frame loop's unscaled time
 * to a fixed start and takes its zone from an inner clock.
 */
#include "engine/time/DeviceClock.h"

#include "engine/time/Time.h"

#include <time.h>

namespace engine {

namespace {

std::shared_ptr<IDeviceClock>& CurrentClock() {
    // Built on first use, so a call made during static initialisation still finds a clock.
    static std::shared_ptr<IDeviceClock> clock = std::make_shared<SystemDeviceClock>();
    return clock;
}

// Seconds of a date-time's wall-clock reading since 1970, cut toward minus infinity, and the rest.
void SplitSeconds(DateTime time, int64_t& seconds, int64_t& restTicks) {
    int64_t ticks = time.Ticks() - DateTime::UnixEpochTicks;
    seconds = ticks / TimeSpan::TicksPerSecond;
    restTicks = ticks % TimeSpan::TicksPerSecond;
    // Division cuts toward zero, so half a second before 1970 first gives seconds 0 and rest
    // -5,000,000; this turns it into -1 and 5,000,000.
    if (restTicks < 0) {
        restTicks += TimeSpan::TicksPerSecond;
        seconds -= 1;
    }
}

}  // namespace

DateTime SystemDeviceClock::UtcNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

int64_t SystemDeviceClock::UtcOffsetSeconds(DateTime utc) {
    int64_t seconds, rest;
    SplitSeconds(utc, seconds, rest);
    time_t t = static_cast<time_t>(seconds);
    tzset();  // follow a change of the zone during the run
    struct tm local {};
    if (localtime_r(&t, &local) == nullptr) return 0;
    // Our own wall-clock reading of the broken-down local time, minus the universal time.
    struct tm copy = local;
    // timegm reads the local fields as if they were universal, so 14:00 local for 12:00 UTC yields
    // an offset of 7200.
    time_t asUtc = timegm(&copy);
    return static_cast<int64_t>(asUtc) - static_cast<int64_t>(t);
}

DateTime SystemDeviceClock::LocalToUtc(DateTime local) {
    int64_t seconds, rest;
    SplitSeconds(local, seconds, rest);
    // Read the wall-clock reading as broken-down time, then let the C library place it in the zone.
    time_t wall = static_cast<time_t>(seconds);
    struct tm parts {};
    if (gmtime_r(&wall, &parts) == nullptr) return local.SpecifyKind(DateTimeKind::Utc);
    // A negative value makes mktime decide whether daylight saving applies; the 0 left by gmtime_r
    // would claim standard time.
    parts.tm_isdst = -1;
    time_t utc = mktime(&parts);
    // mktime knows whole seconds only, so the split-off rest is added back here.
    return DateTime(DateTime::UnixEpochTicks + static_cast<int64_t>(utc) * TimeSpan::TicksPerSecond + rest,
                    DateTimeKind::Utc);
}

StartedDeviceClock::StartedDeviceClock(DateTime localStart, std::shared_ptr<IDeviceClock> zone)
    : zone_(zone ? std::move(zone) : std::make_shared<SystemDeviceClock>()),
      utcStart_(zone_->LocalToUtc(localStart)) {}

DateTime StartedDeviceClock::UtcNow() {
    const double seconds = Time::unscaledTimeAsDouble();
    const int64_t ticks = seconds > 0 ? static_cast<int64_t>(seconds * 1e7) : 0;
    return utcStart_.AddTicks(ticks).SpecifyKind(DateTimeKind::Utc);
}

DateTime DeviceClock::UtcNow() {
    return Current().UtcNow().SpecifyKind(DateTimeKind::Utc);
}

DateTime DeviceClock::Now() {
    return ToLocalTime(UtcNow());
}

DateTime DeviceClock::ToLocalTime(DateTime time) {
    if (time.Kind() == DateTimeKind::Local) return time;
    int64_t offset = Current().UtcOffsetSeconds(time);
    return time.AddTicks(offset * TimeSpan::TicksPerSecond).SpecifyKind(DateTimeKind::Local);
}

DateTime DeviceClock::ToUniversalTime(DateTime time) {
    if (time.Kind() == DateTimeKind::Utc) return time;
    return Current().LocalToUtc(time).SpecifyKind(DateTimeKind::Utc);
}

int64_t DeviceClock::UtcOffsetSeconds() {
    return Current().UtcOffsetSeconds(UtcNow());
}

void DeviceClock::Set(std::shared_ptr<IDeviceClock> clock) {
    CurrentClock() = clock ? std::move(clock) : std::make_shared<SystemDeviceClock>();
}

void DeviceClock::StartAt(DateTime localStart) {
    Set(std::make_shared<StartedDeviceClock>(localStart, std::make_shared<SystemDeviceClock>()));
}

IDeviceClock& DeviceClock::Current() {
    // The reference is good only while this clock stays installed, as Set may destroy the old one.
    return *CurrentClock();
}

}  // namespace engine
