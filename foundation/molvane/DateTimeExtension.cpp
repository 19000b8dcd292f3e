/*
 * Rebuilds a date-time from its own day and kind with a new time of day, once each field has
 * passed its range check.
 */
#include "foundation/molvane/DateTimeExtension.h"

#include <stdexcept>
#include <string>

namespace molvane {

namespace {

void CheckRange(const char* field, int value, int maxInclusive) {
    if (value < 0 || value > maxInclusive)
        throw std::out_of_range(std::string("ChangeTime: ") + field + " " + std::to_string(value) +
                                " is outside 0.." + std::to_string(maxInclusive));
}

}  // namespace

engine::DateTime DateTimeExtension::ChangeTime(const engine::DateTime& dateTime, int hours, int minutes,
                                               int seconds, int milliseconds) {
    // Checked from hours down, so the first bad field is the one reported: 24 hours with 60
    // minutes throws "hours 24 is outside 0..23".
    CheckRange("hours", hours, 23);
    CheckRange("minutes", minutes, 59);
    CheckRange("seconds", seconds, 59);
    CheckRange("milliseconds", milliseconds, 999);
    return engine::DateTime(dateTime.Year(), dateTime.Month(), dateTime.Day(), hours, minutes, seconds,
                            milliseconds, dateTime.Kind());
}

}  // namespace molvane
