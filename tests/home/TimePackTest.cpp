// The timed packs' periods: two days shown, two days hidden, and a purchase hides the pack for the
// rest of its show period.

#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/time/DeviceClock.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "home/shop/TimePackManager.h"

namespace {

// Checks when a timed pack is offered, using a fake clock so that "today" is always the same day.
// Load writes a record whose period began a chosen number of days ago, and a test then asks
// isCanShow and looks at what the record became. Asking is not a plain read: it can switch the
// period and mark the data changed, so the order of the checks matters.
class TimePackTest : public testing::Test {
protected:
    TimePackTest() {
        clock->SetLocalNow(engine::DateTime(2024, 6, 10, 10, 0, 0));
        // The fake clock is in place before the time source is chosen and the manager is made, so
        // both start from the fixed date.
        engine::DeviceClock::Set(clock);
        molvane::TimeUtils::UseDeviceTimeNow();
        packs = engine::GameObject::Create("Main")->AddComponent<TimePackManager>();
    }
    // The clock is set for the whole process, so it is put back for the tests that follow.
    ~TimePackTest() override { engine::DeviceClock::Reset(); }

    static double Today() { return molvane::TimeUtils::GetCurrentTimeSpan(false).Days(); }
    void Load(double daysAgo, bool isBuy, bool isShow) {
        TimePackSaveData saved;
        saved.packData.Set(NamePack::WelcomePack, PackData{Today() - daysAgo, isBuy, isShow});
        packs->SetData(molvane::RecordToJson(saved).dump());
        // Clears the mark left by loading, so a later DataChanged tells only of a switch made by
        // isCanShow.
        packs->SetDataChanged(false);
    }
    const PackData& Welcome() const { return *packs->Data().packData.Find(NamePack::WelcomePack); }

    engine::Application app;
    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>();
    TimePackManager* packs = nullptr;
};

struct PeriodCase {
    const char* name;
    double daysAgo;
    bool isBuy, isShow;
    bool shown;
    bool switched;
};

class TimePackPeriods : public TimePackTest, public testing::WithParamInterface<PeriodCase> {};

TEST_P(TimePackPeriods, ThePeriodSwitchesAfterTwoDays) {
    const PeriodCase& c = GetParam();
    Load(c.daysAgo, c.isBuy, c.isShow);
    // Must come first, since this call does the switching that the next three lines check.
    EXPECT_EQ(packs->isCanShow(NamePack::WelcomePack), c.shown);
    EXPECT_EQ(packs->DataChanged(), c.switched);
    // A new period starts today, not where the old one ran out, so a pack hidden for seven days
    // switches once and does not catch up on missed periods.
    EXPECT_EQ(Welcome().time, c.switched ? Today() : Today() - c.daysAgo);
    EXPECT_EQ(Welcome().isShow, c.switched ? !c.isShow : c.isShow);
}

// Two days is the first age that switches: one day keeps the period, two turn it over. A bought
// pack stays hidden while its show period lasts, yet is offered again when the hidden period ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimePackPeriods,
    testing::Values(PeriodCase{"ShownOneDay", 1, false, true, true, false},
                    PeriodCase{"BoughtOneDayAgo", 1, true, true, false, false},
                    PeriodCase{"ShownTwoDaysThenHidden", 2, false, true, false, true},
                    PeriodCase{"BoughtTwoDaysAgoThenHidden", 2, true, true, false, true},
                    PeriodCase{"HiddenOneDay", 1, false, false, false, false},
                    PeriodCase{"HiddenTwoDaysThenOfferedAgain", 2, true, false, true, true},
                    PeriodCase{"HiddenForAWeekSwitchesOnce", 7, false, false, true, true}),
    [](const testing::TestParamInfo<PeriodCase>& info) { return std::string(info.param.name); });

TEST_F(TimePackTest, AFirstLoadStartsAShowPeriodAndIsSaved) {
    packs->SetData("");
    EXPECT_TRUE(packs->DataChanged());
    EXPECT_EQ(Welcome().time, Today());
    EXPECT_TRUE(packs->isCanShow(NamePack::WelcomePack));
    packs->BuyPack(NamePack::WelcomePack);
    EXPECT_FALSE(packs->isCanShow(NamePack::WelcomePack));
}

TEST_F(TimePackTest, ACloudRecordReplacesTheRecordAsItIs) {
    packs->SetData("");
    packs->SetDataChanged(false);
    packs->ImportData(R"({"packData":{}})");
    EXPECT_TRUE(packs->Data().packData.Empty()) << "an import adds no entry";
    EXPECT_FALSE(packs->DataChanged());
    EXPECT_EQ(packs->GetDefaultData(), R"({"packData":{}})");
    // Asked last, because it may add the entry whose absence the lines above check.
    EXPECT_TRUE(packs->isCanShow(NamePack::WelcomePack)) << "a pack without an entry starts a show period";
}

}  // namespace
