#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "gameplay/core/LanguageConfig.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class RectTransform;
}  // namespace engine

// What the home settings and the level's settings have in common: the sound effects, music and
// vibration switches, which the sound and vibration managers save, and the language drop-down, which
// offers the active rows of the language table and saves the chosen row's position in the whole
// table. The switch state and the options are read again at every opening, so a change made
// elsewhere shows.
class BaseSettingPopup : public BasePopup {
public:
    // Set by the template.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> musicButton;
    engine::Ref<engine::Button> hapticButton;
    engine::Ref<engine::Dropdown> localizeDropDown;
    engine::Ref<engine::GameObject> soundOffObject;
    engine::Ref<engine::GameObject> musicOffObject;
    engine::Ref<engine::GameObject> hapticOffObject;

    // Flips the switch and writes it to its manager, then clicks: the click is heard only when sound
    // effects are on afterwards.
    void OnClickSoundButton();
    void OnClickMusicButton();
    // The same, then one soft pulse, felt only when vibration is on afterwards.
    void OnClickHapticButton();
    // `option`: the position among the offered (active) rows.
    void OnLocalizeDropDownChanged(int option);

    bool SoundStatus() const { return _soundStatus; }
    bool MusicStatus() const { return _musicStatus; }
    bool VibrationStatus() const { return _vibrationStatus; }
    // The position in the whole table of each row the drop-down offers, in its order.
    const std::vector<int>& OfferedRows() const { return _offeredRows; }
    // Up to this many languages the open list is one column.
    static constexpr size_t kOneColumnLanguages = 6;

    // For the templates: lays out the three switches (from `top` down) and the drop-down under them
    // on `panel`, and connects them to `view`. The y of the drop-down's lower edge.
    static float BuildControls(engine::RectTransform* panel, BaseSettingPopup* view, float top);

protected:
    // The opening's first two steps: the switch state from the managers, the options from the table.
    void ReadStatusAndLanguages();
    // The opening's last step: the off markers, and the saved language shown in the drop-down.
    void ShowStatus();

private:
    void UpdateMarkers();

    bool _soundStatus = true;
    bool _musicStatus = true;
    bool _vibrationStatus = true;
    // The rows of the language table, taken when the popup is first opened.
    std::vector<LanguageData> languageConfig;
    bool _languagesTaken = false;
    std::vector<int> _offeredRows;
};
