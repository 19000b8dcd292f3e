#pragma once

#include <functional>

#include "engine/routine/Task.h"
#include "gameplay/ports/PortSingleton.h"
#include "gameplay/ports/ServicesPorts.h"
#include "services/notifications/OsNotificationTypes.h"

// The game's side of the local reminders: their localized texts and the support reminders, and the
// start-up step that hands them to the scheduler and asks once for the posting permission.
class GameNotification : public PortSingleton<GameNotification, IGameNotification>,
                         public Velmora::Libs::INotificationDataProvider {
public:
    // Whether the lucky wheel has a free spin now (the midnight refill may then fire today); none
    // answers no.
    static inline std::function<bool()> HaveFreeSpin;

    // Becomes the scheduler's provider, asks for the permission on a first run, and ends one frame
    // later.
    engine::Routine InitNotification() override;

    Velmora::Libs::NormalDataNotification GetNormalDataNotification() override;
    Velmora::Libs::SupportDataNotification GetSupportDataNotification() override;

    bool WantsUpdate() const override { return false; }
};
