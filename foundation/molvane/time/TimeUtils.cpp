/*
 * Tells the current time from one of two clocks chosen by a shared static state: the device clock,
 * or a Unix time handed over earlier plus the real-time seconds elapsed since. UseCustomTimeNow
 * stores the start time and the real-time reading together, and GetCurrentTime adds the
 * difference; the date, span, millisecond and second getters go through it. The other functions
 * turn seconds into display text and back.
 */
#include "foundation/molvane/time/TimeUtils.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Time.h"

namespace molvane {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

// At least two digits, the sign in front ("-05").
std::string TwoDigits(long long value) {
    // The padding is done without the sign, so -5 becomes "05" first and "-05" after.
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// A float rounded half away from zero, at least two digits.
std::string TwoDigits(float value) {
    return TwoDigits(static_cast<long long>(std::round(value)));
}

// A decimal number with nothing else around it but blanks; nothing otherwise.
bool ParseNumber(std::string_view text, double& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus, so it is taken off here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach the end of the text: "12a" is refused although from_chars reads 12
    // from it.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

TimeUtils::State& TimeUtils::state() {
    // Built on first use, so a caller that runs during static initialisation still finds it ready.
    static State s;
    return s;
}

float TimeUtils::Realtime() {
    const State& s = state();
    return s.realtime ? s.realtime() : engine::Time::realtimeSinceStartup();
}

void TimeUtils::SetRealtimeSource(RealtimeSource source) {
    state().realtime = std::move(source);
}

void TimeUtils::UseCustomTimeNow(int64_t nowSeconds, int64_t offsetSeconds) {
    engine::Log::Info("Custom Time: nowSeconds = " + std::to_string(nowSeconds) +
                      ", offsetSeconds = " + std::to_string(offsetSeconds));
    State& s = state();
    s.useCustomTime = true;
    s.customNowTimeUtc = FromEpochTime(nowSeconds);
    // An offset of 7200 puts the local time two hours ahead of the universal one.
    s.customNowTime = s.customNowTimeUtc.AddSeconds(static_cast<double>(offsetSeconds));
    // GetCurrentTime subtracts this reading from a later Realtime(), so both must come from the
    // same source; after a change of source, set the time again.
    s.realTimeCustomSet = Realtime();
}

void TimeUtils::UseDeviceTimeNow() {
    state().useCustomTime = false;
}

DateTime TimeUtils::GetCurrentTime(bool utc) {
    const State& s = state();
    if (!s.useCustomTime) return utc ? engine::DeviceClock::UtcNow() : engine::DeviceClock::Now();
    // Set at real time 10 and asked at 25, the clock returns the stored time plus 15 seconds.
    float elapsed = Realtime() - s.realTimeCustomSet;
    return (utc ? s.customNowTimeUtc : s.customNowTime).AddSeconds(elapsed);
}

DateTime TimeUtils::GetCurrentDate() {
    return GetCurrentTime(true).Date();
}

TimeSpan TimeUtils::GetCurrentTimeSpan(bool utc) {
    return GetCurrentTime(utc) - DateTime(1, 1, 1);
}

// Counts from 0001-01-01 in universal time, not from the Unix epoch that ToEpochTime uses.
double TimeUtils::GetCurrentTimeMillisecond() {
    return GetCurrentTimeSpan(true).TotalMilliseconds();
}

double TimeUtils::GetCurrentTimeSecond() {
    return GetCurrentTimeSpan(true).TotalSeconds();
}

DateTime TimeUtils::FromEpochTime(int64_t sec) {
    return DateTime::FromUnixSeconds(sec, DateTimeKind::Utc);
}

int64_t TimeUtils::ToEpochTime(DateTime time) {
    return time.ToUnixSeconds();
}

std::string TimeUtils::SecondsToTimeString(double Totalseconds) {
    TimeSpan span = TimeSpan::FromSeconds(Totalseconds);
    // 93600 seconds are 26 hours and give "1d 2h"; minutes and seconds are dropped from here on.
    if (span.TotalHours() >= 24)
        return std::to_string(span.Days()) + "d " + std::to_string(span.Hours()) + "h";
    // The casts select the integer overload: an int argument would match long long and float
    // equally well and not compile.
    return TwoDigits(static_cast<long long>(span.Hours())) + ":" +
           TwoDigits(static_cast<long long>(span.Minutes())) + ":" +
           TwoDigits(static_cast<long long>(span.Seconds()));
}

std::string TimeUtils::FloatToTimeString(float t, bool displayHours, bool displayMinutes, bool displaySeconds,
                                         bool displayMilliseconds) {
    float h = std::floor(t / 3600.0f);
    float m = std::floor(t / 60.0f);
    float s = std::fmod(t, 60.0f);
    float ms = std::floor(std::fmod(t * 1000.0f, 1000.0f));
    if (displayHours && displayMinutes && displaySeconds && displayMilliseconds)
        return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s) + "." + TwoDigits(ms);
    if (displayHours && displayMinutes && displaySeconds && !displayMilliseconds)
        return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
    if (!displayHours && displayMinutes && displaySeconds && displayMilliseconds)
        return TwoDigits(m) + ":" + TwoDigits(s) + "." + TwoDigits(ms);
    if (!displayHours && displayMinutes && displaySeconds && !displayMilliseconds)
        return TwoDigits(m) + ":" + TwoDigits(s);
    if (!displayHours && !displayMinutes && displaySeconds && displayMilliseconds)
        return TwoDigits(s) + "." + TwoDigits(ms);
    if (!displayHours && !displayMinutes && displaySeconds && !displayMilliseconds) return TwoDigits(s);
    // Combinations without seconds, or with hours but no minutes, have no format and give an empty
    // text.
    return std::string();
}

float TimeUtils::TimeStringToFloat(std::string_view timeInStringNotation) {
    // "01:02:03:500" has the 12 characters and gives 3600 + 120 + 3 + 0.5 = 3723.5.
    if (timeInStringNotation.size() != 12)
        throw std::invalid_argument(
            "The time in the TimeStringToFloat method must be specified using a hh:mm:ss:SSS syntax");
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t colon = timeInStringNotation.find(':', start);
        parts.push_back(
            timeInStringNotation.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    double values[4] = {0, 0, 0, 0};
    // A part that is not a number counts as 0, and parts beyond the fourth are ignored.
    for (size_t i = 0; i < 4 && i < parts.size(); ++i) {
        double v = 0;
        if (ParseNumber(parts[i], v)) values[i] = v;
    }
    return static_cast<float>(values[0] * 3600 + values[1] * 60 + values[2] + values[3] / 1000);
}

}  // namespace molvane
