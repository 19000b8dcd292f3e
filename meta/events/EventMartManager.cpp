/*
 * Loads the mart's product table, indexes it and answers the questions about unlocking and time
 * left. Awake loads the rows and Init builds the index from them, so Init must come second.
 */
#include "meta/events/EventMartManager.h"

#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "gameplay/profile/UserData.h"
#include "meta/events/ChristmasEventManager.h"

void EventMartManager::Awake() {
    PortSingleton::Awake();
    if (!_christmasEventConfig.Load(ChristmasEventMartConfigSO::PATH) ||
        _christmasEventConfig.Datas().empty())
        engine::Log::Error(std::string("[EventMartManager] ") + ChristmasEventMartConfigSO::PATH +
                           " has no product row; the mart sells nothing");
}

void EventMartManager::Init() {
    _christmasEventConfig.Init();
}

std::vector<EventMartData> EventMartManager::GetChristmasEventMartData() const {
    return _christmasEventConfig.ChristmasEventMartConfigDic();
}

// Without user data the feature counts as locked.
bool EventMartManager::IsUnlockFeature() const {
    return UserData::I() && UserData::I()->Stage() >= EVENT_MART_UNLOCK_STAGE;
}

int64_t EventMartManager::GetChristmasEventMartTimeLeft() const {
    const ChristmasEventManager* event = ChristmasEventManager::I();
    if (!event) return 0;
    // The cast cuts toward zero: 0.9 seconds left gives 0, and so does -0.9.
    return static_cast<int64_t>((event->EventEndDate() - engine::DeviceClock::Now()).TotalSeconds());
}
