#pragma once

#include "gameplay/ports/PortSingleton.h"
#include "gameplay/ports/ServicesPorts.h"

class FirebaseManager;

// The analytics facade of the start-up sequence: Init starts the analytics wrapper on the same
// object; until its start-up check has answered, events are dropped.
class GameAnalytics : public PortSingleton<GameAnalytics, IGameAnalytics> {
public:
    void Init() override;

    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override;

private:
    FirebaseManager* _firebaseManager = nullptr;
};
