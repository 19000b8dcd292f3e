#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "gameplay/ports/ServicesPorts.h"

// The analytics sender: while initialised it appends each event as one JSON line
// {"time": <Unix seconds>, "event": name, "params": {...}} to the event log, dropping fields that
// are null or unnamed. Before initialisation nothing is written; a write that fails is dropped.
class FirebaseManager : public IFirebaseManager {
public:
    // The event log's file name in the player's data folder.
    static constexpr const char* EVENT_LOG_FILE = "analytics-events.jsonl";

    void Initialise(std::filesystem::path logFile);
    bool IsInitialised() const { return _initialised; }
    const std::filesystem::path& LogFile() const { return _logFile; }
    // The clock of the "time" member (Unix seconds); tests inject their own.
    void SetClock(std::function<double()> clock) { _clock = std::move(clock); }

    void LogEventIgnoreAllNull(const Velmora::Libs::AnalyticEvent& analyticEvent) override;

private:
    bool _initialised = false;
    std::filesystem::path _logFile;
    std::function<double()> _clock;
};
