/*
 * Holds the registered channels and scheduled notifications in memory and mirrors them to a JSON
 * file. Each change to either list ends in Write, which builds the whole file anew from both
 * lists. Nothing here reads the file back, so a new instance starts empty and its first successful
 * write replaces what an earlier one left. A write that fails is logged, and the lists stay as
 * they are.
 */
#include "platform/notifications/LocalNotificationService.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace platform {

LocalNotificationService::LocalNotificationService(std::filesystem::path dataFolder)
    : file_(dataFolder.empty() ? std::filesystem::path() : dataFolder / FILE_NAME) {}

bool LocalNotificationService::RegisterChannel(const std::string& id, const std::string&,
                                               const std::string&) {
    channels_.push_back(id);
    Write();
    return true;
}

void LocalNotificationService::SendNotification(const std::string& channelId,
                                                const Velmora::Libs::NotificationData& data,
                                                const std::string&, const std::string&) {
    scheduled_.push_back({channelId, data});
    Write();
}

void LocalNotificationService::CancelAllScheduledNotifications() {
    scheduled_.clear();
    Write();
}

void LocalNotificationService::RequestPermission() {
    permission_ = Velmora::Libs::PostPermission::Allowed;
}

// The empty path set by the constructor for an empty folder turns this into a no-op.
void LocalNotificationService::Write() const {
    if (file_.empty()) return;
    nlohmann::ordered_json j;
    j["channels"] = channels_;
    // Set before the loop so that an empty schedule appears as an empty array instead of a missing
    // member.
    j["scheduled"] = nlohmann::ordered_json::array();
    for (const Scheduled& s : scheduled_)
        j["scheduled"].push_back({{"channel", s.channelId},
                                  {"title", s.data.Title},
                                  {"body", s.data.Body},
                                  {"fireTime", s.data.FireTime.ToString()}});
    // The text goes to a neighbouring file first, so a failed write leaves the previous schedule
    // in place.
    const std::filesystem::path temporary = file_.string() + ".tmp";
    {
        // The inner block closes the stream, and with that flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << j.dump(2);
        if (!out) {
            engine::Log::Warning("[Notifications] could not write " + temporary.string());
            return;
        }
    }
    // With an error code the rename reports failure here instead of throwing.
    std::error_code ec;
    std::filesystem::rename(temporary, file_, ec);
    if (ec) engine::Log::Warning("[Notifications] could not write " + file_.string() + ": " + ec.message());
}

}  // namespace platform
