/*
 * Turns calendar dates into a single tick count from 0001-01-01 and back, with a kind tag carried
 * alongside. DateToTicks and GetDate are the two directions, and the calendar getters, month
 * arithmetic and formatting are built on them. Out-of-range tick counts and sums are clamped to
 * the limits, whereas impossible date parts are refused, by nullopt from TryCreate or an exception
 * from the constructor. Parsing reads one fixed layout and leaves the range checks to TryCreate.
 * Intervals are made from doubles through one rounding helper.
 */
#include "engine/time/DateTime.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

// Entry m - 1 is the number of days before month m, and entry m the number up to its end. The
// thirteenth entry is the whole year, which also stops the month search in GetDate.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// Leap days included: 400 * 365 + 97, then 100 * 365 + 24 for a century without its leap century
// year, then 4 * 365 + 1.
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;

int64_t ClampTicks(int64_t ticks) {
    if (ticks < DateTime::MinTicks) return DateTime::MinTicks;
    if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
    return ticks;
}

// value * scale milliseconds, rounded half away from zero, as ticks; clamped, NaN is zero.
TimeSpan Interval(double value, double scaleMs) {
    if (std::isnan(value)) return TimeSpan();
    double ms = value * scaleMs;
    // For example 2.5 gives floor(3.0) = 3 and -2.5 gives ceil(-3.0) = -3.
    ms = ms >= 0 ? std::floor(ms + 0.5) : std::ceil(ms - 0.5);
    // The limit is applied while the value is still a double, because casting a double outside the
    // int64_t range is undefined. Infinities end at the limit as well.
    constexpr double kMaxMs =
        static_cast<double>(std::numeric_limits<int64_t>::max() / TimeSpan::TicksPerMillisecond);
    if (ms > kMaxMs) ms = kMaxMs;
    if (ms < -kMaxMs) ms = -kMaxMs;
    return TimeSpan(static_cast<int64_t>(ms) * TimeSpan::TicksPerMillisecond);
}

// The width is a minimum: 7 at width 2 becomes "07", and longer numbers are not cut.
void AppendNumber(std::string& out, long long value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, value);
    out += buf;
}

// The caller must make sure that pos + count lies within the text. Signs and spaces are refused,
// and after a failure value may hold the digits read so far.
bool ReadDigits(std::string_view text, size_t pos, size_t count, int& value) {
    value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return Interval(days, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return Interval(hours, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return Interval(minutes, 60'000.0);
}
// Fractions survive down to whole milliseconds: 1.25 seconds becomes 1250 ms, while 0.0004 seconds
// rounds to zero.
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return Interval(seconds, 1000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return Interval(milliseconds, 1.0);
}

// Clamping here keeps ticks_ in range for the rest of the class, whatever number is passed in.
DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
    std::optional<DateTime> made = TryCreate(year, month, day, hour, minute, second, millisecond, kind);
    if (!made) throw std::out_of_range("The date-time parts describe an un-representable date-time.");
    *this = *made;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    // The month has to be checked before the day, since the day limit depends on it, and both
    // before DateToTicks, which indexes its table without a check. 2023-02-29 fails because that
    // month has 28 days; a leap second of 60 is refused too.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (millisecond < 0 || millisecond > 999) return std::nullopt;
    int64_t ticks = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
                    minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                    millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(ticks, kind);
}

// So 2024 and 2000 are leap years, and 1900 is not.
bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    // Zero days for an unknown month makes any positive day too large. Otherwise neighbouring
    // entries are subtracted: February of a leap year is 60 - 31 = 29.
    if (month < 1 || month > 12) return 0;
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

// Counts the full years before this one with their leap days, then the days before the month, then
// the day from zero. For 2024-03-01: 2023 * 365 + 505 - 20 + 5 = 738885, plus 60 + 1 - 1 gives day
// 738945. The parts must already be valid.
int64_t DateTime::DateToTicks(int year, int month, int day) {
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    int64_t y = year - 1;
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

// Peels off 400-, 100-, 4- and 1-year blocks, then looks up the month. Day 738945 holds 5 blocks
// of 400 years, leaving 8460; no century; 5 blocks of 4 years, leaving 1155; and 3 years, leaving
// 60. That is year 2000 + 20 + 3 + 1 = 2024, and 60 in the leap table is 1 March.
void DateTime::GetDate(int& year, int& month, int& day) const {
    int n = static_cast<int>(ticks_ / TimeSpan::TicksPerDay);
    int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int y100 = n / kDaysPer100Years;
    // The last day of a 400-year block, index 146096, divides to 4 because the final century is a
    // day longer. It belongs to the fourth century, index 3; without this, 31 December of year 400
    // would fall into year 401.
    if (y100 == 4) y100 = 3;
    n -= y100 * kDaysPer100Years;
    int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / 365;
    // The same correction for day 1460 of a four-year block, which is 31 December of its leap
    // year.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    int m = 1;
    while (n >= days[m]) ++m;
    month = m;
    day = n - days[m - 1] + 1;
}

int DateTime::Year() const {
    int y, m, d;
    GetDate(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    GetDate(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    GetDate(y, m, d);
    return d;
}

// Numbers run from Sunday as 0: day 738945 gives 738946 % 7 = 5, and 2024-03-01 was a Friday.
DayOfWeek DateTime::GetDayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    int y, m, d;
    GetDate(y, m, d);
    const int* days = IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365;
    return days[m - 1] + d;
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Both operands lie far inside int64, so only the sum needs clamping.
    if (ticks > MaxTicks - ticks_) return DateTime(MaxTicks, kind_);
    if (ticks < MinTicks - ticks_) return DateTime(MinTicks, kind_);
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    GetDate(y, m, d);
    // Months are numbered from year 0, so January of year 1 is 12 and December 9999 is 119999, the
    // two bounds below. 64 bits keep a huge argument from overflowing.
    int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    if (total < 12) return DateTime(MinTicks, kind_);
    if (total > 9999LL * 12 + 11) return DateTime(MaxTicks, kind_);
    int ny = static_cast<int>(total / 12);
    int nm = static_cast<int>(total % 12) + 1;
    // The day is cut to the length of the target month: 31 January 2024 plus one month is total
    // 24289, February 2024, day 29. The cut is not remembered, so another month leads to 29 March.
    int nd = d > DaysInMonth(ny, nm) ? DaysInMonth(ny, nm) : d;
    return DateTime(DateToTicks(ny, nm, nd) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

// Integer division cuts toward zero, so both half a second before and half a second after the
// epoch give 0.
int64_t DateTime::ToUnixSeconds() const {
    return (ticks_ - UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

int64_t DateTime::ToUnixMilliseconds() const {
    return (ticks_ - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    // The bounds are in seconds and tested before multiplying, because the product itself could
    // overflow int64_t.
    constexpr int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    constexpr int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    if (seconds > kMax) return DateTime(MaxTicks, kind);
    if (seconds < kMin) return DateTime(MinTicks, kind);
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, kind);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds, DateTimeKind kind) {
    constexpr int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    constexpr int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    if (milliseconds > kMax) return DateTime(MaxTicks, kind);
    if (milliseconds < kMin) return DateTime(MinTicks, kind);
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, kind);
}

// The kind takes the top two bits and the ticks the lower 62. The shift is done unsigned because a
// kind of 2 sets the sign bit, which makes the result negative.
int64_t DateTime::ToBinary() const {
    return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kind_) << 62));
}

DateTime DateTime::FromBinary(int64_t value) {
    uint64_t bits = static_cast<uint64_t>(value);
    int kind = static_cast<int>(bits >> 62);
    int64_t ticks = static_cast<int64_t>(bits & ((uint64_t{1} << 62) - 1));
    // Two bits can also hold 3, which is read as Unspecified. The constructor clamps the ticks, so
    // any 64-bit input gives a value in range.
    return DateTime(ticks, kind > 2 ? DateTimeKind::Unspecified : static_cast<DateTimeKind>(kind));
}

std::string DateTime::ToString(std::string_view format) const {
    int y, mo, d;
    GetDate(y, mo, d);
    std::string out;
    out.reserve(format.size() + 8);
    size_t i = 0;
    // Tokens are matched from left to right, and case matters: MM is the month, mm the minute.
    // Anything else is copied as it stands, including a lone "M" or "yy", and there is no way to
    // escape a token.
    while (i < format.size()) {
        std::string_view rest = format.substr(i);
        if (rest.starts_with("yyyy")) {
            AppendNumber(out, y, 4);
            i += 4;
        } else if (rest.starts_with("fff")) {
            AppendNumber(out, Millisecond(), 3);
            i += 3;
        } else if (rest.starts_with("MM")) {
            AppendNumber(out, mo, 2);
            i += 2;
        } else if (rest.starts_with("dd")) {
            AppendNumber(out, d, 2);
            i += 2;
        } else if (rest.starts_with("HH")) {
            AppendNumber(out, Hour(), 2);
            i += 2;
        } else if (rest.starts_with("mm")) {
            AppendNumber(out, Minute(), 2);
            i += 2;
        } else if (rest.starts_with("ss")) {
            AppendNumber(out, Second(), 2);
            i += 2;
        } else {
            out += format[i];
            ++i;
        }
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, DateTimeKind kind) {
    // yyyy-MM-ddTHH:mm:ss
    if (text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, s;
    if (!ReadDigits(text, 0, 4, y) || !ReadDigits(text, 5, 2, mo) || !ReadDigits(text, 8, 2, d) ||
        !ReadDigits(text, 11, 2, h) || !ReadDigits(text, 14, 2, mi) || !ReadDigits(text, 17, 2, s))
        return std::nullopt;
    // Digits alone do not make a date: month 13 or hour 24 gets this far and is turned down here.
    return TryCreate(y, mo, d, h, mi, s, 0, kind);
}

}  // namespace engine
