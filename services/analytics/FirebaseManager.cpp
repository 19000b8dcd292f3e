#include "services/analytics/FirebaseManager.h"

#include <fstream>

#include "foundation/molvane/time/TimeUtils.h"

void FirebaseManager::Initialise(std::filesystem::path logFile) {
    _logFile = std::move(logFile);
    _initialised = !_logFile.empty();
}

void FirebaseManager::LogEventIgnoreAllNull(const Velmora::Libs::AnalyticEvent& analyticEvent) {
    if (!_initialised) return;
    try {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [name, value] : analyticEvent.Fields()) {
            if (name.empty() || value.is_null()) continue;
            params[name] = value;
        }
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        line["time"] = _clock ? _clock()
                              : static_cast<double>(molvane::TimeUtils::ToEpochTime(
                                    molvane::TimeUtils::GetCurrentTime(true)));
        line["event"] = analyticEvent.eventName();
        line["params"] = std::move(params);
        std::ofstream out(_logFile, std::ios::app | std::ios::binary);
        out << line.dump() << '\n';
    } catch (...) {
        // Analytics never fails the game.
    }
}
