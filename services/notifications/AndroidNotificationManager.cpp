/*
 * Forwards reminders to the device service once its channel is registered, and drops them before
 * that.
 */
#include "services/notifications/AndroidNotificationManager.h"

namespace Velmora::Libs {

// isReady is set only when service_ exists and has taken the channel, so the other methods can use
// service_ without a null check.
bool AndroidNotificationManager::Init() {
    if (!service_ || !service_->RegisterChannel(ChannelId, "Default Game Channel", "Generic notifications"))
        return false;
    isReady = true;
    return true;
}

void AndroidNotificationManager::ScheduleNotification(const NotificationData& data) {
    if (isReady) service_->SendNotification(ChannelId, data, "icon_0", "icon_1");
}

void AndroidNotificationManager::CancelAllScheduleNotification() {
    if (isReady) service_->CancelAllScheduledNotifications();
}

void AndroidNotificationManager::CancelAllDisplayNotification() {
    if (isReady) service_->CancelAllDisplayedNotifications();
}

}  // namespace Velmora::Libs
