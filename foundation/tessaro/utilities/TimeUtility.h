#pragma once

#include <cstdint>
#include <string>

namespace tessaro {

// Times as Unix milliseconds (UTC) from the device clock.
class TimeUtility {
public:
    static int64_t Now();
    // 00:00 UTC of the day `next` days after today's UTC date (0: today's midnight).
    static int64_t GetBeginNextDay(int next);
    static int64_t GetBeginDayFromUnixTime(int64_t unixTime);
    static bool BeforeNow(int64_t time) { return time < Now(); }
    static bool AfterNow(int64_t time) { return Now() < time; }
    // "MM:SS" of the time left until `endTimeMillis` (minutes not limited to 59); "00:00" when past.
    static std::string GetTimeRemainingFormatted(int64_t endTimeMillis);
};

}  // namespace tessaro
