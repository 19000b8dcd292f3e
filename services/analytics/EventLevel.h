/*
 * Builds level events from a shared level field followed by one detail per event, all held as
 * optional text so that an unset field becomes a null value.
 */
#pragma once

#include "services/analytics/AnalyticEventBase.h"

// The level events; every field is text.
class EventLevel : public AnalyticEventBase {
public:
    std::optional<std::string> level;

protected:
    using AnalyticEventBase::AnalyticEventBase;
    // Runs first in each derived event, so level leads the list.
    void AppendFields(AnalyticParams& out) const override { Add(out, "level", Text(level)); }
};

class EventLevelStart : public EventLevel {
public:
    EventLevelStart() : EventLevel("level_start") {}
    // Numbers are passed as text: a caller with 250 gold sets "250".
    std::optional<std::string> current_gold;

protected:
    void AppendFields(AnalyticParams& out) const override {
        EventLevel::AppendFields(out);
        Add(out, "current_gold", Text(current_gold));
    }
};

class EventLevelComplete : public EventLevel {
public:
    EventLevelComplete() : EventLevel("level_complete") {}
    std::optional<std::string> time_played;

protected:
    void AppendFields(AnalyticParams& out) const override {
        // Leaving out this call would drop level from the event.
        EventLevel::AppendFields(out);
        Add(out, "time_played", Text(time_played));
    }
};

class EventLevelFail : public EventLevel {
public:
    EventLevelFail() : EventLevel("level_fail") {}
    // Unset is a null value, which differs from the text "0".
    std::optional<std::string> failcount;

protected:
    void AppendFields(AnalyticParams& out) const override {
        EventLevel::AppendFields(out);
        Add(out, "failcount", Text(failcount));
    }
};
