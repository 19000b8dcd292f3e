/*
 * Checks conversions between universal and local time, first against a fake clock with a fixed
 * offset, then against the system clock under chosen time zones. DeviceClock answers through
 * static calls, so the clock put in by Set or StartAt stays in use across calls until Reset brings
 * the system clock back. The zone is process-wide state too: tests set TZ, and the fixture puts
 * the old value back afterwards.
 */
#include "engine/time/DeviceClock.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>
#include "engine/app/Application.h"

#include <memory>
#include <optional>
#include <string>

using engine::DateTime;
using engine::DateTimeKind;
using engine::DeviceClock;
using engine::FakeDeviceClock;
using engine::SystemDeviceClock;
using engine::TimeSpan;

namespace {

class DeviceClockTest : public ::testing::Test {
protected:
    // The installed clock is static state, so a fake left in place would also answer the tests
    // that run after this one.
    void TearDown() override { DeviceClock::Reset(); }
};

TEST_F(DeviceClockTest, FakeClockGivesUniversalAndLocalNow) {
    // The offset is in seconds: 7 * 3600 = 25200. Adding seven hours to 20:30 passes midnight, so
    // the local date must move on to 2 May as well.
    auto fake =
        std::make_shared<FakeDeviceClock>(DateTime(2024, 5, 1, 20, 30, 0, DateTimeKind::Utc), 7 * 3600);
    DeviceClock::Set(fake);
    EXPECT_EQ(DeviceClock::UtcNow(), DateTime(2024, 5, 1, 20, 30, 0));
    // The kind needs its own check: both the Utc and the Local result compare equal to a DateTime
    // built without a kind, so equality does not show it.
    EXPECT_EQ(DeviceClock::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DeviceClock::Now(), DateTime(2024, 5, 2, 3, 30, 0));
    EXPECT_EQ(DeviceClock::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DeviceClock::UtcOffsetSeconds(), 25200);

    // The test and DeviceClock share the same object, so changes made through this pointer show in
    // the static calls. Ninety seconds carry into the minutes: 03:30:00 becomes 03:31:30.
    fake->Advance(TimeSpan(0, 0, 90));
    EXPECT_EQ(DeviceClock::Now(), DateTime(2024, 5, 2, 3, 31, 30));
    // Setting the local time moves the universal time and keeps the offset: 23:59:59 less seven
    // hours is 16:59:59.
    fake->SetLocalNow(DateTime(2024, 12, 31, 23, 59, 59));
    EXPECT_EQ(DeviceClock::UtcNow(), DateTime(2024, 12, 31, 16, 59, 59));
}

TEST_F(DeviceClockTest, ConversionsFollowTheKind) {
    // With five hours behind universal time, 12:00 read as Utc is 07:00 local, and 12:00 read as
    // Local is 17:00 universal. The fake's own date plays no part in the expected values.
    DeviceClock::Set(std::make_shared<FakeDeviceClock>(DateTime(2024, 1, 1, DateTimeKind::Utc), -5 * 3600));
    const DateTime wall(2024, 7, 4, 12, 0, 0);
    struct Case {
        DateTimeKind kind;
        DateTime toLocal;
        DateTime toUniversal;
    };
    const Case cases[] = {
        {DateTimeKind::Utc, DateTime(2024, 7, 4, 7, 0, 0), wall},
        {DateTimeKind::Local, wall, DateTime(2024, 7, 4, 17, 0, 0)},
        // Unspecified counts as universal for ToLocalTime and as local for ToUniversalTime.
        {DateTimeKind::Unspecified, DateTime(2024, 7, 4, 7, 0, 0), DateTime(2024, 7, 4, 17, 0, 0)},
    };
    for (const Case& c : cases) {
        const DateTime t = wall.SpecifyKind(c.kind);
        EXPECT_EQ(DeviceClock::ToLocalTime(t), c.toLocal) << static_cast<int>(c.kind);
        EXPECT_EQ(DeviceClock::ToLocalTime(t).Kind(), DateTimeKind::Local);
        EXPECT_EQ(DeviceClock::ToUniversalTime(t), c.toUniversal) << static_cast<int>(c.kind);
        EXPECT_EQ(DeviceClock::ToUniversalTime(t).Kind(), DateTimeKind::Utc);
    }
}

// The system clock reads the zone of TZ; POSIX rule strings need no zone database.
class SystemClockZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = getenv("TZ");
        // The text is copied because a later setenv may change or free what getenv returned. An
        // unset TZ leaves the optional empty, which keeps it apart from a TZ set to an empty
        // string.
        if (tz != nullptr) saved_ = tz;
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library keeps its own reading of the zone, so it has to be told to read TZ again
        // after the change.
        tzset();
    }
    void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    std::optional<std::string> saved_;
};

TEST_F(SystemClockZoneTest, OffsetsAndLocalToUtcFollowTheZoneRules) {
    struct Case {
        const char* tz;
        DateTime utc;
        int64_t offset;
    };
    // POSIX offsets count westward, so a minus sign means ahead of universal time: NPT-5:45 gives
    // 5 * 3600 + 45 * 60 = 20700. M3.2.0 and M11.1.0 start and end daylight time on the second
    // Sunday of March and the first Sunday of November.
    const Case cases[] = {
        {"UTC0", DateTime(2024, 7, 1, 12, 0, 0), 0},
        {"ICT-7", DateTime(2024, 7, 1, 12, 0, 0), 25200},
        {"NPT-5:45", DateTime(2024, 1, 1, 0, 0, 0), 20700},
        {"EST5EDT,M3.2.0,M11.1.0", DateTime(2024, 1, 15, 12, 0, 0), -18000},
        {"EST5EDT,M3.2.0,M11.1.0", DateTime(2024, 7, 15, 12, 0, 0), -14400},
        // 2024-03-10 07:00 UTC is the moment daylight time starts in that zone.
        {"EST5EDT,M3.2.0,M11.1.0", DateTime(2024, 3, 10, 6, 59, 59), -18000},
        {"EST5EDT,M3.2.0,M11.1.0", DateTime(2024, 3, 10, 7, 0, 0), -14400},
    };
    SystemDeviceClock clock;
    for (const Case& c : cases) {
        UseZone(c.tz);
        // The quarter second must survive the way back through LocalToUtc, so a conversion that
        // works in whole seconds fails here.
        const DateTime utc = c.utc.SpecifyKind(DateTimeKind::Utc).AddMilliseconds(250);
        EXPECT_EQ(clock.UtcOffsetSeconds(utc), c.offset) << c.tz << " " << c.utc.ToString();
        const DateTime local = utc.AddSeconds(static_cast<double>(c.offset));
        EXPECT_EQ(clock.LocalToUtc(local), utc) << c.tz << " " << c.utc.ToString();
    }
}

TEST_F(SystemClockZoneTest, LocalNowIsUniversalNowPlusTheZoneOffset) {
    UseZone("ICT-7");
    DeviceClock::Reset();
    // Universal time is read first, so the time that passes between the two reads can only add to
    // the seven hours.
    const DateTime utc = DeviceClock::UtcNow();
    const DateTime local = DeviceClock::Now();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    const TimeSpan difference = local - utc;
    // Both were read one after the other: seven hours apart, give or take the instant between.
    EXPECT_GE(difference, TimeSpan(7, 0, 0));
    EXPECT_LT(difference, TimeSpan(7, 1, 0));
}

TEST_F(SystemClockZoneTest, StartedClockBeginsAtTheChosenLocalTime) {
    UseZone("ICT-7");
    const DateTime start(2030, 2, 1, 9, 30, 0);
    // The start is given in local time, so 09:30 in a zone seven hours ahead is 02:30 universal.
    DeviceClock::StartAt(start);
    const DateTime now = DeviceClock::Now();
    EXPECT_GE(now, start);
    EXPECT_LT(now, start + TimeSpan(1, 0, 0));
    EXPECT_GE(DeviceClock::UtcNow(), DateTime(2030, 2, 1, 2, 30, 0));
    {
        // It runs on with the frame loop's real time, not the wall clock.
        engine::Application app;
        // The difference is taken from the start, not from an earlier reading, so the clock may
        // not have run on by more than a millisecond besides these 90 seconds.
        app.RunFor(90);
        EXPECT_NEAR((DeviceClock::Now() - start).TotalSeconds(), 90.0, 1e-3);
    }
    // This fixture's TearDown restores TZ but not the clock, so the test has to drop the started
    // clock itself.
    DeviceClock::Reset();
    EXPECT_LT(DeviceClock::Now(), DateTime(2030, 1, 1));
}

}  // namespace
