#pragma once

#include "engine/time/DateTime.h"

namespace molvane {

class DateTimeExtension {
public:
    // The same calendar day and kind at the given time of day. Throws std::out_of_range when an
    // hour (0-23), minute or second (0-59) or millisecond (0-999) lies outside its range.
    static engine::DateTime ChangeTime(const engine::DateTime& dateTime, int hours, int minutes,
                                       int seconds = 0, int milliseconds = 0);
};

}  // namespace molvane
