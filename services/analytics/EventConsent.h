/*
 * Turns consent answers and ad hoc check points into events, each giving its name and a single
 * parameter to the sender.
 */
#pragma once

#include "gameplay/ports/AnalyticsEvents.h"

namespace Velmora::Libs {

// The consent answers, and a free-form check point.
class EventGDPR : public AnalyticEvent {
public:
    std::optional<std::string> gdpr_type;
    std::string eventName() const override { return "gdpr_consent"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override {
        return {{"gdpr_type", Text(gdpr_type)}};
    }
};

class EventATT : public AnalyticEvent {
public:
    // A plain number has no unset state, so an event whose status was not filled in still reports
    // 0.
    int32_t status = 0;
    std::string eventName() const override { return "att_consent"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override {
        return {{"status", status}};
    }
};

// The name comes from the caller at run time, so it must meet FirebaseManager's rule of 1 to 40
// valid UTF-8 characters or the event is left out.
class EventCheckPoint : public AnalyticEvent {
public:
    EventCheckPoint(std::string name, std::string text) : name_(std::move(name)), content(std::move(text)) {}
    std::string eventName() const override { return name_; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override {
        return {{"content", Text(content)}};
    }

private:
    std::string name_;

public:
    std::optional<std::string> content;
};

}  // namespace Velmora::Libs
