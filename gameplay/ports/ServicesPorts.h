#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/Task.h"
#include "gameplay/ports/AnalyticsEvents.h"
#include "gameplay/ports/IPlayfabData.h"

// What gameplay calls of the platform facades (ads, purchases, backend and cloud save, analytics,
// notifications). Each interface is implemented by the facade of that name in services/ and reached
// through Port<T>(). Every callback is delivered on the main thread.

// The kinds of ad. The mediation serves Banner, Inter and Reward; the second network AppOpenAd and
// Banner; the last two kinds are served by neither.
enum class AdType : int32_t {
    Banner = 0,
    Inter = 1,
    Reward = 2,
    AppOpenAd = 3,
    CollapsibleBanner = 4,
    RewardedInterstitial = 5
};

class IGameAds {
public:
    virtual ~IGameAds() = default;
    // Starts both ad services.
    virtual void Init() = 0;
    // The saved remove-ads flag.
    virtual bool IsRemovedAds() const = 0;
    virtual void ShowBanner() = 0;
    // Hides an ad of that type when the ad integration has a service for it.
    virtual void HideAd(AdType type) = 0;
    // A rewarded video for the placement; `callback` runs when the ad has closed (at once while the
    // ad network has not started; never when no ad could be shown).
    virtual void ShowReward(std::function<void()> callback, const std::string& whereToWatch) = 0;
    // An interstitial for the placement when one may be shown; `callback` (may be empty) runs when it
    // has closed, or at once.
    virtual void ShowInterstitial(std::function<void()> callback, const std::string& whereToWatch) = 0;
};

class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
    // Starts the analytics and crash-reporting service.
    virtual void Init() = 0;
};

class IFirebaseManager {
public:
    virtual ~IFirebaseManager() = default;
    // Sends the event with its non-null fields while the service is initialised; drops failures.
    virtual void LogEventIgnoreAllNull(const Velmora::Libs::AnalyticEvent& analyticEvent) = 0;
};

class IGameIAP {
public:
    virtual ~IGameIAP() = default;
    virtual void Init() = 0;
};

class IGameServices {
public:
    virtual ~IGameServices() = default;
    // Becomes the settings provider of the sign-in and backend managers and starts them.
    virtual void Init() = 0;
};

class IGameNotification {
public:
    virtual ~IGameNotification() = default;
    // Sets up the notifications; ends one frame later.
    virtual engine::Routine InitNotification() = 0;
};

// Sends an analytics event through the wired analytics facade, when there is one.
void LogAnalyticEvent(const Velmora::Libs::AnalyticEvent& analyticEvent);
