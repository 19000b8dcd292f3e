#include "services/ads/AdsGameHooks.h"

#include "engine/core/Log.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"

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
    hooks.showNotice = [](const std::string& text) { engine::Log::Warning("[GameAds] " + text); };
    return hooks;
}
}  // namespace

AdsGameHooks& AdsGameHooks::Current() {
    static AdsGameHooks hooks = Defaults();
    return hooks;
}

void AdsGameHooks::Reset() {
    Current() = Defaults();
}

int AdsGameHooks::Stage() {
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
    const std::string text = tessaro::localization::LocalizationManager::Instance()->GetString(key);
    if (Current().showNotice) Current().showNotice(text);
}
