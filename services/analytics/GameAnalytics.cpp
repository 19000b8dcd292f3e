#include "services/analytics/GameAnalytics.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "gameplay/ports/Port.h"

void GameAnalytics::Awake() {
    SingletonMono::Awake();
    if (I() != this) return;
    WirePort<IGameAnalytics>(this);
    WirePort<IFirebaseManager>(&_firebase);
}

void GameAnalytics::OnDestroy() {
    UnwirePort<IGameAnalytics>(this);
    UnwirePort<IFirebaseManager>(&_firebase);
    SingletonMono::OnDestroy();
}

void GameAnalytics::Init() {
    std::filesystem::path folder = _folder.empty() ? engine::Application::persistentDataPath() : _folder;
    if (folder.empty()) {
        engine::Log::Warning("[GameAnalytics] No data folder; analytics events are not kept");
        return;
    }
    _firebase.Initialise(folder / FirebaseManager::EVENT_LOG_FILE);
}
