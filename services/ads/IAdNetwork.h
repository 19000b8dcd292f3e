#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"

// A loaded app-open ad of the second network.
class IAppOpenAd {
public:
    virtual ~IAppOpenAd() = default;
    virtual bool CanShowAd() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    engine::Event<> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<std::string> OnAdFullScreenContentFailed;
};

struct AdSize {
    int width = 0;
    int height = 0;
};

// A banner view of the second network: once its request has loaded, it shows the banner until it
// is hidden or destroyed.
class IBannerView {
public:
    virtual ~IBannerView() = default;
    // Loads a request; `extras` are text pairs that travel with it.
    virtual void LoadAd(const std::map<std::string, std::string>& extras) = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    engine::Event<> OnBannerAdLoaded;
    engine::Event<std::string> OnBannerAdLoadFailed;
    engine::Event<> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
};

// The second ad network (app-open ads and banners). Events and answers arrive on the main thread
// once SetDeliverEventsOnMainThread(true) was asked.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    virtual void SetDeliverEventsOnMainThread(bool onMainThread) = 0;
    virtual void Initialize(std::function<void()> onCompleted) = 0;
    // The answer holds the ad, or none and an error text.
    virtual void LoadAppOpenAd(
        const std::string& adUnitId,
        std::function<void(std::shared_ptr<IAppOpenAd>, const std::string& error)> answer) = 0;
    virtual AdSize AnchoredAdaptiveBannerSizeForFullWidth() = 0;
    virtual std::unique_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size) = 0;
};
