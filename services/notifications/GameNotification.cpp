/*
 * Supplies the reminder texts and ties this object to the scheduler at start-up. InitNotification
 * makes it the scheduler's Delegate; the scheduler then calls the two getters whenever it plans
 * reminders, so the texts and the free-spin state are those of that moment.
 */
#include "services/notifications/GameNotification.h"

#include <string>

#include "gameplay/core/GameLocalization.h"
#include "services/notifications/InternalOsNotification.h"

namespace {

// Without a live localization singleton the key stands in for the text: "STRING_NOTI_NICE_DAY"
// gives "<STRING_NOTI_NICE_DAY>".
std::string Text(const char* key) {
    return GameLocalization::IsSingletonAlive() ? GameLocalization::I()->GetString(key)
                                                : std::string("<") + key + ">";
}

}  // namespace

engine::Routine GameNotification::InitNotification() {
    using Velmora::Libs::InternalOsNotification;
    if (InternalOsNotification* scheduler = InternalOsNotification::I()) {
        scheduler->Delegate = this;
        if (scheduler->ConsentStatus() == Velmora::Libs::NotificationStatus::Unknown)
            scheduler->RequestPermission();
    }
    co_await engine::NextFrame();
}

Velmora::Libs::NormalDataNotification GameNotification::GetNormalDataNotification() {
    Velmora::Libs::NormalDataNotification texts;
    texts.weekendTitle = Text("STRING_NOTI_NICE_WEEKEND") + " 🥫🥫🥫";
    texts.weekendBody = "🥫 " + Text("STRING_NOTI_RELAXING_AND_FUN");
    // The scheduler draws the title and the body separately, so each title here has to make sense
    // with each body below.
    texts.normalDaysTitle = {"🥫 " + Text("STRING_NOTI_MISS_YOU"),
                             Text("STRING_NOTI_UNEXPECTED_SITUATION") + " 🍿🍿",
                             Text("STRING_NOTI_NICE_DAY") + " 🧂🧂🧂"};
    texts.normalDaysBody = {Text("STRING_NOTI_COME_TO_GAME") + " 🥫", Text("STRING_NOTI_HANDLE_SITUATION"),
                            "🧈  " + Text("STRING_NOTI_ ENTER_THE_GAME")};
    return texts;
}

Velmora::Libs::SupportDataNotification GameNotification::GetSupportDataNotification() {
    Velmora::Libs::SupportDataNotification support;
    support.data.push_back({8, Text("STRING_NOTI_FREE_GIFT"), Text("STRING_NOTI_PLAY_GAME_GET_FREE"), true});
    // The first test guards the call, because an empty std::function throws when called.
    support.data.push_back({0, Text("STRING_NOTI_HEY_THE_CHAMP"), Text("STRING_NOTI_LUCKY_WHEEL_REFIL"),
                            HaveFreeSpin && HaveFreeSpin()});
    return support;
}
