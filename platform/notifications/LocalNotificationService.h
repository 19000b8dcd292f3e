#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "services/notifications/OsNotificationTypes.h"

namespace platform {

// The desktop's local reminders: a schedule file ("notifications.json" in the data folder) that
// lists the channel and every scheduled reminder with its local fire time. A desktop posts nothing,
// so nothing is ever displayed; asking for the permission grants it at once.
class LocalNotificationService : public Velmora::Libs::ILocalNotificationService {
public:
    static constexpr const char* FILE_NAME = "notifications.json";

    struct Scheduled {
        std::string channelId;
        Velmora::Libs::NotificationData data;
    };

    // An empty folder keeps the schedule in memory only.
    explicit LocalNotificationService(std::filesystem::path dataFolder);

    bool RegisterChannel(const std::string& id, const std::string& name,
                         const std::string& description) override;
    void SendNotification(const std::string& channelId, const Velmora::Libs::NotificationData& data,
                          const std::string& smallIcon, const std::string& largeIcon) override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override {}
    Velmora::Libs::PostPermission PermissionStatus() const override { return permission_; }
    void RequestPermission() override;

    const std::vector<Scheduled>& ScheduledNotifications() const { return scheduled_; }

private:
    void Write() const;

    std::filesystem::path file_;
    std::vector<std::string> channels_;
    std::vector<Scheduled> scheduled_;
    Velmora::Libs::PostPermission permission_ = Velmora::Libs::PostPermission::NotRequested;
};

}  // namespace platform
