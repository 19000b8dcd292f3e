#include "services/notifications/InternalOsNotification.h"

#include "foundation/molvane/save/SaveManager.h"

namespace Velmora::Libs {

void InternalOsNotification::SetConsentStatus(NotificationStatus value) {
    if (_saveData.ConsentStatus == value) return;
    _saveData.ConsentStatus = value;
    MarkDataChanged();
    if (molvane::SaveManager::IsSingletonAlive()) molvane::SaveManager::I()->Save(true);
}

}  // namespace Velmora::Libs
