#pragma once

#include <memory>
#include <random>
#include <vector>

#include "platform/ads/SimulatedAdUnit.h"
#include "services/ads/IAdNetwork.h"

class SimulatedBannerView;

// An in-process second ad network: app-open ads and banners with configurable fill, latency, show
// length and scripted outcomes. Answers and events come from the clock, which the main thread
// advances.
class SimulatedAdNetwork : public IAdNetwork {
public:
    struct Settings {
        float initLatency = 1.0f;
        bool autoClose = true;  // headless: an ad closes after its show length
        SimulatedAdSettings appOpen;
        SimulatedAdSettings banner;
        AdSize bannerSize{1080, 170};
    };

    SimulatedAdNetwork(Settings settings, SimulatedAdClock& clock, std::shared_ptr<std::mt19937> random);
    ~SimulatedAdNetwork() override;

    void SetDeliverEventsOnMainThread(bool onMainThread) override { mainThread_ = onMainThread; }
    void Initialize(std::function<void()> onCompleted) override;
    void LoadAppOpenAd(const std::string& adUnitId,
                       std::function<void(std::shared_ptr<IAppOpenAd>, const std::string&)> answer) override;
    AdSize AnchoredAdaptiveBannerSizeForFullWidth() override { return settings_.bannerSize; }
    std::unique_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size) override;

    SimulatedAdUnit& AppOpen() { return appOpen_; }
    // The banner views that exist now (the overlay draws the visible one).
    const std::vector<SimulatedBannerView*>& BannerViews() const { return views_; }
    SimulatedBannerView* VisibleBanner() const;
    bool DeliversOnMainThread() const { return mainThread_; }
    const std::string& LastAppOpenUnit() const { return lastAppOpenUnit_; }
    // Banner loads of every view so far, oldest first.
    int BannerLoads() const { return bannerLoads_; }

    // Settings of banners made from now on.
    SimulatedAdSettings& BannerSettings() { return settings_.banner; }

private:
    friend class SimulatedBannerView;
    class AppOpenAd;

    Settings settings_;
    SimulatedAdClock& clock_;
    std::shared_ptr<std::mt19937> random_;
    SimulatedAdUnit appOpen_;
    std::weak_ptr<AppOpenAd> current_;
    std::function<void(std::shared_ptr<IAppOpenAd>, const std::string&)> pendingAnswer_;
    std::vector<SimulatedBannerView*> views_;
    std::string lastAppOpenUnit_;
    bool mainThread_ = false;
    bool initStarted_ = false;
    int bannerLoads_ = 0;
};

// A banner view of the simulated network: shown from its load until it is hidden or destroyed.
class SimulatedBannerView : public IBannerView {
public:
    SimulatedBannerView(SimulatedAdNetwork& network, std::string adUnitId, AdSize size);
    ~SimulatedBannerView() override;

    void LoadAd(const std::map<std::string, std::string>& extras) override;
    void Hide() override { visible_ = false; }
    void Destroy() override;

    bool Visible() const { return visible_ && loaded_ && !destroyed_; }
    const std::map<std::string, std::string>& Extras() const { return extras_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    AdSize Size() const { return size_; }

private:
    SimulatedAdNetwork& network_;
    std::string adUnitId_;
    AdSize size_;
    SimulatedAdUnit unit_;
    std::map<std::string, std::string> extras_;
    bool visible_ = true;
    bool loaded_ = false;
    bool destroyed_ = false;
};
