#pragma once

#include "services/analytics/AnalyticEventBase.h"

// The consent answers, and a free-form check point.
class EventGDPR : public AnalyticEventBase {
public:
    EventGDPR() : AnalyticEventBase("gdpr_consent") {}
    std::optional<std::string> gdpr_type;

protected:
    void AppendFields(AnalyticParams& out) const override { Add(out, "gdpr_type", Text(gdpr_type)); }
};

class EventATT : public AnalyticEventBase {
public:
    EventATT() : AnalyticEventBase("att_consent") {}
    int32_t status = 0;

protected:
    void AppendFields(AnalyticParams& out) const override { Add(out, "status", status); }
};

class EventCheckPoint : public AnalyticEventBase {
public:
    EventCheckPoint(std::string name, std::string text) : AnalyticEventBase(std::move(name)), content(std::move(text)) {}
    std::optional<std::string> content;

protected:
    void AppendFields(AnalyticParams& out) const override { Add(out, "content", Text(content)); }
};
