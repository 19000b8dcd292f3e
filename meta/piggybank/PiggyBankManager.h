#pragma once

#include <cstdint>

#include "foundation/molvane/save/SaveableRecord.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PortSingleton.h"

struct PiggyBankSaveData {
    bool isPurchase = false;
    int32_t progress = 0;
};
MOLVANE_SAVE_RECORD(PiggyBankSaveData, isPurchase, progress)

// The piggy bank: unlocked past stage 2, offered after wins until it has been bought today.
class PiggyBankManager : public PortSingleton<PiggyBankManager, IPiggyBankManager>,
                         public molvane::SaveableRecord<PiggyBankSaveData> {
public:
    static constexpr int32_t UNLOCK_STAGE = 2;

    PiggyBankManager() : SaveableRecord("PiggyBankManager") {}

    bool CanShowPiggyBank() override;
    // Full once the saved progress reached the current row's maximum; without a table it never is.
    bool IsPiggyBankFull() const override { return false; }
    bool IsPurchase() const { return _saveData.isPurchase; }
    void SetIsPurchase(bool isPurchase) override;

    bool WantsUpdate() const override { return false; }
};
