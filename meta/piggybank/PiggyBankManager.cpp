#include "meta/piggybank/PiggyBankManager.h"

#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"

bool PiggyBankManager::CanShowPiggyBank() {
    UserData* user = UserData::I();
    if (!user || user->Stage() <= UNLOCK_STAGE) return false;
    user->CheckNewDay();
    return !_saveData.isPurchase;
}

void PiggyBankManager::SetIsPurchase(bool isPurchase) {
    _saveData.isPurchase = isPurchase;
    MarkDataChanged();
}
