#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/molvane/EnumTraits.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "services/notifications/OsNotificationTypes.h"

namespace Velmora::Libs {

// Whether the game has asked the player for the right to post notifications.
enum class NotificationStatus : int32_t { Unknown = 0, REQUESTED = 1 };

}  // namespace Velmora::Libs

template <>
struct molvane::EnumTraits<Velmora::Libs::NotificationStatus> {
    static constexpr std::array<molvane::EnumMember<Velmora::Libs::NotificationStatus>, 2> members{{
        {Velmora::Libs::NotificationStatus::Unknown, "Unknown"},
        {Velmora::Libs::NotificationStatus::REQUESTED, "REQUESTED"},
    }};
};

namespace Velmora::Libs {

struct InternalOsNotificationSaveData {
    NotificationStatus ConsentStatus = NotificationStatus::Unknown;
};
MOLVANE_SAVE_RECORD(InternalOsNotificationSaveData, ConsentStatus)

// The local reminders' scheduler. When the player leaves the game it schedules twelve "come back"
// reminders over the next 30 days and the daily support reminders of the next 30 days; when the
// player returns, and when the game starts, it cancels every reminder. It keeps, under the save key
// "NotificationManager", whether the posting permission has been asked for, so that it is asked at
// most once per save.
class InternalOsNotification : public molvane::SingletonMono<InternalOsNotification>,
                               public molvane::SaveableRecord<InternalOsNotificationSaveData> {
public:
    using NotificationStatus = Velmora::Libs::NotificationStatus;

    // Days after leaving, and the hours of the day, of the "come back" reminders.
    static inline const std::vector<int> NORMAL_NOTIFICATION_DAYS{1, 2, 4, 6, 8, 10, 12, 15, 18, 22, 26, 30};
    static inline const std::vector<int> NORMAL_NOTIFICATION_TIMES{9, 11, 22};
    static constexpr int SUPPORT_NOTIFICATION_DAYS = 30;

    InternalOsNotification() : SaveableRecord("NotificationManager") {}

    // The device's notification service the scheduler starts on (set before it starts).
    void SetDeviceService(std::shared_ptr<ILocalNotificationService> service) {
        deviceService_ = std::move(service);
    }

    NotificationStatus ConsentStatus() const { return _saveData.ConsentStatus; }
    // A different value is stored and written to the save file at once.
    void SetConsentStatus(NotificationStatus value);
    // Asks the device for the posting permission when it was never asked, and records the request.
    void RequestPermission();

    // The texts' provider; nothing is scheduled or cancelled on a pause or resume without it.
    INotificationDataProvider* Delegate = nullptr;
    IOsNotificationManager* notificationManager() const { return notificationManager_.get(); }

    // The reminders of a player leaving at the local time `now`.
    void ScheduleNormalNotification(engine::DateTime now);
    void ScheduleSupportNotification(engine::DateTime now);

    bool WantsUpdate() const override { return false; }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void CancelAll();

    std::shared_ptr<ILocalNotificationService> deviceService_;
    std::unique_ptr<IOsNotificationManager> notificationManager_;
};

}  // namespace Velmora::Libs
