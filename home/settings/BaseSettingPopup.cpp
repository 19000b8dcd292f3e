#include "home/settings/BaseSettingPopup.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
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
    if (molvane::SoundManager* sound = molvane::SoundManager::I()) {
        _soundStatus = sound->SFXStatus();
        _musicStatus = sound->MusicStatus();
    }
    if (molvane::VibrationManager* vibration = molvane::VibrationManager::I())
        _vibrationStatus = vibration->Status();

    if (!_languagesTaken) {
        if (GameLocalization* localization = GameLocalization::I()) {
            languageConfig = localization->languageConfig().languageDatas();
            _languagesTaken = true;
        }
    }
    _offeredRows.clear();
    std::vector<engine::Dropdown::OptionData> options;
    for (size_t row = 0; row < languageConfig.size(); ++row) {
        if (!languageConfig[row].active) continue;
        _offeredRows.push_back(static_cast<int>(row));
        options.push_back(
            {languageConfig[row].textFlag, Utilities::LoadSprite(languageConfig[row].imagePath)});
    }
    if (engine::Dropdown* dropdown = localizeDropDown.get()) dropdown->SetOptions(std::move(options));
}

void BaseSettingPopup::ShowStatus() {
    UpdateMarkers();
    engine::Dropdown* dropdown = localizeDropDown.get();
    if (!dropdown) return;
    // A saved language that is not offered leaves the drop-down on its first option.
    const int saved = UserData::I() ? UserData::I()->Language() : 0;
    const auto shown = std::find(_offeredRows.begin(), _offeredRows.end(), saved);
    dropdown->SetValueWithoutNotify(
        shown != _offeredRows.end() ? static_cast<int>(shown - _offeredRows.begin()) : 0);
}

void BaseSettingPopup::UpdateMarkers() {
    const std::pair<engine::GameObject*, bool> markers[] = {{soundOffObject.get(), _soundStatus},
                                                            {musicOffObject.get(), _musicStatus},
                                                            {hapticOffObject.get(), _vibrationStatus}};
    for (const auto& [marker, on] : markers)
        if (marker) marker->SetActive(!on);
}

void BaseSettingPopup::OnClickSoundButton() {
    if (IsClosing()) return;
    _soundStatus = !_soundStatus;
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
    if (vibration) vibration->SetStatus(_vibrationStatus);
    ScreenSound::Click();
    if (vibration) vibration->Haptic(molvane::VibrationManager::EHapticType::SoftImpact);
    UpdateMarkers();
}

void BaseSettingPopup::OnLocalizeDropDownChanged(int option) {
    if (IsClosing()) return;
    ScreenSound::Click();
    if (option < 0 || option >= static_cast<int>(_offeredRows.size())) return;
    const int row = _offeredRows[static_cast<size_t>(option)];
    if (UserData* user = UserData::I()) user->SetLanguage(row);
    if (auto* localization = tessaro::localization::LocalizationManager::Instance())
        localization->SetCurrentLanguage(languageConfig[static_cast<size_t>(row)].language);
}

namespace {

// One switch: a green button with its caption; when off, a grey face covers the green one.
engine::Button* Switch(engine::RectTransform* panel, const std::string& name, const std::string& key, float y,
                       engine::Ref<engine::GameObject>& offMarker) {
    auto button = ViewBuilder::Button(name, panel, ViewBuilder::ButtonColor::Green, {0.5f, 1}, {620, 130},
                                      {0, y}, key, 54);
    engine::RectTransform* off = ViewBuilder::Rect("Off", button.rect, {0.5f, 0.5f}, {620, 130});
    ViewBuilder::AddImage(off, "UI/Buttons/button_grey");
    off->SetAsFirstSibling();
    off->gameObject()->SetActive(false);
    button.label->transform()->SetAsLastSibling();
    offMarker = engine::Ref<engine::GameObject>(off->gameObject());
    return button.button;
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

    const float dropY = top - 3 * kStep;
    engine::RectTransform* dropRect =
        ViewBuilder::Rect("LocalizeDropDown", panel, {0.5f, 1}, {620, 110}, {0, dropY});
    ViewBuilder::AddImage(dropRect, "", {1, 1, 1, 1});
    engine::Text* caption = ViewBuilder::Label("Caption", dropRect, {0.5f, 0.5f}, {580, 100}, {0, 0}, 50,
                                               ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    engine::Image* flag = ViewBuilder::Picture("Flag", dropRect, "", {0, 0.5f}, {96, 64}, {70, 0});
    auto* dropdown = dropRect->gameObject()->AddComponent<engine::Dropdown>();
    dropdown->SetCaptionText(caption);
    dropdown->SetCaptionImage(flag);
    view->localizeDropDown = engine::Ref<engine::Dropdown>(dropdown);

    view->soundButton->onClick().AddListener([view] { view->OnClickSoundButton(); });
    view->musicButton->onClick().AddListener([view] { view->OnClickMusicButton(); });
    view->hapticButton->onClick().AddListener([view] { view->OnClickHapticButton(); });
    dropdown->onValueChanged().AddListener([view](int option) { view->OnLocalizeDropDownChanged(option); });
    return dropY - 55;
}
