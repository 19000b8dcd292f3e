/*
 * Loads the bottom banner and reloads it for each show request, with extras built from the stored
 * options. ShowAd stores the request and discards a loaded view; LoadAd then creates a view if
 * none is held and sends the request, and the view's events lead to OnLoaded or OnLoadFailed. A
 * collapsible banner with auto-hide is replaced by a plain one shortly after loading, through a
 * delayed ShowAd. The constructor already starts a first, plain load.
 */
#include "services/ads/BannerAdService.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/molvane/invoke/Invoker.h"
#include "services/ads/AdmobOptionKey.h"

namespace {
// A version-4 GUID in its standard text form.
std::string NewGuid() {
    engine::SystemRandom random;
    unsigned char bytes[16];
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random.Next(256));
    // Sets the version nibble to 4 and keeps the low four bits: 0xA7 becomes 0x47.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // Sets the top two bits to the variant 10: 0xF3 becomes 0xB3.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    // 32 hex digits, 4 hyphens and the closing null make 37.
    char text[37];
    std::snprintf(text, sizeof(text), "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}
}  // namespace

BannerAdService::BannerAdService(IAdNetwork& network, std::string unitId)
    : network_(network), adUnitId(std::move(unitId)) {
    Options = {{AdmobOptionKey::IS_COLLAPSIBLE_BANNER, "false"},
               {AdmobOptionKey::IS_COLLAPSIABLE_BANNER_AUTO_HIDE, "false"}};
    LoadAd();
}

BannerAdService::~BannerAdService() {
    if (autoHidePending_) Invoker::StopInvoke(crAutoHideCollapsibleBanner);
    DestroyView();
}

bool BannerAdService::Option(const char* key) const {
    auto it = Options.find(key);
    return it != Options.end() && it->second == "true";
}

void BannerAdService::LoadAd() {
    engine::Log::Info("BannerAdService LoadAd");
    isLoaded = false;
    if (!bannerView) CreateView();
    std::map<std::string, std::string> extras;
    if (Option(AdmobOptionKey::IS_COLLAPSIBLE_BANNER)) {
        extras["collapsible"] = "bottom";
        // Generated on every collapsible load, retries included, so a request does not reuse the
        // id of the one before.
        extras["collapsible_request_id"] = NewGuid();
    }
    lastExtras_ = extras;
    bannerView->LoadAd(extras);
}

void BannerAdService::DestroyView() {
    // These actions refer to events inside the view, so they run before it is reset.
    for (auto& undo : viewUnsubscribe_) undo();
    viewUnsubscribe_.clear();
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

void BannerAdService::CreateView() {
    DestroyView();
    bannerView = network_.CreateBannerView(adUnitId, network_.AnchoredAdaptiveBannerSizeForFullWidth());
    IBannerView& view = *bannerView;
    auto keep = [this](auto& event, auto handler) {
        auto token = event.Add(std::move(handler));
        viewUnsubscribe_.push_back([&event, token] { event.Remove(token); });
    };
    keep(view.OnBannerAdLoaded, [this] { OnLoaded(); });
    keep(view.OnBannerAdLoadFailed, [this](const std::string&) { OnLoadFailed(); });
    keep(view.OnAdPaid, [] {});
    keep(view.OnAdImpressionRecorded, [] {});
    keep(view.OnAdClicked, [] {});
    keep(view.OnAdFullScreenContentOpened, [] {});
    keep(view.OnAdFullScreenContentClosed, [] {});
}

void BannerAdService::ShowAd(const std::string& where, const AdOptions& options,
                             std::function<void()> onClosed) {
    BaseAdService::ShowAd(where, options, std::move(onClosed));
    // A pending swap belongs to the previous request; left running, it would replace the banner
    // asked for now with a plain one under the old placement.
    if (autoHidePending_) {
        Invoker::StopInvoke(crAutoHideCollapsibleBanner);
        autoHidePending_ = false;
    }
    // A view whose load has not finished is kept and gets the new request; only a loaded one is
    // replaced.
    if (isLoaded) {
        DestroyView();
        isLoaded = false;
    }
    LoadAd();
}

void BannerAdService::HideAd() {
    if (bannerView) bannerView->Hide();
}

void BannerAdService::OnLoaded() {
    countRetry = 0;
    isLoaded = true;
    if (Option(AdmobOptionKey::IS_COLLAPSIBLE_BANNER) &&
        Option(AdmobOptionKey::IS_COLLAPSIABLE_BANNER_AUTO_HIDE)) {
        const std::string where = adWhere;
        autoHidePending_ = true;
        // After 0.4 s ShowAd finds isLoaded true and swaps the view. The new options carry "false"
        // for collapsible, so the next OnLoaded schedules nothing and the cycle ends.
        crAutoHideCollapsibleBanner = Invoker::InvokeDelay(
            0.4f, WhileAlive([this, where] {
                // Cleared first, so ShowAd does not try to stop the very routine that is running
                // it.
                autoHidePending_ = false;
                ShowAd(where, {{AdmobOptionKey::IS_COLLAPSIBLE_BANNER, "false"}}, nullptr);
            }));
    }
}

void BannerAdService::OnLoadFailed() {
    countRetry += 1;
    // The fourth failure in a row stops the retries; a later ShowAd still loads, but the count
    // falls back to zero only on success.
    if (countRetry <= MaxRetry)
        Invoker::InvokeDelay(15.0f * static_cast<float>(countRetry) + 15.0f,
                             WhileAlive([this] { LoadAd(); }));
}
