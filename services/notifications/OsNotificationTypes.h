#pragma once

#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace Velmora::Libs {

// One reminder: its texts and its local fire time.
struct NotificationData {
    std::string Title;
    std::string Body;
    engine::DateTime FireTime;
};

// The texts of the "come back" reminders: one pair for weekends, lists for the other days.
struct NormalDataNotification {
    std::string weekendTitle;
    std::string weekendBody;
    std::vector<std::string> normalDaysTitle;
    std::vector<std::string> normalDaysBody;
};

// A daily support reminder at an hour of the day; `isCondition` lets it fire later today too.
struct SupportData {
    int time = 0;
    std::string title;
    std::string body;
    bool isCondition = false;
};

struct SupportDataNotification {
    std::vector<SupportData> data;
};

// Gives the reminders' texts, built anew at each call.
class INotificationDataProvider {
public:
    virtual ~INotificationDataProvider() = default;
    virtual NormalDataNotification GetNormalDataNotification() = 0;
    virtual SupportDataNotification GetSupportDataNotification() = 0;
};

// The device's reminders as the scheduler uses them.
class IOsNotificationManager {
public:
    virtual ~IOsNotificationManager() = default;
    // Makes the manager ready; false when it cannot be.
    virtual bool Init() = 0;
    virtual bool IsReady() const = 0;
    virtual void ScheduleNotification(const NotificationData& data) = 0;
    virtual void CancelAllScheduleNotification() = 0;
    virtual void CancelAllDisplayNotification() = 0;
};

// Whether the player was asked for the right to post notifications, and the answer.
enum class PostPermission { NotRequested, Allowed, Denied, DeniedAndDontAskAgain, RequestPending, Blocked };

// The device's local notification service.
class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;
    // False when the channel could not be registered.
    virtual bool RegisterChannel(const std::string& id, const std::string& name,
                                 const std::string& description) = 0;
    virtual void SendNotification(const std::string& channelId, const NotificationData& data,
                                  const std::string& smallIcon, const std::string& largeIcon) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
    virtual PostPermission PermissionStatus() const = 0;
    // Starts the device's question to the player; its answer is not awaited.
    virtual void RequestPermission() = 0;
};

}  // namespace Velmora::Libs
