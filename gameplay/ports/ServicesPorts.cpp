/*
 * Forwards analytics events to whichever facade is wired, and drops them when none is.
 */
#include "gameplay/ports/ServicesPorts.h"

#include "gameplay/ports/Port.h"

void LogAnalyticEvent(const Velmora::Libs::AnalyticEvent& analyticEvent) {
    if (auto* analytics = Port<IFirebaseManager>()) analytics->LogEventIgnoreAllNull(analyticEvent);
}
