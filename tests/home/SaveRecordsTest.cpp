// The saved records of the daily bonus, the timed packs, the seasonal event, the duck race, the VIP
// reward and the notification scheduler: their defaults, their round trip and their fallback from a
// bad text.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "home/shop/TimePackManager.h"
#include "meta/dailybonus/DailyBonusManager.h"
#include "meta/events/ChristmasEventManager.h"
#include "meta/events/DuckRaceEventManager.h"
#include "meta/vip/VipMemberManager.h"
#include "services/notifications/InternalOsNotification.h"

namespace {

// One saved module and the texts it must produce. The key serves three times: as the expected save
// key, as the bracketed tag in the module's log line and as the suffix of the test's name.
struct RecordCase {
    const char* key;
    // Gives back a pointer the caller does not own: the component belongs to the object passed in,
    // while the VIP row ignores that object and returns its singleton.
    std::function<molvane::ISaveable*(engine::GameObject*)> make;
    // The record after an empty text ("{today}" stands for today's day number).
    std::string defaults;
    // A record with every member away from its default, as the save writes it.
    std::string sample;
};

// Replaces each "{today}" with the day number, so "{today}.0" on day 739000 becomes "739000.0". It
// is called inside the tests because the table is built before a fixture has set the fake clock; a
// day number written into the table then could differ from the one the module sees.
std::string WithToday(std::string text) {
    const std::string today = std::to_string(molvane::TimeUtils::GetCurrentTimeSpan(false).Days());
    // The inserted digits cannot contain the token, so the search ends; 7 is the token's length.
    for (size_t at = text.find("{today}"); at != std::string::npos; at = text.find("{today}"))
        text.replace(at, 7, today);
    return text;
}

// These texts are compared character by character with the module's dump, so member order, spacing
// and number form matter: a day held as a floating-point number must be written 738990.0, not
// 738990. A new member in a record needs its place in both texts.
const RecordCase kRecords[] = {
    {"DailyBonusManager", [](engine::GameObject* o) { return o->AddComponent<DailyBonusManager>(); },
     R"({"claimCount":0,"lastClaimDay":-1,"lastCheckDay":0})",
     R"({"claimCount":2,"lastClaimDay":739000,"lastCheckDay":739000})"},
    {"TimePackManager", [](engine::GameObject* o) { return o->AddComponent<TimePackManager>(); },
     R"({"packData":{"WelcomePack":{"time":{today}.0,"isBuy":false,"isShow":true}}})",
     R"({"packData":{"WelcomePack":{"time":738990.0,"isBuy":true,"isShow":false}}})"},
    {"ChristmasEventManager", [](engine::GameObject* o) { return o->AddComponent<ChristmasEventManager>(); },
     R"({"levelChristmas":1,"levelClaimedNormal":[],"levelClaimedPass":[],"levelRewardItem":[]})",
     R"({"levelChristmas":4,"levelClaimedNormal":[12,14],"levelClaimedPass":[12],"levelRewardItem":[12,14,16]})"},
    {"DuckRaceEventManager", [](engine::GameObject* o) { return o->AddComponent<DuckRaceEventManager>(); },
     R"({"curScore":0,"curRank":-1,"curRaceStartTime":-1,"receiveRewardTime":0,"raceFinishTime":0,"bots":[],)"
     R"("state":0})",
     R"({"curScore":5,"curRank":3,"curRaceStartTime":1718000000,"receiveRewardTime":1718009000,)"
     R"("raceFinishTime":1718008000,"bots":[{"botId":"8","curBotScore":5,"rolledTimes":3,)"
     R"("raceFinishTime":1718007000}],"state":2})"},
    {"VipMemberManager", [](engine::GameObject*) { return VipMemberManager::I(); },
     R"({"lastDailyClaimDateString":""})", R"({"lastDailyClaimDateString":"2024-06-10T08:15:00"})"},
    {"NotificationManager",
     [](engine::GameObject* o) { return o->AddComponent<Velmora::Libs::InternalOsNotification>(); },
     R"({"ConsentStatus":0})", R"({"ConsentStatus":1})"},
};

// Runs each test once per table row, with a fresh module and the device clock held at 09:00 on 10
// June 2024.
class SaveRecordsTest : public testing::TestWithParam<RecordCase> {
protected:
    SaveRecordsTest() {
        clock->SetLocalNow(engine::DateTime(2024, 6, 10, 9, 0, 0));
        engine::DeviceClock::Set(clock);
        molvane::TimeUtils::UseDeviceTimeNow();
        VipMemberManager::ResetForTests();
        // Made last, so that a module reading the date while it is built already gets the fake
        // clock.
        module = GetParam().make(engine::GameObject::Create("Records"));
    }
    // The VIP singleton and the device clock outlive the fixture; both are reset so that the next
    // test starts without this one's state.
    ~SaveRecordsTest() override {
        VipMemberManager::ResetForTests();
        engine::DeviceClock::Reset();
    }

    engine::Application app;
    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>();
    molvane::ISaveable* module = nullptr;
};

TEST_P(SaveRecordsTest, AnEmptyTextGivesTheDefaults) {
    EXPECT_EQ(module->SaveKey(), GetParam().key);
    module->SetData("");
    EXPECT_EQ(module->GetData().dump(), WithToday(GetParam().defaults));
}

TEST_P(SaveRecordsTest, TheRecordReadsBackAsItWasWritten) {
    module->SetData(GetParam().sample);
    EXPECT_EQ(module->GetData().dump(), GetParam().sample);
}

TEST_P(SaveRecordsTest, ABadTextFallsBackToTheDefaultsWithOneLogLine) {
    // The first is no JSON at all; the other two parse, but are an array and a string where a
    // record must be an object.
    for (const char* bad : {"{not json", "[1,2]", "\"text\""}) {
        SCOPED_TRACE(bad);
        // Loads non-default values first; otherwise a module that merely ignored the bad text
        // would pass too.
        module->SetData(GetParam().sample);
        engine::LogCapture log;
        module->SetData(bad);
        EXPECT_EQ(module->GetData().dump(), WithToday(GetParam().defaults));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(std::string("[") + GetParam().key + "]"), std::string::npos)
            << log.Lines()[0].text;
    }
}

TEST_P(SaveRecordsTest, AMemberOfTheWrongTypeKeepsItsDefaultAndIsNamed) {
    auto sample = nlohmann::ordered_json::parse(GetParam().sample);
    // ordered_json keeps the members as written, so this is the record's own first member, such as
    // claimCount, and not the alphabetically first.
    const std::string first = sample.begin().key();
    // A fraction fits none of the first members in the table, which are whole numbers, an object
    // and a string.
    sample[first] = 12.5;
    engine::LogCapture log;
    module->SetData(sample.dump());
    const auto defaults = nlohmann::ordered_json::parse(WithToday(GetParam().defaults));
    EXPECT_EQ(module->GetData()[first], defaults[first]);
    EXPECT_EQ(log.Count(first), 1);
}

INSTANTIATE_TEST_SUITE_P(Modules, SaveRecordsTest, testing::ValuesIn(kRecords),
                         [](const testing::TestParamInfo<RecordCase>& info) {
                             // The test framework takes letters, digits and underscores in this
                             // suffix and needs it unique; a new row's key must keep to that.
                             return std::string(info.param.key);
                         });

}  // namespace
