/*
 * Reads the rival rows and reduces them to one entry per id. ReadConfigRow fills a single row, and
 * Init rebuilds the list from the loaded rows.
 */
#include "meta/leaderboard/LeaderboardConfigSO.h"

#include <algorithm>
#include <string>

#include "foundation/molvane/config/ConfigRowReader.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, LeaderboardItemData& row) {
    if (!reader.Member("id")) {
        reader.Fail("id", "a rival needs an id");
        return;
    }
    reader.Field("id", row.id);
    // Set once the id is known, so that the label can name the rival.
    reader.SetLabel("rival " + std::to_string(row.id));
    reader.Field("displayName", row.displayName);
    reader.Field("star", row.star);
    reader.Field("level", row.level);
}

void LeaderboardConfigSO::Init() {
    _leaderboardDataDic.clear();
    for (const LeaderboardItemData& row : _datas) {
        // Ids 1, 2, 1 give two entries: 1 with the third row's values, then 2.
        auto same = std::find_if(_leaderboardDataDic.begin(), _leaderboardDataDic.end(),
                                 [&](const LeaderboardItemData& kept) { return kept.id == row.id; });
        if (same != _leaderboardDataDic.end())
            *same = row;
        else
            _leaderboardDataDic.push_back(row);
    }
}
