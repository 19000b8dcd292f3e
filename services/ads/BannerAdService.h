#pragma once

#include <memory>

#include "engine/routine/RoutineHandle.h"
#include "services/ads/BaseAdService.h"
#include "services/ads/IAdNetwork.h"

// The bottom banner during levels. Showing it replaces a loaded banner by a freshly loaded one in a
// new view; a failed load retries after 30, 45 and 60 s of game time.
class BannerAdService : public BaseAdService {
public:
    BannerAdService(IAdNetwork& network, std::string adUnitId);
    ~BannerAdService() override;

    bool IsLoaded() override { return isLoaded; }
    void ShowAd(const std::string& adWhere, const AdOptions& options,
                std::function<void()> onClosed) override;
    void HideAd() override;
    void LoadAd() override;

    IBannerView* View() const { return bannerView.get(); }
    // The extras of the last request.
    const std::map<std::string, std::string>& LastRequestExtras() const { return lastExtras_; }

private:
    void CreateView();
    void DestroyView();
    void OnLoaded();
    void OnLoadFailed();
    bool Option(const char* key) const;

    IAdNetwork& network_;
    std::string adUnitId;
    std::unique_ptr<IBannerView> bannerView;
    bool isLoaded = false;
    engine::RoutineHandle crAutoHideCollapsibleBanner;
    bool autoHidePending_ = false;
    std::vector<std::function<void()>> viewUnsubscribe_;
    std::map<std::string, std::string> lastExtras_;
};
