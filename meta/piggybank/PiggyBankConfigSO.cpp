/*
 * Reads the piggy bank's three amounts and rejects a row whose values do not fit together.
 */
#include "meta/piggybank/PiggyBankConfigSO.h"

#include "foundation/molvane/config/ConfigRowReader.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, PiggyBankData& row) {
    for (const char* field : {"maxAmount", "minAmount", "plusAmount"})
        if (!reader.Member(field)) return reader.Fail(field, "every amount of the piggy bank is needed");
    reader.Field("maxAmount", row.maxAmount);
    reader.Field("minAmount", row.minAmount);
    reader.Field("plusAmount", row.plusAmount);
    // The range checks below only make sense on values that were read properly.
    if (!reader.Ok()) return;
    if (row.maxAmount <= 0) return reader.Fail("maxAmount", "the bank must hold something");
    // Both ends are allowed: with a maxAmount of 100, a minAmount of 0 or 100 passes and 101
    // fails.
    if (row.minAmount < 0 || row.minAmount > row.maxAmount)
        return reader.Fail("minAmount", "must lie between 0 and maxAmount");
    if (row.plusAmount < 0) reader.Fail("plusAmount", "a win cannot take coins out");
}
