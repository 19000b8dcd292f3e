/*
 * Checks DateTime and TimeSpan, which count ticks of 100 ns, with DateTime starting at 0001-01-01.
 * The calendar is compared with a separate day-to-date algorithm across the whole range, and
 * tables of fixed values cover construction, parsing, formatting, month arithmetic and Unix time.
 * A common thread is what happens at the edges: invalid parts and texts are refused, while
 * arithmetic that leaves the range stops at its ends. Equality of two DateTime values looks at
 * ticks alone, so tests that care about the kind check it separately.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

// Days since 0001-01-01 by another method than the class's own (civil-from-days arithmetic on eras).
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    // The net shift is +306, the days from 0000-03-01 to 0001-01-01. Starting years in March puts
    // the leap day last, so it does not disturb the lengths of the other months. For day 0, z =
    // 306, era 0, year 0 and doy 306 give mp 10 and day 1, which is 0001-01-01.
    int64_t z = days + 719468 - 719162;  // shift to 0000-03-01 based eras, then to 0001-01-01
    // An era is 400 years, or 146097 days, after which the calendar repeats. The offset for
    // negative z turns C++ division, which cuts toward zero, into a floor.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Removes the leap days before dividing by 365: one in 1460 days, less the skipped one per
    // century (36524), with the one that ends the era (146096) handled last.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March = 0. (153 * mp + 2) / 5 is the number of days before month mp,
    // which follows the 31-30-31-30-31 pattern.
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so the civil year is one higher.
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

TEST(DateTimeTest, CalendarAgreesWithAnIndependentConversionOverTheWholeRange) {
    const int64_t lastDay = DateTime::MaxTicks / TimeSpan::TicksPerDay;
    // A step of 13 days samples about 280,000 dates spread over months and weekdays. It does not
    // land on the last day, which is why that one is checked after the loop.
    for (int64_t n = 0; n <= lastDay; n += 13) {
        int y, m, d;
        CivilFromDays(n, y, m, d);
        const DateTime t(n * TimeSpan::TicksPerDay);
        ASSERT_EQ(t.Year(), y) << n;
        ASSERT_EQ(t.Month(), m) << n;
        ASSERT_EQ(t.Day(), d) << n;
        ASSERT_EQ(DateTime(y, m, d).Ticks(), t.Ticks()) << n;
    }
    EXPECT_EQ(DateTime(9999, 12, 31).Ticks() / TimeSpan::TicksPerDay, lastDay);
}

TEST(DateTimeTest, KnownInstants) {
    struct Case {
        DateTime time;
        int64_t ticks;
        DayOfWeek weekday;
        int dayOfYear;
    };
    // A millisecond is 10,000 ticks, so the last millisecond of year 9999 begins 9,999 ticks
    // before MaxTicks. Day 60 of 2000 is 31 + 29, and 2024 has a day 366.
    const Case cases[] = {
        {DateTime(1, 1, 1), 0, DayOfWeek::Monday, 1},
        {DateTime(1970, 1, 1), DateTime::UnixEpochTicks, DayOfWeek::Thursday, 1},
        {DateTime(2000, 2, 29), 630'873'792'000'000'000, DayOfWeek::Tuesday, 60},
        {DateTime(2023, 11, 14, 22, 13, 20), 638'355'968'000'000'000, DayOfWeek::Tuesday, 318},
        {DateTime(2024, 12, 31), 638'712'000'000'000'000, DayOfWeek::Tuesday, 366},
        {DateTime(2027, 1, 10), 639'351'360'000'000'000, DayOfWeek::Sunday, 10},
        {DateTime(9999, 12, 31, 23, 59, 59, 999, DateTimeKind::Unspecified), DateTime::MaxTicks - 9'999,
         DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.time.Ticks(), c.ticks) << c.time.ToString();
        EXPECT_EQ(c.time.GetDayOfWeek(), c.weekday) << c.time.ToString();
        EXPECT_EQ(c.time.DayOfYear(), c.dayOfYear) << c.time.ToString();
    }
}

TEST(DateTimeTest, PartsOutOfRangeAreRefused) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        bool valid;
    };
    // 1900 is no leap year but 2000 is, by the rule of 100 and 400. Hour 24 and second 60 are
    // refused, so there is neither an end-of-day form nor a leap second.
    const Case cases[] = {
        {2024, 2, 29, 0, 0, 0, 0, true},    {2023, 2, 29, 0, 0, 0, 0, false},
        {1900, 2, 29, 0, 0, 0, 0, false},   {2000, 2, 29, 0, 0, 0, 0, true},
        {2024, 4, 31, 0, 0, 0, 0, false},   {2024, 13, 1, 0, 0, 0, 0, false},
        {2024, 0, 1, 0, 0, 0, 0, false},    {2024, 1, 0, 0, 0, 0, 0, false},
        {0, 1, 1, 0, 0, 0, 0, false},       {10000, 1, 1, 0, 0, 0, 0, false},
        {2024, 1, 1, 24, 0, 0, 0, false},   {2024, 1, 1, 23, 60, 0, 0, false},
        {2024, 1, 1, 23, 59, 60, 0, false}, {2024, 1, 1, 0, 0, 0, 1000, false},
        {2024, 1, 1, -1, 0, 0, 0, false},   {9999, 12, 31, 23, 59, 59, 999, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::TryCreate(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms).has_value(), c.valid)
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s << "." << c.ms;
    }
    // The constructor throws where TryCreate returns nothing, so unchecked input belongs with
    // TryCreate.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
}

TEST(DateTimeTest, ParseReadsOnlyTheOneFormAndFormatGivesItBack) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The form has a fixed width. The "+024" row matters because common number readers accept a
    // sign, and "0x" because they may stop at the first bad character and still succeed.
    const Case cases[] = {
        {"2024-01-05T07:08:09", true},
        {"0001-01-01T00:00:00", true},
        {"9999-12-31T23:59:59", true},
        {"2024-02-30T00:00:00", false},
        {"2024-01-05 07:08:09", false},
        {"2024/01/05T07:08:09", false},
        {"2024-1-05T07:08:09", false},
        {"2024-01-05T07:08:09Z", false},
        {"2024-01-05T07:08", false},
        {"2024-01-05T24:00:00", false},
        {"+024-01-05T07:08:09", false},
        {"2024-01-05T07:08:0x", false},
        {"", false},
        {"05/01/2024 07:08:09", false},
    };
    for (const Case& c : cases) {
        auto parsed = DateTime::Parse(c.text, DateTimeKind::Local);
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->ToString(), c.text);
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
    }
    // This compares ticks alone, so it says nothing about the kind Parse uses by default.
    EXPECT_EQ(*DateTime::Parse("2024-01-05T07:08:09"), DateTime(2024, 1, 5, 7, 8, 9));
}

TEST(DateTimeTest, CustomFormat) {
    const DateTime t(2024, 3, 7, 5, 4, 3, 21, DateTimeKind::Local);
    EXPECT_EQ(t.ToString("yyyy-MM-dd_HH-mm-ss"), "2024-03-07_05-04-03");
    EXPECT_EQ(t.ToString("dd/MM/yyyy HH:mm:ss.fff"), "07/03/2024 05:04:03.021");
    // Characters that are not format codes are copied as they are.
    EXPECT_EQ(t.ToString("T x"), "T x");
    EXPECT_EQ(DateTime(33, 1, 2).ToString("yyyy"), "0033");
}

// A day that the target month lacks becomes that month's last day, and the time of day is kept.
// Going back 25 months from 2024-05-10 is two years and one month, 2022-04-10.
TEST(DateTimeTest, AddMonthsCutsTheDayToTheMonth) {
    struct Case {
        DateTime from;
        int months;
        DateTime to;
    };
    const Case cases[] = {
        {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 12, 15, 6, 0, 0), 1, DateTime(2025, 1, 15, 6, 0, 0)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2024, 2, 29), 12, DateTime(2025, 2, 28)},
        {DateTime(2024, 5, 10), -25, DateTime(2022, 4, 10)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from.AddMonths(c.months), c.to) << c.from.ToString() << " " << c.months;
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
}

TEST(DateTimeTest, ArithmeticStopsAtTheEndsOfTheRange) {
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    // Adding this to the current ticks would overflow int64_t, so the limit has to be checked
    // before the sum is made.
    EXPECT_EQ(DateTime(2024, 1, 1).AddTicks(std::numeric_limits<int64_t>::max()), DateTime::MaxValue());
    EXPECT_EQ(DateTime(2024, 1, 1).AddTicks(std::numeric_limits<int64_t>::min()), DateTime::MinValue());
    // Leaving the range gives MaxValue itself, the last tick of 9999, not the last valid date at
    // the same time of day.
    EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime(1, 1, 1).AddYears(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime(-5), DateTime::MinValue());
    // NaN counts as no change, whereas an oversized number runs to the end of the range.
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(std::nan("")), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(1e300), DateTime::MaxValue());
}

TEST(DateTimeTest, ArithmeticKeepsTheKindAndComparisonsIgnoreIt) {
    const DateTime local(2024, 6, 1, 12, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.AddHours(30).Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Date(), DateTime(2024, 6, 1));
    EXPECT_EQ(local.Date().Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.TimeOfDay(), TimeSpan(12, 0, 0));
    // Changing the kind relabels the value without converting it between time zones, so the ticks
    // stay equal.
    EXPECT_EQ(local, local.SpecifyKind(DateTimeKind::Utc));
    EXPECT_LT(local, local.AddTicks(1));
    EXPECT_EQ(local.AddHours(36) - local, TimeSpan(1, 12, 0, 0));
    EXPECT_EQ(local - TimeSpan(0, 0, 1), DateTime(2024, 6, 1, 11, 59, 59));
}

TEST(DateTimeTest, UnixTimeCutsTowardZero) {
    struct Case {
        DateTime time;
        int64_t seconds;
        int64_t milliseconds;
    };
    // Half a second before 1970 gives 0 seconds and -500 milliseconds; rounding down would give
    // -1. Second 0 therefore covers times on both sides of the epoch.
    const Case cases[] = {
        {DateTime(1970, 1, 1), 0, 0},
        {DateTime(1970, 1, 1, 0, 0, 1, 999, DateTimeKind::Utc), 1, 1999},
        {DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc), 0, -500},
        {DateTime(1969, 12, 31, 23, 59, 58), -2, -2000},
        {DateTime(2023, 11, 14, 22, 13, 20), 1'700'000'000, 1'700'000'000'000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.time.ToUnixSeconds(), c.seconds) << c.time.ToString();
        EXPECT_EQ(c.time.ToUnixMilliseconds(), c.milliseconds) << c.time.ToString();
    }
    EXPECT_EQ(DateTime::FromUnixSeconds(-1), DateTime(1969, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    // Seconds this large overflow int64_t when turned into ticks, so they must be stopped at the
    // range's end beforehand.
    EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<int64_t>::max()), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromUnixMilliseconds(std::numeric_limits<int64_t>::min()), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'700'000'000'123).Millisecond(), 123);
}

TEST(DateTimeTest, BinaryFormKeepsTicksAndKind) {
    for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
        // The two ends of the range are included because ticks and kind share one integer: the
        // largest tick count must not spill into the part that holds the kind.
        for (DateTime t : {DateTime::MinValue(), DateTime(2024, 5, 6, 7, 8, 9), DateTime::MaxValue()}) {
            const DateTime back = DateTime::FromBinary(t.SpecifyKind(kind).ToBinary());
            EXPECT_EQ(back.Ticks(), t.Ticks());
            EXPECT_EQ(back.Kind(), kind);
        }
    }
}

TEST(TimeSpanTest, ComponentsAndTotals) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, milliseconds;
        double totalHours;
    };
    // Components carry the sign of the span: -3725 s is -1 h, -2 min and -5 s. 93784 s splits into
    // 86400 + 7200 + 180 + 4. TotalHours is the whole span as a fraction, so 90 s gives 0.025.
    const Case cases[] = {
        {TimeSpan::FromSeconds(93784), 1, 2, 3, 4, 0, 93784.0 / 3600},
        {TimeSpan::FromSeconds(1.0005), 0, 0, 0, 1, 1,
         1.001 / 3600},  // whole milliseconds, half away from zero
        {TimeSpan::FromSeconds(-1.0005), 0, 0, 0, -1, -1, -1.001 / 3600},
        {TimeSpan::FromSeconds(-3725), 0, -1, -2, -5, 0, -3725.0 / 3600},
        {TimeSpan::FromMinutes(1.5), 0, 0, 1, 30, 0, 0.025},
        {TimeSpan::FromDays(0.5), 0, 12, 0, 0, 0, 12},
        {TimeSpan::FromSeconds(std::nan("")), 0, 0, 0, 0, 0, 0},
        {TimeSpan(2, 3, 4, 5, 6), 2, 3, 4, 5, 6, (2 * 86400 + 3 * 3600 + 4 * 60 + 5.006) / 3600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.Days(), c.days) << c.span.Ticks();
        EXPECT_EQ(c.span.Hours(), c.hours) << c.span.Ticks();
        EXPECT_EQ(c.span.Minutes(), c.minutes) << c.span.Ticks();
        EXPECT_EQ(c.span.Seconds(), c.seconds) << c.span.Ticks();
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds) << c.span.Ticks();
        EXPECT_DOUBLE_EQ(c.span.TotalHours(), c.totalHours) << c.span.Ticks();
    }
    // Beyond the range the span stops at its largest value.
    EXPECT_EQ(TimeSpan::FromSeconds(1e300), TimeSpan::FromDays(1e300));
    // Equality alone would also hold if both values had wrapped or become 0, so this shows that
    // the limit is really a large one.
    EXPECT_GT(TimeSpan::FromSeconds(1e300), TimeSpan::FromDays(1e6));
    // The lower limit is the exact negative of the upper one, so negating a stopped span stays in
    // range.
    EXPECT_EQ(TimeSpan::FromSeconds(-1e300), -TimeSpan::FromDays(1e300));
}

}  // namespace
