/*
 * Does day and countdown arithmetic on whole milliseconds, with the device clock read through
 * Now().
 */
#include "foundation/tessaro/utilities/TimeUtility.h"

#include <cstdio>

#include "engine/time/DeviceClock.h"

namespace tessaro {

namespace {
constexpr int64_t kDay = 86400000;
}

int64_t TimeUtility::Now() {
    return engine::DeviceClock::UtcNow().ToUnixMilliseconds();
}

int64_t TimeUtility::GetBeginDayFromUnixTime(int64_t unixTime) {
    // Integer division drops the time of day: 90000000 / 86400000 is 1, giving 86400000.
    return unixTime / kDay * kDay;
}

int64_t TimeUtility::GetBeginNextDay(int next) {
    int64_t now = Now();
    // Rounds down before 1970 as well: -1 gives day -1, where plain division would give 0.
    int64_t day = now >= 0 ? now / kDay : (now - kDay + 1) / kDay;
    return (day + next) * kDay;
}

std::string TimeUtility::GetTimeRemainingFormatted(int64_t endTimeMillis) {
    int64_t remaining = endTimeMillis - Now();
    if (remaining < 0) return "00:00";
    // Part seconds are dropped: 125999 ms becomes 125 s, shown as "02:05".
    int64_t seconds = remaining / 1000;
    int64_t minutes = seconds / 60, rest = seconds % 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(minutes),
                  static_cast<long long>(rest));
    return buf;
}

}  // namespace tessaro
