/*
 * Plays an ad network with one shared app-open unit and a separate unit for each banner view, all
 * timed by the clock passed in. A load request stores its answer and restarts the unit; the unit's
 * callbacks then deliver a new ad handle or the error, and pass later show events to the current
 * handle. Banner views list themselves with the network, which must outlive them.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>

// A handle on the network's shared unit, held by reference, so it must not be used once the
// network is gone. Destroying the handle does not destroy the unit.
class SimulatedAdNetwork::AppOpenAd : public IAppOpenAd {
public:
    explicit AppOpenAd(SimulatedAdUnit& unit) : unit_(unit) {}
    bool CanShowAd() override { return !destroyed_ && unit_.Ready(); }
    void Show() override {
        if (!destroyed_) unit_.Show();
    }
    void Destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        // An ad on screen is not discarded, so its close can still be reported to the handle.
        if (!unit_.Showing()) unit_.Discard();
    }

private:
    SimulatedAdUnit& unit_;
    bool destroyed_ = false;
};

SimulatedAdNetwork::SimulatedAdNetwork(Settings settings, SimulatedAdClock& clock,
                                       std::shared_ptr<std::mt19937> random)
    : settings_(std::move(settings)),
      clock_(clock),
      random_(random),
      appOpen_("App-open ad", settings_.appOpen, clock, random, settings_.autoClose) {
    appOpen_.onLoaded = [this] {
        auto ad = std::make_shared<AppOpenAd>(appOpen_);
        // Kept only weakly: the caller owns the ad, and once it lets go, lock() gives null and
        // later events are dropped.
        current_ = ad;
        // The slot is emptied before the call, so the answer runs once, and a new load requested
        // from inside it can store its own answer.
        if (auto answer = std::exchange(pendingAnswer_, nullptr)) answer(ad, {});
    };
    appOpen_.onLoadFailed = [this](const std::string& error) {
        if (auto answer = std::exchange(pendingAnswer_, nullptr)) answer(nullptr, error);
    };
    appOpen_.onOpened = [this] {
        if (auto ad = current_.lock()) ad->OnAdFullScreenContentOpened.Invoke();
    };
    appOpen_.onShowFailed = [this](const std::string& error) {
        if (auto ad = current_.lock()) ad->OnAdFullScreenContentFailed.Invoke(error);
    };
    appOpen_.onClosed = [this] {
        if (auto ad = current_.lock()) ad->OnAdFullScreenContentClosed.Invoke();
    };
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::Initialize(std::function<void()> onCompleted) {
    // Only the first call's callback is kept and run, after the start-up delay; later calls return
    // without an answer.
    if (initStarted_) return;
    initStarted_ = true;
    clock_.After(settings_.initLatency, std::move(onCompleted));
}

void SimulatedAdNetwork::LoadAppOpenAd(
    const std::string& adUnitId,
    std::function<void(std::shared_ptr<IAppOpenAd>, const std::string&)> answer) {
    lastAppOpenUnit_ = adUnitId;
    // One answer is held at a time, so a new request replaces one that is still waiting.
    pendingAnswer_ = std::move(answer);
    appOpen_.Discard();
    appOpen_.Load();
}

std::unique_ptr<IBannerView> SimulatedAdNetwork::CreateBannerView(const std::string& adUnitId, AdSize size) {
    return std::make_unique<SimulatedBannerView>(*this, adUnitId, size);
}

SimulatedBannerView* SimulatedAdNetwork::VisibleBanner() const {
    // When several banners are visible, the one created first is returned.
    for (SimulatedBannerView* view : views_)
        if (view->Visible()) return view;
    return nullptr;
}

SimulatedBannerView::SimulatedBannerView(SimulatedAdNetwork& network, std::string adUnitId, AdSize size)
    : network_(network),
      adUnitId_(std::move(adUnitId)),
      size_(size),
      unit_("Banner", network.settings_.banner, network.clock_, network.random_, false) {
    // A bare pointer, which the destructor takes out again so that VisibleBanner never reads a
    // dead view.
    network_.views_.push_back(this);
    unit_.onLoaded = [this] {
        loaded_ = true;
        OnBannerAdLoaded.Invoke();
    };
    unit_.onLoadFailed = [this](const std::string& error) { OnBannerAdLoadFailed.Invoke(error); };
}

SimulatedBannerView::~SimulatedBannerView() {
    auto& views = network_.views_;
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

void SimulatedBannerView::LoadAd(const std::map<std::string, std::string>& extras) {
    if (destroyed_) return;
    extras_ = extras;
    // Cleared for each new load and set again only by onLoaded, so a failed reload leaves the view
    // not loaded. The counter below counts requests, not successes.
    loaded_ = false;
    unit_.Discard();
    ++network_.bannerLoads_;
    unit_.Load();
}

void SimulatedBannerView::Destroy() {
    // Stays set for good, so later LoadAd calls do nothing; the view remains in the network's list
    // until its destructor runs.
    destroyed_ = true;
    unit_.Discard();
}
