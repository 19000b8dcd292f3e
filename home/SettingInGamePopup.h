#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "gameplay/core/LanguageConfig.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
}  // namespace engine

// "Popup/SettingInGamePopup": the level's pause and settings, opened from the HUD while playing. It
// switches sound effects, music and vibration, chooses the language, and leaves for home or retries
// the level. From `kFreezeDelay` s after it opens until it closes the game's time scale is 0, so the
// level's countdown and timed routines stand still; whenever it closes the time scale is 1 again.
class SettingInGamePopup : public BasePopup {
public:
    static constexpr float kFreezeDelay = 0.5f;

    // Set by the template.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> musicButton;
    engine::Ref<engine::Button> hapticButton;
    engine::Ref<engine::Dropdown> localizeDropDown;
    engine::Ref<engine::GameObject> soundOffObject;
    engine::Ref<engine::GameObject> musicOffObject;
    engine::Ref<engine::GameObject> hapticOffObject;

    void OnOpen() override;
    void OnClose() override;

    void OnClickSoundButton();
    void OnClickMusicButton();
    void OnClickHapticButton();
    void OnLocalizeDropDownChanged(int option);
    void CloseSettingPopup();
    void OnClickHomeButton();
    void OnClickRetryButton();

    bool SoundStatus() const { return _soundStatus; }
    bool MusicStatus() const { return _musicStatus; }
    bool VibrationStatus() const { return _vibrationStatus; }

private:
    static engine::Routine FreezeAfterOpening(engine::Ref<SettingInGamePopup> self, int32_t opening);
    void ReadStatus();
    void RebuildLanguageOptions();
    void UpdateMarkers();
    void RetryConfirmed();

    bool _soundStatus = true;
    bool _musicStatus = true;
    bool _vibrationStatus = true;
    // The rows of the language table, taken when the popup is first opened.
    std::vector<LanguageData> languageConfig;
    bool _languagesTaken = false;
    // The positions in `languageConfig` of the rows the dropdown offers, in its order.
    std::vector<int> _offeredRows;
    // Counts the openings, so a freeze asked for by an earlier opening does nothing.
    int32_t _opening = 0;
};
