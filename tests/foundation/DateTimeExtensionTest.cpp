/*
 * Checks that ChangeTime replaces the time of day, keeps the date and the kind, and throws for a
 * time outside the valid ranges.
 */
#include "foundation/molvane/DateTimeExtension.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using molvane::DateTimeExtension;

TEST(DateTimeExtension, ChangeTimeKeepsTheDayAndKind) {
    const DateTime lateEvening(2026, 2, 28, 23, 59, 0, 0, DateTimeKind::Local);
    const DateTime midnight = DateTimeExtension::ChangeTime(lateEvening, 0, 0);
    EXPECT_EQ(midnight, DateTime(2026, 2, 28, 0, 0, 0, 0, DateTimeKind::Local));
    // The kind is compared on its own, so the check does not depend on whether == takes it into
    // account.
    EXPECT_EQ(midnight.Kind(), DateTimeKind::Local);

    const DateTime utc(2024, 12, 31, 1, 2, 3, 4, DateTimeKind::Utc);
    const DateTime changed = DateTimeExtension::ChangeTime(utc, 23, 59, 59, 999);
    EXPECT_EQ(changed, DateTime(2024, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc));
    EXPECT_EQ(changed.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeExtension::ChangeTime(DateTime(2020, 1, 1), 9, 30).Kind(), DateTimeKind::Unspecified);
}

TEST(DateTimeExtension, ChangeTimeOutsideTheValidRangesThrows) {
    struct Case {
        int h, m, s, ms;
    };
    const DateTime day(2026, 5, 1, 12, 0, 0);
    // Each case puts a single part just outside its range, such as hour 24 or millisecond 1000,
    // while the others stay valid. The exception can then come from that part alone.
    for (const Case& c : std::vector<Case>{
             {24, 0, 0, 0}, {-1, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {0, 0, -1, 0}})
        EXPECT_THROW(DateTimeExtension::ChangeTime(day, c.h, c.m, c.s, c.ms), std::out_of_range)
            << c.h << ":" << c.m << ":" << c.s << "." << c.ms;
}

}  // namespace
