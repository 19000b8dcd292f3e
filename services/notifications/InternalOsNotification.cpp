/*
 * Plans reminders when the app is paused and clears them when it resumes, so that those of one
 * absence don't pile up on the next. Start wraps the device service in a manager, which is why
 * SetDeviceService has to come first. OnApplicationPause then drives both planners, which ask
 * Delegate for the texts and pass finished reminders to the manager.
 */
#include "services/notifications/InternalOsNotification.h"

#include "engine/time/DeviceClock.h"
#include "foundation/molvane/DateTimeExtension.h"
#include "foundation/molvane/IListExtension.h"
#include "foundation/molvane/save/SaveManager.h"
#include "services/notifications/AndroidNotificationManager.h"

namespace Velmora::Libs {

// An unchanged value returns early and costs no save. Without a live SaveManager the record is
// only marked as changed.
void InternalOsNotification::SetConsentStatus(NotificationStatus value) {
    if (_saveData.ConsentStatus == value) return;
    _saveData.ConsentStatus = value;
    MarkDataChanged();
    if (molvane::SaveManager::IsSingletonAlive()) molvane::SaveManager::I()->Save(true);
}

// The device's own status decides here, not the saved one: if it is anything but NotRequested,
// nothing is asked and the saved status stays as it is.
void InternalOsNotification::RequestPermission() {
    if (!deviceService_ || deviceService_->PermissionStatus() != PostPermission::NotRequested) return;
    deviceService_->RequestPermission();
    SetConsentStatus(NotificationStatus::REQUESTED);
}

void InternalOsNotification::Start() {
    notificationManager_ = std::make_unique<AndroidNotificationManager>(deviceService_);
    // On failure the manager stays in place but not ready, so OnApplicationPause returns at its
    // first test.
    if (!notificationManager_->Init()) return;
    CancelAll();
}

void InternalOsNotification::OnApplicationPause(bool paused) {
    if (!notificationManager_ || !Delegate || !notificationManager_->IsReady()) return;
    if (!paused) {
        CancelAll();
        return;
    }
    // Both planners get the same clock reading, so they count their days from the same date even
    // if midnight passes in between.
    const engine::DateTime now = engine::DeviceClock::Now();
    ScheduleNormalNotification(now);
    ScheduleSupportNotification(now);
}

void InternalOsNotification::CancelAll() {
    notificationManager_->CancelAllScheduleNotification();
    notificationManager_->CancelAllDisplayNotification();
}

// Plans one reminder for each listed day, at a random listed hour. For a player leaving on a
// Friday, day 1 is a Saturday and gets the weekend pair, while day 4 is a Tuesday and draws from
// the lists.
void InternalOsNotification::ScheduleNormalNotification(engine::DateTime now) {
    if (!notificationManager_ || !Delegate) return;
    for (int days : NORMAL_NOTIFICATION_DAYS) {
        const engine::DateTime day = now.AddDays(days);
        const NormalDataNotification texts = Delegate->GetNormalDataNotification();
        // An empty list leaves RandomItem nothing to draw from. This ends the whole loop, weekend
        // days included.
        if (texts.normalDaysTitle.empty() || texts.normalDaysBody.empty()) return;
        NotificationData data;
        data.FireTime = molvane::DateTimeExtension::ChangeTime(
            day, molvane::IListExtension::RandomItem(NORMAL_NOTIFICATION_TIMES), 0, 0, 0);
        const bool weekend = day.GetDayOfWeek() == engine::DayOfWeek::Saturday ||
                             day.GetDayOfWeek() == engine::DayOfWeek::Sunday;
        data.Title =
            weekend ? texts.weekendTitle : molvane::IListExtension::RandomItem(texts.normalDaysTitle);
        data.Body = weekend ? texts.weekendBody : molvane::IListExtension::RandomItem(texts.normalDaysBody);
        notificationManager_->ScheduleNotification(data);
    }
}

void InternalOsNotification::ScheduleSupportNotification(engine::DateTime now) {
    if (!notificationManager_ || !Delegate) return;
    const SupportDataNotification support = Delegate->GetSupportDataNotification();
    auto schedule = [this](const SupportData& item, engine::DateTime day) {
        notificationManager_->ScheduleNotification(
            {item.title, item.body, molvane::DateTimeExtension::ChangeTime(day, item.time, 0, 0, 0)});
    };
    // Today's round takes only items whose condition holds and whose hour is still ahead. An item
    // for 8 is planned when the player leaves at 7:30 but not at 8:10, since 8 < 8 is false.
    for (const SupportData& item : support.data)
        if (item.isCondition && now.Hour() < item.time) schedule(item, now);
    // Later days ignore isCondition. Two items give 2 x 30 = 60 reminders here.
    for (int i = 1; i <= SUPPORT_NOTIFICATION_DAYS; ++i)
        for (const SupportData& item : support.data) schedule(item, now.AddDays(i));
}

}  // namespace Velmora::Libs
