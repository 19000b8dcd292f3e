#pragma once

#include <array>
#include <cstdint>

#include "foundation/molvane/EnumTraits.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "foundation/molvane/singleton/SingletonMono.h"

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

// The local reminders' scheduler. It keeps, under the save key "NotificationManager", whether the
// posting permission has been asked for, so that it is asked at most once per save.
class InternalOsNotification : public molvane::SingletonMono<InternalOsNotification>,
                               public molvane::SaveableRecord<InternalOsNotificationSaveData> {
public:
    using NotificationStatus = Velmora::Libs::NotificationStatus;

    InternalOsNotification() : SaveableRecord("NotificationManager") {}

    NotificationStatus ConsentStatus() const { return _saveData.ConsentStatus; }
    // A different value is stored and written to the save file at once.
    void SetConsentStatus(NotificationStatus value);

    bool WantsUpdate() const override { return false; }
};

}  // namespace Velmora::Libs
