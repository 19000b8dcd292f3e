#pragma once

#include <filesystem>

#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/ports/ServicesPorts.h"
#include "services/analytics/FirebaseManager.h"

// The analytics facade: Init starts the event log in the player's data folder; until then events are
// dropped.
class GameAnalytics : public molvane::SingletonMono<GameAnalytics>, public IGameAnalytics {
public:
    void Init() override;
    // The folder of the event log (the application's data folder unless set).
    void SetDataFolder(std::filesystem::path folder) { _folder = std::move(folder); }
    FirebaseManager& Firebase() { return _firebase; }

    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    FirebaseManager _firebase;
    std::filesystem::path _folder;
};
