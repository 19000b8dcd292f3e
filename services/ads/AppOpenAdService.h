#pragma once

#include <memory>

#include "engine/time/DateTime.h"
#include "services/ads/BaseAdService.h"
#include "services/ads/IAdNetwork.h"

// The full-screen ad shown when the player comes back to the game. A loaded ad counts for 4 hours;
// a failed load retries after 30, 45 and 60 s of game time.
class AppOpenAdService : public BaseAdService {
public:
    static constexpr double kExpireHours = 4;
    static constexpr const char* kPlacement = "open_ads";

    AppOpenAdService(IAdNetwork& network, std::string adUnitId);
    ~AppOpenAdService() override;

    // The application came to the foreground (true) or left it.
    void OnAppStateChanged(bool foreground);

    bool IsLoaded() override;
    void ShowAd(const std::string& adWhere, const AdOptions& options,
                std::function<void()> onClosed) override;
    void HideAd() override {}
    void LoadAd() override;

    // The delay before the retry that follows the given count of failed loads in a row.
    static float RetryDelay(int countRetry) { return 15.0f * static_cast<float>(countRetry) + 15.0f; }

private:
    void OnLoaded(std::shared_ptr<IAppOpenAd> ad, const std::string& error);
    void Release();

    IAdNetwork& network_;
    std::string adUnitId;
    std::shared_ptr<IAppOpenAd> appOpenAd;
    engine::DateTime expireTime;
    std::vector<std::function<void()>> adUnsubscribe_;
};
