#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace molvane {

// The one source of the current date and time for daily resets and countdowns. It reads the device
// clock (engine::DeviceClock) until start-up hands it the world time; from then on it counts on from
// that time with the engine's real-time clock, whatever the device clock does.
class TimeUtils {
public:
    TimeUtils() = default;

    // Switches to the synchronised clock: `nowSeconds` is the Unix time, `offsetSeconds` the player's
    // zone east of UTC.
    static void UseCustomTimeNow(int64_t nowSeconds, int64_t offsetSeconds);
    // Back to the device clock.
    static void UseDeviceTimeNow();
    static bool UseCustomTime() { return state().useCustomTime; }

    // The universal (`utc`) or local current time; the form without argument is universal.
    static engine::DateTime GetCurrentTime(bool utc);
    static engine::DateTime GetCurrentTime() { return GetCurrentTime(true); }
    // The universal current time at 00:00.
    static engine::DateTime GetCurrentDate();
    // The current time as a span from 0001-01-01 00:00; its whole days are the day number.
    static engine::TimeSpan GetCurrentTimeSpan(bool utc = false);
    static double GetCurrentTimeMillisecond();
    static double GetCurrentTimeSecond();

    static engine::DateTime FromEpochTime(int64_t sec);
    static int64_t ToEpochTime(engine::DateTime time);

    // Countdown text: "1d 2h" from 24 hours on, else "01:02:05".
    static std::string SecondsToTimeString(double Totalseconds);
    static std::string FloatToTimeString(float t, bool displayHours = false, bool displayMinutes = true,
                                         bool displaySeconds = true, bool displayMilliseconds = false);
    // Reads "hh:mm:ss:SSS"; throws std::invalid_argument for a text that is not 12 characters long.
    static float TimeStringToFloat(std::string_view timeInStringNotation);

    // The engine's real-time clock since start-up, in seconds; tests inject their own. An empty
    // function goes back to engine::Time.
    using RealtimeSource = std::function<float()>;
    static void SetRealtimeSource(RealtimeSource source);

    static engine::DateTime customNowTimeUtc() { return state().customNowTimeUtc; }
    static engine::DateTime customNowTime() { return state().customNowTime; }
    static float realTimeCustomSet() { return state().realTimeCustomSet; }

private:
    struct State {
        bool useCustomTime = false;
        engine::DateTime customNowTimeUtc;
        engine::DateTime customNowTime;
        float realTimeCustomSet = 0;
        RealtimeSource realtime;
    };
    static State& state();
    static float Realtime();
};

}  // namespace molvane
