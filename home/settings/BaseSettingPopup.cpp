/*
 * Runs the controls shared by the settings popups: three on/off switches and the language
 * drop-down. BuildControls lays them out and connects their events to the click handlers. At each
 * opening ReadStatusAndLanguages must run before ShowStatus, because the first fills the switch
 * states and the list of offered rows that the second displays. Each handler then updates its own
 * state, passes it to the manager or profile, and redraws the markers where a switch changed.
 */
#include "home/settings/BaseSettingPopup.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/haptics/VibrationManager.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"

void BaseSettingPopup::ReadStatusAndLanguages() {
    // Without a manager the fields keep their last values, which are on at first.
    if (molvane::SoundManager* sound = molvane::SoundManager::I()) {
        _soundStatus = sound->SFXStatus();
        _musicStatus = sound->MusicStatus();
    }
    if (molvane::VibrationManager* vibration = molvane::VibrationManager::I())
        _vibrationStatus = vibration->Status();

    // The table is copied once; the flag is set only after a successful copy, so an opening
    // without GameLocalization leaves it to be tried again at the next one.
    if (!_languagesTaken) {
        if (GameLocalization* localization = GameLocalization::I()) {
            languageConfig = localization->languageConfig().languageDatas();
            _languagesTaken = true;
        }
    }
    // Both lists are rebuilt together, one entry each per active row, so an option's position is
    // also its index in `_offeredRows`. With rows 0 to 3 and row 1 inactive, `_offeredRows`
    // becomes 0, 2, 3.
    _offeredRows.clear();
    std::vector<engine::Dropdown::OptionData> options;
    for (size_t row = 0; row < languageConfig.size(); ++row) {
        if (!languageConfig[row].active) continue;
        _offeredRows.push_back(static_cast<int>(row));
        options.push_back(
            {languageConfig[row].textFlag, Utilities::LoadSprite(languageConfig[row].imagePath)});
    }
    if (engine::Dropdown* dropdown = localizeDropDown.get()) {
        // One column for a few languages, two for many, so the list stays a short panel.
        engine::Dropdown::ListStyle style = dropdown->listStyle();
        // Six languages give one column at size 44; seven give two columns at size 34.
        style.columns = options.size() > kOneColumnLanguages ? 2 : 1;
        style.fontSize = style.columns == 1 ? 44 : 34;
        dropdown->SetListStyle(style);
        dropdown->SetOptions(std::move(options));
    }
}

void BaseSettingPopup::ShowStatus() {
    UpdateMarkers();
    engine::Dropdown* dropdown = localizeDropDown.get();
    if (!dropdown) return;
    // A saved language that is not offered leaves the drop-down on its first option.
    const int saved = UserData::I() ? UserData::I()->Language() : 0;
    // Turns the saved table row back into an option position: with offered rows 0, 2, 3, a saved 2
    // selects option 1.
    const auto shown = std::find(_offeredRows.begin(), _offeredRows.end(), saved);
    // Set without notifying, because a notification would run OnLocalizeDropDownChanged, which
    // clicks and saves the language as if the player had chosen it.
    dropdown->SetValueWithoutNotify(
        shown != _offeredRows.end() ? static_cast<int>(shown - _offeredRows.begin()) : 0);
}

void BaseSettingPopup::UpdateMarkers() {
    const std::pair<engine::GameObject*, bool> markers[] = {{soundOffObject.get(), _soundStatus},
                                                            {musicOffObject.get(), _musicStatus},
                                                            {hapticOffObject.get(), _vibrationStatus}};
    // Only the off mark is toggled; it covers the on mark, which stays active underneath.
    for (const auto& [marker, on] : markers)
        if (marker) marker->SetActive(!on);
}

void BaseSettingPopup::OnClickSoundButton() {
    // Presses that arrive while the popup is closing change nothing.
    if (IsClosing()) return;
    _soundStatus = !_soundStatus;
    // The manager gets the new state before the click is played, so switching effects on is heard
    // and switching them off is silent.
    if (molvane::SoundManager* sound = molvane::SoundManager::I()) sound->SetSFXStatus(_soundStatus);
    ScreenSound::Click();
    UpdateMarkers();
}

void BaseSettingPopup::OnClickMusicButton() {
    if (IsClosing()) return;
    _musicStatus = !_musicStatus;
    if (molvane::SoundManager* sound = molvane::SoundManager::I()) sound->SetMusicStatus(_musicStatus);
    ScreenSound::Click();
    UpdateMarkers();
}

void BaseSettingPopup::OnClickHapticButton() {
    if (IsClosing()) return;
    _vibrationStatus = !_vibrationStatus;
    molvane::VibrationManager* vibration = molvane::VibrationManager::I();
    // The new state has to reach the manager before the pulse below is requested, so that the
    // pulse follows the new setting and not the old one.
    if (vibration) vibration->SetStatus(_vibrationStatus);
    ScreenSound::Click();
    if (vibration) vibration->Haptic(molvane::VibrationManager::EHapticType::SoftImpact);
    UpdateMarkers();
}

void BaseSettingPopup::OnLocalizeDropDownChanged(int option) {
    if (IsClosing()) return;
    ScreenSound::Click();
    if (option < 0 || option >= static_cast<int>(_offeredRows.size())) return;
    // The option counts only active rows, while the profile stores a position in the whole table.
    // With offered rows 0, 2, 3, option 1 saves row 2; saving the option itself would pick the
    // wrong language at the next opening.
    const int row = _offeredRows[static_cast<size_t>(option)];
    if (UserData* user = UserData::I()) user->SetLanguage(row);
    // The profile keeps the row number, but the localization manager is given that row's own
    // language value.
    if (auto* localization = tessaro::localization::LocalizationManager::Instance())
        localization->SetCurrentLanguage(languageConfig[static_cast<size_t>(row)].language);
}

namespace {

// The on/off mark at the right of a switch: a track with its knob and its word, in the position
// `on` gives.
void SwitchMark(engine::Transform* parent, const char* name, bool on) {
    // The mark sits at -30 - 180 / 2 = -120 from the row's right edge, which leaves a margin of 30
    // when its pivot is centred.
    constexpr engine::Vector2 kTrack{180, 84};
    engine::RectTransform* mark = ViewBuilder::Rect(name, parent, {1, 0.5f}, kTrack, {-30 - kTrack.x / 2, 0});
    ViewBuilder::AddImage(mark, on ? "UI/Settings/switch_on" : "UI/Settings/switch_off")
        ->SetRaycastTarget(false);
    // The word and the knob take opposite sides: on puts the word left and the knob right, off the
    // reverse.
    engine::Text* word = ViewBuilder::Label("Word", mark, {0.5f, 0.5f}, {100, 60}, {on ? -34.0f : 34.0f, 2},
                                            34, on ? engine::Color::White() : ViewBuilder::kInk,
                                            engine::TextAlign::MiddleCenter, on);
    ViewBuilder::Localize(word, on ? "STRING_SWITCH_ON" : "STRING_SWITCH_OFF");
    ViewBuilder::Picture("Knob", mark, "UI/Settings/switch_knob", {on ? 1.0f : 0.0f, 0.5f}, {72, 76},
                         {on ? -42.0f : 42.0f, 0})
        ->SetRaycastTarget(false);
}

// One switch: a cream row with its caption at the left and its mark at the right; when off, the
// grey mark with its knob at the left covers the green one.
engine::Button* Switch(engine::RectTransform* panel, const std::string& name, const std::string& key, float y,
                       engine::Ref<engine::GameObject>& offMarker) {
    engine::RectTransform* row = ViewBuilder::Rect(name, panel, {0.5f, 1}, {620, 130}, {0, y});
    engine::Image* face = ViewBuilder::AddImage(row, "UI/Panels/panel_inner");
    auto* button = row->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    engine::Text* caption = ViewBuilder::Label("Label", row, {0, 0.5f}, {360, 100}, {40 + 180, 0}, 54,
                                               ViewBuilder::kInk, engine::TextAlign::MiddleLeft, false);
    ViewBuilder::Localize(caption, key);
    // The order matters: the off mark has to come last, both to be drawn over the on mark and to
    // be found below as the row's last child.
    SwitchMark(row, "On", true);
    SwitchMark(row, "Off", false);
    engine::GameObject* off = row->transform()->GetChild(row->transform()->childCount() - 1)->gameObject();
    // Starts hidden, matching the states' initial value of on, until UpdateMarkers sets it.
    off->SetActive(false);
    offMarker = engine::Ref<engine::GameObject>(off);
    return button;
}

}  // namespace

float BaseSettingPopup::BuildControls(engine::RectTransform* panel, BaseSettingPopup* view, float top) {
    constexpr float kStep = 160;
    view->soundButton =
        engine::Ref<engine::Button>(Switch(panel, "SoundButton", "STRING_SOUND", top, view->soundOffObject));
    view->musicButton = engine::Ref<engine::Button>(
        Switch(panel, "MusicButton", "STRING_MUSIC", top - kStep, view->musicOffObject));
    view->hapticButton = engine::Ref<engine::Button>(
        Switch(panel, "HapticButton", "STRING_VIBRATION", top - 2 * kStep, view->hapticOffObject));

    // Each control is 160 below the one before: with `top` at -200 the switches are at -200, -360
    // and -520, the drop-down is at -680, and the returned edge is -735, half its height of 110
    // further down.
    const float dropY = top - 3 * kStep;
    engine::RectTransform* dropRect =
        ViewBuilder::Rect("LocalizeDropDown", panel, {0.5f, 1}, {620, 110}, {0, dropY});
    ViewBuilder::AddImage(dropRect, "UI/Panels/panel_inner");
    engine::Text* caption = ViewBuilder::Label("Caption", dropRect, {0.5f, 0.5f}, {380, 100}, {0, 0}, 50,
                                               ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    engine::Image* flag = ViewBuilder::Picture("Flag", dropRect, "", {0, 0.5f}, {96, 64}, {70, 0});
    ViewBuilder::Label("Arrow", dropRect, {1, 0.5f}, {70, 90}, {-55, 0}, 44, ViewBuilder::kInk,
                       engine::TextAlign::MiddleCenter, false)
        ->SetText("\u25BC");
    auto* dropdown = dropRect->gameObject()->AddComponent<engine::Dropdown>();
    // The open list: a cream panel of two columns, each language on an inset box with its flag.
    engine::Dropdown::ListStyle list;
    list.panel = engine::SpriteLoader::Load("UI/Panels/panel");
    list.item = engine::SpriteLoader::Load("UI/Panels/panel_inner");
    list.selectedColor = {1, 0.86f, 0.5f, 1};
    list.textColor = ViewBuilder::kInk;
    list.padding = 30;
    list.spacing = 12;
    list.imageSize = {72, 48};
    dropdown->SetItemHeight(88);
    // ReadStatusAndLanguages later copies this style and replaces only the columns and the font
    // size, so the sprites, colours and spacing set here remain.
    dropdown->SetListStyle(list);
    dropdown->SetCaptionText(caption);
    dropdown->SetCaptionImage(flag);
    view->localizeDropDown = engine::Ref<engine::Dropdown>(dropdown);

    // The listeners hold a bare pointer, so `view` must live as long as these controls.
    view->soundButton->onClick().AddListener([view] { view->OnClickSoundButton(); });
    view->musicButton->onClick().AddListener([view] { view->OnClickMusicButton(); });
    view->hapticButton->onClick().AddListener([view] { view->OnClickHapticButton(); });
    dropdown->onValueChanged().AddListener([view](int option) { view->OnLocalizeDropDownChanged(option); });
    return dropY - 55;
}
