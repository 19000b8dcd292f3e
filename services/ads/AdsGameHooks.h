#pragma once

#include <functional>
#include <string>

// What the ad services ask of the game around them: the player's stage, the remove-ads flag, the
// music, and the notice shown when no video is ready. The ads facade and the composition set them;
// each has a safe default, so the services run alone in tests.
struct AdsGameHooks {
    std::function<int()> stage;
    std::function<bool()> isRemovedAds;
    std::function<void()> pauseMusic;
    std::function<void()> resumeMusic;
    std::function<void(const std::string& text)> showNotice;

    static AdsGameHooks& Current();
    // Back to the defaults: stage 0, ads not removed, the sound manager's music, a logged notice.
    static void Reset();

    static int Stage();
    static bool IsRemovedAds();
    static void PauseMusic();
    static void ResumeMusic();
    // Shows the localized text of a key in a notice with its close button.
    static void ShowNotice(const std::string& key);
};
