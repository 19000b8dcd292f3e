#pragma once

#include <cstdint>
#include <vector>

#include "foundation/molvane/config/GoogleSheetConfigSO.h"

namespace molvane {
class ConfigRowReader;
}

// The piggy bank's amounts: full at `maxAmount`, buyable from `minAmount`, `plusAmount` per won level.
struct PiggyBankData {
    int32_t maxAmount = 0;
    int32_t minAmount = 0;
    int32_t plusAmount = 0;
};

// Every amount is a whole number of at least 0, with the minimum not above the maximum and a
// maximum above 0.
void ReadConfigRow(molvane::ConfigRowReader& reader, PiggyBankData& row);

// The piggy-bank table (data/Configs/PiggyBankConfig.json); only its first row is used.
class PiggyBankConfigSO : public molvane::GoogleSheetConfigSO<PiggyBankData> {
public:
    static constexpr const char* PATH = "Configs/PiggyBankConfig";

    // Copies the rows into the working list.
    void Init() { _piggyBankData = _datas; }
    // The first row; null before Init or without rows.
    const PiggyBankData* GetPiggyBankData() const {
        return _piggyBankData.empty() ? nullptr : &_piggyBankData.front();
    }

private:
    std::vector<PiggyBankData> _piggyBankData;
};
