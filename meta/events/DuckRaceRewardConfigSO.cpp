/*
 * Reads one rank row and parses its reward text into rewards once the row has proved valid.
 */
#include "meta/events/DuckRaceRewardConfigSO.h"

#include "foundation/molvane/config/ConfigRowReader.h"
#include "gameplay/core/Utilities.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, DuckRaceRewardData& row) {
    reader.Required({"rank", "rewardString"});
    reader.Field("rank", row.rank);
    reader.SetLabel("rank \"" + row.rank + "\"");
    reader.Field("rewardString", row.rewardString);
    if (!reader.Ok()) return;
    int32_t rank = 0;
    // The number must print back as the same text: "01" is refused, since the text itself is the
    // lookup key.
    if (!molvane::ConfigRowReader::ReadNumber(nlohmann::ordered_json(row.rank), rank) || rank < 1 ||
        std::to_string(rank) != row.rank)
        return reader.Fail("rank", "a rank is a whole number from 1, written without extra signs");
    row.rewards = Utilities::ParseStringToListRewardData(row.rewardString);
}
