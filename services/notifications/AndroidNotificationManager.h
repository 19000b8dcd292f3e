#pragma once

#include <memory>

#include "services/notifications/OsNotificationTypes.h"

namespace Velmora::Libs {

// The reminders on the device's notification service, all on one channel.
class AndroidNotificationManager : public IOsNotificationManager {
public:
    static constexpr const char* ChannelId = "game_channel0";

    explicit AndroidNotificationManager(std::shared_ptr<ILocalNotificationService> service)
        : service_(std::move(service)) {}

    // Registers the channel; the manager is ready once it is registered.
    bool Init() override;
    bool IsReady() const override { return isReady; }
    // Each of these does nothing until the manager is ready.
    void ScheduleNotification(const NotificationData& data) override;
    void CancelAllScheduleNotification() override;
    void CancelAllDisplayNotification() override;

private:
    std::shared_ptr<ILocalNotificationService> service_;
    bool isReady = false;
};

}  // namespace Velmora::Libs
