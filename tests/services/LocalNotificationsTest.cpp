// The local reminders: what a pause schedules and when, what a resume and a start cancel, and the
// posting permission asked once per save.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/time/DeviceClock.h"
#include "services/notifications/GameNotification.h"
#include "services/notifications/InternalOsNotification.h"

namespace {

using namespace Velmora::Libs;

// The device's service as the test sees it.
class FakeDevice : public ILocalNotificationService {
public:
    bool RegisterChannel(const std::string& id, const std::string&, const std::string&) override {
        channels.push_back(id);
        // A false answer plays a device that refuses the channel; the id is recorded either way.
        return registers;
    }
    void SendNotification(const std::string& channel, const NotificationData& data, const std::string& small,
                          const std::string& large) override {
        // Checked on each send, so every test that schedules something also checks the channel and
        // both icons.
        EXPECT_EQ(channel, "game_channel0");
        EXPECT_EQ(small, "icon_0");
        EXPECT_EQ(large, "icon_1");
        sent.push_back(data);
    }
    void CancelAllScheduledNotifications() override {
        ++scheduledCancels;
        // Emptying the list makes sent mean "still scheduled" and not "ever sent", which is why
        // the tests can check a cancel by looking for an empty list.
        sent.clear();
    }
    void CancelAllDisplayedNotifications() override { ++displayedCancels; }
    PostPermission PermissionStatus() const override { return permission; }
    // Counts the question but leaves permission as it was; the test alone decides what the device
    // answers.
    void RequestPermission() override { ++requests; }

    bool registers = true;
    PostPermission permission = PostPermission::NotRequested;
    std::vector<std::string> channels;
    std::vector<NotificationData> sent;
    int scheduledCancels = 0;
    int displayedCancels = 0;
    int requests = 0;
};

class LocalNotificationsTest : public testing::Test {
protected:
    LocalNotificationsTest() {
        // A fixed seed makes the random choices, such as the hour of a reminder, the same on every
        // run.
        engine::Random::InitState(3);
        engine::DeviceClock::Set(clock);
        // Half an hour before the 08:00 gift, so that today's gift is still ahead; a test that
        // needs another time sets it before Start.
        clock->SetLocalNow(engine::DateTime(2024, 6, 13, 7, 30, 0));  // a Thursday
    }
    // The clock is set for the whole process, so without the reset later tests would go on running
    // at this fixed time.
    ~LocalNotificationsTest() override { engine::DeviceClock::Reset(); }

    // The scheduler and the game's texts, started on the first frame.
    void Start(const std::string& saved = "") {
        engine::GameObject* main = engine::GameObject::Create("Main");
        scheduler = main->AddComponent<InternalOsNotification>();
        // The device and the saved text go in before the first Step, because the scheduler starts
        // on that frame. The texts are prepared by a coroutine afterwards, which gets a frame of
        // its own.
        scheduler->SetDeviceService(device);
        scheduler->SetData(saved);
        game = main->AddComponent<GameNotification>();
        app.Step(1.0f / 60.0f);
        game->StartCoroutine(game->InitNotification());
        app.Step(1.0f / 60.0f);
    }
    // Titles contain the text keys in these tests, so part of a key is enough to pick one kind of
    // reminder. The result keeps the order of sending, which the index checks rely on.
    std::vector<NotificationData> WithTitle(const std::string& fragment) const {
        std::vector<NotificationData> found;
        for (const auto& n : device->sent)
            if (n.Title.find(fragment) != std::string::npos) found.push_back(n);
        return found;
    }

    engine::Application app;
    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>();
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    InternalOsNotification* scheduler = nullptr;
    GameNotification* game = nullptr;
};

TEST_F(LocalNotificationsTest, LeavingOnAThursdayMorningSchedulesTheComeBackAndSupportReminders) {
    Start();
    app.SetPaused(true);
    app.Step(1.0f / 60.0f);

    // Days after the pause, counted from 13 June: 1 is 14 June and 30 is 13 July.
    const std::vector<int> days{1, 2, 4, 6, 8, 10, 12, 15, 18, 22, 26, 30};
    const engine::DateTime today(2024, 6, 13);
    std::vector<NotificationData> comeBack;
    // The come-back reminders have several different titles, so they are found as whatever is
    // neither a gift nor a refill.
    for (const auto& n : device->sent)
        if (n.Title.find("STRING_NOTI_FREE_GIFT") == std::string::npos &&
            n.Title.find("STRING_NOTI_HEY_THE_CHAMP") == std::string::npos)
            comeBack.push_back(n);
    ASSERT_EQ(comeBack.size(), days.size());
    for (size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(days[i]);
        const engine::DateTime fire = comeBack[i].FireTime;
        EXPECT_EQ(fire.Date(), today.AddDays(days[i]));
        // The hour is picked from three, so any of them is accepted; the date is what must match
        // exactly.
        EXPECT_TRUE(fire.Hour() == 9 || fire.Hour() == 11 || fire.Hour() == 22) << fire.ToString();
        // A remainder of zero means a full hour; 09:30 would leave half an hour of ticks.
        EXPECT_EQ(fire.TimeOfDay().Ticks() % engine::TimeSpan::TicksPerHour, 0);
        // Saturday 15 June, Sunday 23 June and Saturday 13 July.
        const bool weekend = days[i] == 2 || days[i] == 10 || days[i] == 30;
        EXPECT_EQ(comeBack[i].Title.find("STRING_NOTI_NICE_WEEKEND") != std::string::npos, weekend)
            << comeBack[i].Title;
    }

    const auto gifts = WithTitle("STRING_NOTI_FREE_GIFT");
    // Day 0 to day 30 makes 31 gifts, one more than the refills, whose midnight for today has
    // already passed.
    ASSERT_EQ(gifts.size(), 31u) << "today at 08:00 too, since the player left before it";
    EXPECT_EQ(gifts[0].FireTime, engine::DateTime(2024, 6, 13, 8, 0, 0));
    EXPECT_EQ(gifts[30].FireTime, engine::DateTime(2024, 7, 13, 8, 0, 0));
    const auto refills = WithTitle("STRING_NOTI_HEY_THE_CHAMP");
    ASSERT_EQ(refills.size(), 30u) << "the midnight refill never fires today";
    EXPECT_EQ(refills[0].FireTime, engine::DateTime(2024, 6, 14, 0, 0, 0));
}

// Exactly 08:00 counts as too late: a reminder must lie after the current time, so today's gift
// drops out and days 1 to 30 remain.
TEST_F(LocalNotificationsTest, LeavingAtEightGivesNoFreeGiftToday) {
    clock->SetLocalNow(engine::DateTime(2024, 6, 13, 8, 0, 0));
    Start();
    app.SetPaused(true);
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(WithTitle("STRING_NOTI_FREE_GIFT").size(), 30u);
    // 12 come-back reminders plus 30 gifts and 30 refills, 72 in all, so no other kind is sent.
    EXPECT_EQ(device->sent.size(), 12u + 60u);
}

TEST_F(LocalNotificationsTest, AStartAndAResumeCancelEveryReminder) {
    Start();
    EXPECT_EQ(device->channels, std::vector<std::string>{"game_channel0"});
    EXPECT_EQ(device->scheduledCancels, 1);
    EXPECT_EQ(device->displayedCancels, 1);
    app.SetPaused(true);
    app.Step(1.0f / 60.0f);
    app.SetPaused(false);
    app.Step(1.0f / 60.0f);
    EXPECT_TRUE(device->sent.empty());
    // One cancel from the start and one from the resume. The pause adds none, or this would be 3.
    EXPECT_EQ(device->scheduledCancels, 2);
    EXPECT_EQ(device->displayedCancels, 2);
}

TEST_F(LocalNotificationsTest, WithoutAChannelNothingIsEverScheduledOrCancelled) {
    // Must be set before Start, which is when the channel is registered.
    device->registers = false;
    Start();
    app.SetPaused(true);
    app.Step(1.0f / 60.0f);
    app.SetPaused(false);
    app.Step(1.0f / 60.0f);
    EXPECT_TRUE(device->sent.empty());
    EXPECT_EQ(device->scheduledCancels, 0);
    EXPECT_FALSE(scheduler->notificationManager()->IsReady());
}

// Builds the scheduler by hand, because Start would also add the component that supplies the
// texts.
TEST_F(LocalNotificationsTest, WithoutTheTextsAPauseSchedulesNothing) {
    engine::GameObject* main = engine::GameObject::Create("Main");
    scheduler = main->AddComponent<InternalOsNotification>();
    scheduler->SetDeviceService(device);
    app.Step(1.0f / 60.0f);
    app.SetPaused(true);
    app.Step(1.0f / 60.0f);
    EXPECT_TRUE(device->sent.empty());
}

// One row of the permission table: what the save and the device say, whether the question is
// asked, and the status afterwards. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores.
struct PermissionCase {
    const char* name;
    std::string saved;
    PostPermission device;
    bool asks;
    NotificationStatus after;
};

class LocalNotificationsPermission : public LocalNotificationsTest,
                                     public testing::WithParamInterface<PermissionCase> {};

TEST_P(LocalNotificationsPermission, ThePermissionIsAskedOncePerSave) {
    // Set before Start, since the decision to ask is made while the scheduler starts.
    device->permission = GetParam().device;
    Start(GetParam().saved);
    EXPECT_EQ(device->requests, GetParam().asks ? 1 : 0);
    EXPECT_EQ(scheduler->ConsentStatus(), GetParam().after);
    // The save counts as changed just when the question was asked, because only then does the
    // stored status move to REQUESTED.
    EXPECT_EQ(scheduler->DataChanged(), GetParam().asks);
}

// Asking needs both a save without the mark and a device that was never asked. In the second row
// the saved 1 is read back as REQUESTED and stops the question; in the last two the device's own
// state stops it, and the status stays Unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalNotificationsPermission,
    testing::Values(PermissionCase{"AFirstRunAsks", "", PostPermission::NotRequested, true,
                                   NotificationStatus::REQUESTED},
                    PermissionCase{"AnAskedSaveNeverAsksAgain", R"({"ConsentStatus":1})",
                                   PostPermission::NotRequested, false, NotificationStatus::REQUESTED},
                    PermissionCase{"AnAnsweredDeviceIsNotAsked", "", PostPermission::Denied, false,
                                   NotificationStatus::Unknown},
                    PermissionCase{"APendingQuestionIsNotAskedAgain", "", PostPermission::RequestPending,
                                   false, NotificationStatus::Unknown}),
    [](const testing::TestParamInfo<PermissionCase>& info) { return std::string(info.param.name); });

}  // namespace
