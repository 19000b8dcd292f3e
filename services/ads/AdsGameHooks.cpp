/*
 * Holds one process-wide set of callbacks through which the ad services reach the game. The set
 * starts out filled by Defaults(), and Reset() puts those same defaults back. Callers go through
 * the static wrappers, which tolerate an empty callback, while the game side overwrites fields of
 * Current() directly.
 */
#include "services/ads/AdsGameHooks.h"

#include "engine/core/Log.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/NoticePopup.h"

namespace {
AdsGameHooks Defaults() {
    AdsGameHooks hooks;
    hooks.stage = [] { return 0; };
    hooks.isRemovedAds = [] { return false; };
    hooks.pauseMusic = [] {
        if (molvane::SoundManager::IsSingletonAlive()) molvane::SoundManager::I()->PauseMusic();
    };
    hooks.resumeMusic = [] {
        if (molvane::SoundManager::IsSingletonAlive()) molvane::SoundManager::I()->ResumeMusic();
    };
    // The player reads it in the notice popup; without a view manager it goes to the log.
    hooks.showNotice = [](const std::string& text) {
        NoticePopup* notice = nullptr;
        if (molvane::UIManager::IsSingletonAlive())
            notice = molvane::UIManager::I()->Open<NoticePopup>(Define::UIName::NOTICE_POPUP);
        if (notice)
            notice->Init(NoticePopupModel(text, true, {}));
        else
            engine::Log::Warning("[GameAds] " + text);
    };
    return hooks;
}
}  // namespace

AdsGameHooks& AdsGameHooks::Current() {
    static AdsGameHooks hooks = Defaults();
    return hooks;
}

void AdsGameHooks::Reset() {
    // Assigns into the existing static object, so references taken earlier from Current() stay
    // valid and see the defaults.
    Current() = Defaults();
}

int AdsGameHooks::Stage() {
    // Calling an empty std::function throws, so an unset hook reads as stage 0, which is below the
    // interstitial threshold of 6.
    return Current().stage ? Current().stage() : 0;
}
bool AdsGameHooks::IsRemovedAds() {
    return Current().isRemovedAds && Current().isRemovedAds();
}
void AdsGameHooks::PauseMusic() {
    if (Current().pauseMusic) Current().pauseMusic();
}
void AdsGameHooks::ResumeMusic() {
    if (Current().resumeMusic) Current().resumeMusic();
}
void AdsGameHooks::ShowNotice(const std::string& key) {
    auto* localization = tessaro::localization::LocalizationManager::Instance();
    // Without a localization manager the raw key is shown.
    const std::string text = localization ? localization->GetString(key) : key;
    if (Current().showNotice) Current().showNotice(text);
}
