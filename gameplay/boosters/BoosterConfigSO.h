#pragma once

#include <string_view>

#include "foundation/molvane/config/ConfigIndex.h"
#include "foundation/molvane/config/GoogleSheetConfigSO.h"
#include "gameplay/boosters/BoosterData.h"

// The booster table (Configs/BoosterConfig): one row for each kind; a later row of a kind replaces
// an earlier one.
class BoosterConfigSO : public molvane::GoogleSheetConfigSO<BoosterData> {
public:
    static constexpr const char* PATH = "Configs/BoosterConfig";

    // Builds the lookup from the rows; a kind without a row is logged.
    void Init();
    // The row of the kind; nothing (and a log line) when the table has none.
    const BoosterData* GetBoosterData(BoosterType boosterType) const;

private:
    molvane::ConfigIndex<BoosterType, BoosterData> _boosterConfigDic;
};
