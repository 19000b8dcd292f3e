// The desktop's local reminders: the schedule file in the data folder.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/notifications/LocalNotificationService.h"
#include "tests/foundation/SaveTestSupport.h"

namespace {

using Velmora::Libs::PostPermission;

TEST(LocalNotificationService, TheScheduleFileListsTheRemindersUntilTheyAreCancelled) {
    savetest::TempFolder folder;
    platform::LocalNotificationService service(folder.path());
    ASSERT_TRUE(service.RegisterChannel("game_channel0", "Default Game Channel", "Generic notifications"));
    // The test reads the file straight after this call, with no frame or wait between, so the
    // reminder has to be on disk when SendNotification returns.
    service.SendNotification("game_channel0", {"Title", "Body", engine::DateTime(2024, 6, 14, 9, 0, 0)},
                             "icon_0", "icon_1");
    auto file = nlohmann::json::parse(savetest::ReadBytes(folder.path() / "notifications.json"));
    ASSERT_EQ(file["scheduled"].size(), 1u);
    EXPECT_EQ(file["scheduled"][0]["fireTime"], "2024-06-14T09:00:00");
    EXPECT_EQ(file["scheduled"][0]["title"], "Title");
    service.CancelAllScheduledNotifications();
    // The first parse is a copy, so the cancel shows only in a second read. The file must still be
    // there as valid JSON.
    file = nlohmann::json::parse(savetest::ReadBytes(folder.path() / "notifications.json"));
    EXPECT_TRUE(file["scheduled"].empty());
    // Sending a reminder does not count as asking; the status changes on RequestPermission, with
    // no answer to wait for.
    EXPECT_EQ(service.PermissionStatus(), PostPermission::NotRequested);
    service.RequestPermission();
    EXPECT_EQ(service.PermissionStatus(), PostPermission::Allowed);
}

}  // namespace
