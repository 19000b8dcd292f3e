/*
 * Finds the FirebaseManager on its own game object when waking and starts it on Init.
 */
#include "services/analytics/GameAnalytics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/analytics/FirebaseManager.h"

void GameAnalytics::Awake() {
    PortSingleton::Awake();
    _firebaseManager = gameObject()->GetComponent<FirebaseManager>();
}

void GameAnalytics::Init() {
    // Looked up again, so a wrapper added after Awake is still found.
    if (!_firebaseManager) _firebaseManager = gameObject()->GetComponent<FirebaseManager>();
    if (!_firebaseManager) {
        engine::Log::Warning("[GameAnalytics] No analytics wrapper on this object; events are not sent");
        return;
    }
    _firebaseManager->Init();
}
