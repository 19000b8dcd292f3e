/*
 * Reads the rows of the daily bonus table and checks the table as a whole. Each row is parsed on
 * its own by ReadConfigRow; CheckedDays then accepts all the days or none.
 */
#include "meta/dailybonus/DailyBonusConfigSO.h"

#include "engine/core/Log.h"
#include "foundation/molvane/config/ConfigRowReader.h"
#include "gameplay/core/Utilities.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, DailyBonusConfig& row) {
    reader.Field("day", row.day);
    // Set once the day is known, so later errors name it.
    reader.SetLabel("day " + std::to_string(row.day));
    std::string rewards;
    reader.Field("rewards", rewards);
    row.rewardConfig = Utilities::ParseStringToListRewardData(rewards);
    // Checked only while the row is still good, so an earlier error is not followed by this one.
    if (reader.Ok() && row.rewardConfig.empty()) reader.Fail("rewards", "a day pays at least one reward");
    std::string comboSprite;
    reader.Field("comboSprite", comboSprite);
    if (!comboSprite.empty()) row.comboSprite = Utilities::LoadSprite(comboSprite);
}

std::vector<DailyBonusConfig> DailyBonusConfigSO::CheckedDays() const {
    const auto refuse = [](const std::string& why) {
        engine::Log::Error(std::string("[DailyBonusManager] ") + PATH + ": " + why +
                           "; the daily bonus is closed");
        return std::vector<DailyBonusConfig>{};
    };
    if (_datas.size() != DAY_COUNT)
        return refuse("expected " + std::to_string(DAY_COUNT) + " days, got " +
                      std::to_string(_datas.size()));
    // Days 1, 2, 4 stop at the third row.
    for (size_t i = 0; i < _datas.size(); ++i)
        if (_datas[i].day != static_cast<int32_t>(i + 1))
            return refuse("row " + std::to_string(i + 1) + " is day " + std::to_string(_datas[i].day) +
                          ", expected day " + std::to_string(i + 1));
    return _datas;
}
