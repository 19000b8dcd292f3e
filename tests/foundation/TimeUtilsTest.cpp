/*
 * Checks the two sources of current time, the device clock and a world time handed over once and
 * then advanced by a real-time counter, along with the conversions between times, numbers and
 * texts. The fixture replaces both the device clock and the counter, so a test moves time by
 * assigning to realtime or setting the fake clock. The mode, the counter source and the clock are
 * shared static state, so teardown restores them. The text and epoch tests depend on none of this
 * and use no fixture.
 */
#include "foundation/molvane/time/TimeUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"

using engine::DateTime;
using engine::DateTimeKind;
using molvane::TimeUtils;

namespace {

class TimeUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The offset of 25200 s is 7 h east, so 08:00 universal is 15:00 local.
        clock = std::make_shared<engine::FakeDeviceClock>(DateTime(2024, 3, 10, 8, 0, 0, DateTimeKind::Utc),
                                                          25200);
        engine::DeviceClock::Set(clock);
        TimeUtils::SetRealtimeSource([this] { return realtime; });
        TimeUtils::UseDeviceTimeNow();
    }
    void TearDown() override {
        TimeUtils::UseDeviceTimeNow();
        // The source lambda captures this and reads realtime, so it is removed before the fixture
        // object goes away.
        TimeUtils::SetRealtimeSource({});
        engine::DeviceClock::Reset();
    }

    std::shared_ptr<engine::FakeDeviceClock> clock;
    float realtime = 0;
    // Captures the log for the whole life of the fixture, so a test can also look up what was
    // logged.
    engine::LogCapture quiet;
};

TEST_F(TimeUtilsTest, WorldTimeHandedOverAtStartUpIsAdvancedByRealTime) {
    // A non-zero counter at the handover shows that only the time passed since then is added, not
    // the counter's full value.
    realtime = 12.5f;
    TimeUtils::UseCustomTimeNow(1'700'000'000, 25'200);
    EXPECT_TRUE(quiet.Contains("Custom Time: nowSeconds = 1700000000, offsetSeconds = 25200"));
    EXPECT_TRUE(TimeUtils::UseCustomTime());

    realtime = 22.5f;
    // The device clock no longer matters, whatever the player does to it.
    clock->SetUtcNow(DateTime(2031, 1, 1, DateTimeKind::Utc));
    // 1700000000 is 22:13:20 on 14 November 2023, and the counter moved from 12.5 to 22.5, which
    // adds 10 s. The local form adds 7 h more and lands on the 15th.
    EXPECT_EQ(TimeUtils::GetCurrentTime(true), DateTime(2023, 11, 14, 22, 13, 30, DateTimeKind::Utc));
    EXPECT_EQ(TimeUtils::GetCurrentTime(false), DateTime(2023, 11, 15, 5, 13, 30));
    EXPECT_EQ(TimeUtils::GetCurrentTime(), TimeUtils::GetCurrentTime(true));
    // Still the 14th, so the date is taken from the universal form; the local form is already on
    // the 15th.
    EXPECT_EQ(TimeUtils::GetCurrentDate(), DateTime(2023, 11, 14));
    // Counts seconds from 0001-01-01, not from 1970. A tick is 100 ns, hence the division by
    // 10,000,000.
    EXPECT_EQ(TimeUtils::GetCurrentTimeSecond(),
              static_cast<double>(DateTime(2023, 11, 14, 22, 13, 30).Ticks()) / 10'000'000);

    // Leaving custom mode brings back the device clock with the value it was given in the
    // meantime.
    TimeUtils::UseDeviceTimeNow();
    EXPECT_EQ(TimeUtils::GetCurrentTime(true), DateTime(2031, 1, 1));
}

TEST_F(TimeUtilsTest, DeviceModeReadsTheDeviceClock) {
    EXPECT_FALSE(TimeUtils::UseCustomTime());
    EXPECT_EQ(TimeUtils::GetCurrentTime(true), DateTime(2024, 3, 10, 8, 0, 0));
    EXPECT_EQ(TimeUtils::GetCurrentTime(true).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(TimeUtils::GetCurrentTime(false), DateTime(2024, 3, 10, 15, 0, 0));
    EXPECT_EQ(TimeUtils::GetCurrentTime(false).Kind(), DateTimeKind::Local);
    realtime = 1000;  // real time is not used in this mode
    EXPECT_EQ(TimeUtils::GetCurrentTime(true), DateTime(2024, 3, 10, 8, 0, 0));
}

// The day number (whole days of the local form since 0001-01-01) turns at the player's local
// midnight, in both modes.
TEST_F(TimeUtilsTest, DayNumberChangesAtLocalMidnight) {
    const int dayOfMarch10 = static_cast<int>(DateTime(2024, 3, 10).Ticks() / engine::TimeSpan::TicksPerDay);
    struct Case {
        const char* localTime;
        int dayOffset;
    };
    const Case cases[] = {
        {"2024-03-10T00:00:00", 0},
        {"2024-03-10T23:59:59", 0},
        {"2024-03-11T00:00:00", 1},
        {"2024-03-09T23:59:59", -1},
    };
    for (const Case& c : cases) {
        const DateTime local = *DateTime::Parse(c.localTime);
        clock->SetLocalNow(local);
        // The previous pass ended in custom mode, so device mode has to be chosen again before the
        // day is read.
        TimeUtils::UseDeviceTimeNow();
        EXPECT_EQ(TimeUtils::GetCurrentTimeSpan(false).Days(), dayOfMarch10 + c.dayOffset)
            << "device " << c.localTime;

        // The same local moment handed over as world time (zone 7 h east), then 0.5 s later.
        realtime = 40;
        // ToUnixSeconds takes the local fields as they stand, so subtracting the 25200 s offset
        // gives the universal second that belongs to this local time. The real-time counter is set
        // first because the handover remembers its value.
        TimeUtils::UseCustomTimeNow(local.ToUnixSeconds() - 25200, 25200);
        realtime = 40.5f;
        EXPECT_EQ(TimeUtils::GetCurrentTimeSpan(false).Days(), dayOfMarch10 + c.dayOffset)
            << "world " << c.localTime;
    }
    // One second of real time over midnight turns the day.
    realtime = 0;
    TimeUtils::UseCustomTimeNow((*DateTime::Parse("2024-03-10T23:59:59")).ToUnixSeconds() - 25200, 25200);
    EXPECT_EQ(TimeUtils::GetCurrentTimeSpan(false).Days(), dayOfMarch10);
    realtime = 1;
    EXPECT_EQ(TimeUtils::GetCurrentTimeSpan(false).Days(), dayOfMarch10 + 1);
    // The universal form is still on 10 March (16:59:59 + 1 s).
    EXPECT_EQ(TimeUtils::GetCurrentTimeSpan(true).Days(), dayOfMarch10);
}

TEST(TimeUtilsTextTest, SecondsToTimeString) {
    struct Case {
        double seconds;
        const char* text;
    };
    // From one day up, only days and hours are shown and the rest is dropped: 93784 s is 1 day, 2
    // h, 3 min and 4 s, written "1d 2h". Below a day, whole seconds are cut and not rounded, so
    // 59.4 stays 59, while 59.9996 first rounds to 60.000 and carries into the minute.
    const Case cases[] = {
        {0, "00:00:00"},       {59, "00:00:59"},
        {3725, "01:02:05"},    {86399, "23:59:59"},
        {86400, "1d 0h"},      {93784, "1d 2h"},
        {59.9996, "00:01:00"},  // rounded to whole milliseconds first
        {86399.9996, "1d 0h"}, {59.4, "00:00:59"},
        {-5, "00:00:-05"},     {10 * 86400 + 23 * 3600 + 3599, "10d 23h"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeUtils::SecondsToTimeString(c.seconds), c.text) << c.seconds;
}

TEST(TimeUtilsTextTest, FloatToTimeStringByItsFlags) {
    struct Case {
        float t;
        bool h, m, s, ms;
        const char* text;
    };
    // The flags select one of a few fixed layouts. Combinations without a layout, such as hours
    // with seconds but no minutes, or minutes alone, give an empty text. In the first row 3700 s
    // is 61 whole minutes and 40 s.
    const Case cases[] = {
        {3700, true, true, true, false, "01:61:40"},  // minutes not reduced by the hours
        {59.7f, false, true, true, false, "00:60"},   // seconds rounded
        {61.25f, true, true, true, true, "00:01:01.250"},
        {61.25f, false, true, true, true, "01:01.250"},
        {5.5f, false, false, true, true, "06.500"},
        {5, false, false, true, false, "05"},
        {5, true, false, true, false, ""},
        {5, false, true, false, false, ""},
        {5, false, false, false, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeUtils::FloatToTimeString(c.t, c.h, c.m, c.s, c.ms), c.text) << c.t;
}

TEST(TimeUtilsTextTest, TimeStringToFloat) {
    struct Case {
        const char* text;
        float value;
    };
    // The parts weigh 3600, 60, 1 and 0.001, so 01:02:03:004 is 3600 + 120 + 3 + 0.004. Only the
    // length of 12 characters is required: the last row has no colons, so the whole text is read
    // as 12 hours.
    const Case cases[] = {
        {"01:02:03:004", 3723.004f},
        {"00:00:00:000", 0.0f},
        {"aa:02:03:004", 123.004f},   // a part that does not parse counts as 0
        {"01:02:03.004", 3723.004f},  // "03.004" is one decimal part; no fourth part
        {"000000000012", 0.0f + 12 * 3600.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(TimeUtils::TimeStringToFloat(c.text), c.value) << c.text;
    try {
        TimeUtils::TimeStringToFloat("1:02:03:004");
        // Reached only if nothing was thrown, so a silent return fails the test.
        FAIL() << "a text of 11 characters was read";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(
            e.what(),
            "The time in the TimeStringToFloat method must be specified using a hh:mm:ss:SSS syntax");
    }
}

TEST(TimeUtilsTextTest, EpochTimeRoundTrips) {
    // The two largest magnitudes are the ends of the DateTime range: the first second of year 1
    // and the last second of year 9999. Both must convert without overflow.
    for (int64_t seconds : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{1'700'000'000},
                            int64_t{-62'135'596'800}, int64_t{253'402'300'799}}) {
        EXPECT_EQ(TimeUtils::ToEpochTime(TimeUtils::FromEpochTime(seconds)), seconds);
        EXPECT_EQ(TimeUtils::FromEpochTime(seconds).Kind(), DateTimeKind::Utc);
    }
    EXPECT_EQ(TimeUtils::FromEpochTime(1'700'000'000), DateTime(2023, 11, 14, 22, 13, 20));
    // Fractions are cut toward zero, and the kind is not considered.
    EXPECT_EQ(TimeUtils::ToEpochTime(DateTime(1970, 1, 1, 0, 0, 1, 900, DateTimeKind::Local)), 1);
    // This moment is half a second before the epoch. Cutting -0.5 toward zero gives 0, where
    // rounding down would give -1.
    EXPECT_EQ(TimeUtils::ToEpochTime(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc)), 0);
}

}  // namespace
