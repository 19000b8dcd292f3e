#pragma once

#include "services/analytics/AnalyticEventBase.h"

// Tutorial start and end; neither carries a parameter.
class EventTutorialBegin : public AnalyticEventBase {
public:
    EventTutorialBegin() : AnalyticEventBase("tutorial_begin") {}
};

class EventTutorialComplete : public AnalyticEventBase {
public:
    EventTutorialComplete() : AnalyticEventBase("tutorial_complete") {}
};
