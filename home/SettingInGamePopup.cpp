#include "home/SettingInGamePopup.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/haptics/VibrationManager.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"

void SettingInGamePopup::OnOpen() {
    ++_opening;
    ReadStatus();
    RebuildLanguageOptions();
    BasePopup::OnOpen();
    StartCoroutine(FreezeAfterOpening(engine::Ref<SettingInGamePopup>(this), _opening));
    UpdateMarkers();
    if (engine::Dropdown* dropdown = localizeDropDown.get()) {
        const int saved = UserData::I() ? UserData::I()->Language() : 0;
        const auto shown = std::find(_offeredRows.begin(), _offeredRows.end(), saved);
        if (shown != _offeredRows.end())
            dropdown->SetValueWithoutNotify(static_cast<int>(shown - _offeredRows.begin()));
    }
}

void SettingInGamePopup::OnClose() {
    engine::Time::SetTimeScale(1);
    BasePopup::OnClose();
}

engine::Routine SettingInGamePopup::FreezeAfterOpening(engine::Ref<SettingInGamePopup> self,
                                                       int32_t opening) {
    co_await engine::Wait(kFreezeDelay);
    SettingInGamePopup* popup = self.get();
    // A popup that closed meanwhile (or is closing, or was opened again) leaves the level running.
    if (!popup || popup->_opening != opening || popup->IsClosing() ||
        !popup->gameObject()->activeInHierarchy())
        co_return;
    engine::Time::SetTimeScale(0);
}

void SettingInGamePopup::ReadStatus() {
    if (molvane::SoundManager* sound = molvane::SoundManager::I()) {
        _soundStatus = sound->SFXStatus();
        _musicStatus = sound->MusicStatus();
    }
    if (molvane::VibrationManager* vibration = molvane::VibrationManager::I())
        _vibrationStatus = vibration->Status();
}

void SettingInGamePopup::RebuildLanguageOptions() {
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
        options.push_back({languageConfig[row].textFlag, nullptr});
    }
    if (engine::Dropdown* dropdown = localizeDropDown.get()) dropdown->SetOptions(std::move(options));
}

void SettingInGamePopup::UpdateMarkers() {
    const std::pair<engine::GameObject*, bool> markers[] = {{soundOffObject.get(), _soundStatus},
                                                            {musicOffObject.get(), _musicStatus},
                                                            {hapticOffObject.get(), _vibrationStatus}};
    for (const auto& [marker, on] : markers)
        if (marker) marker->SetActive(!on);
}

void SettingInGamePopup::OnClickSoundButton() {
    if (IsClosing()) return;
    _soundStatus = !_soundStatus;
    if (molvane::SoundManager* sound = molvane::SoundManager::I()) sound->SetSFXStatus(_soundStatus);
    ScreenSound::Click();
    UpdateMarkers();
}

void SettingInGamePopup::OnClickMusicButton() {
    if (IsClosing()) return;
    _musicStatus = !_musicStatus;
    if (molvane::SoundManager* sound = molvane::SoundManager::I()) sound->SetMusicStatus(_musicStatus);
    ScreenSound::Click();
    UpdateMarkers();
}

void SettingInGamePopup::OnClickHapticButton() {
    if (IsClosing()) return;
    _vibrationStatus = !_vibrationStatus;
    molvane::VibrationManager* vibration = molvane::VibrationManager::I();
    if (vibration) vibration->SetStatus(_vibrationStatus);
    ScreenSound::Click();
    if (vibration) vibration->Haptic(molvane::VibrationManager::EHapticType::SoftImpact);
    UpdateMarkers();
}

void SettingInGamePopup::OnLocalizeDropDownChanged(int option) {
    if (IsClosing()) return;
    ScreenSound::Click();
    if (option < 0 || option >= static_cast<int>(_offeredRows.size())) return;
    const int row = _offeredRows[static_cast<size_t>(option)];
    if (UserData* user = UserData::I()) user->SetLanguage(row);
    if (auto* localization = tessaro::localization::LocalizationManager::Instance())
        localization->SetCurrentLanguage(languageConfig[static_cast<size_t>(row)].language);
}

void SettingInGamePopup::CloseSettingPopup() {
    if (IsClosing()) return;
    ScreenSound::Click();
    engine::Time::SetTimeScale(1);
    CloseSelf();
}

void SettingInGamePopup::OnClickHomeButton() {
    if (IsClosing()) return;
    ScreenSound::Click();
    if (auto* race = Port<IDuckRaceEventManager>(); race && race->IsRunningState()) race->ResetScore();
    ScreenServices::Get().BackToHomeMenu(this);
}

void SettingInGamePopup::OnClickRetryButton() {
    if (IsClosing()) return;
    ScreenSound::Click();
    GameManager* game = GameManager::I();
    if (!game || !game->IsPlaying()) return;
    molvane::UIManager* manager = molvane::UIManager::I();
    if (!manager) return;
    auto* notice = manager->Open<NoticePopup>(Define::UIName::NOTICE_POPUP);
    if (!notice) return;
    engine::Ref<SettingInGamePopup> self(this);
    const std::string text = GameLocalization::I() ? GameLocalization::I()->GetString("STRING_ASK_TO_RETRY")
                                                   : std::string("STRING_ASK_TO_RETRY");
    notice->Init(NoticePopupModel(text, true, [self] {
        if (SettingInGamePopup* popup = self.get()) popup->RetryConfirmed();
    }));
}

void SettingInGamePopup::RetryConfirmed() {
    if (IsClosing() || !gameObject()->activeInHierarchy()) return;
    engine::Time::SetTimeScale(1);
    CloseSelf();
    ScreenServices::Get().RetryLevel();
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

// The template ("UI/Popup/SettingInGamePopup"): the dimmed backdrop, the cream panel with its title
// ribbon, the three switches, the language choice, and home and retry side by side at the bottom,
// with the close button at the panel's corner.
engine::GameObject* BuildSettingInGamePopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("SettingInGamePopup", parent, {880, 1180});
    auto* view = scaffold.Attach<SettingInGamePopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_SETTING");

    view->soundButton =
        engine::Ref<engine::Button>(Switch(panel, "SoundButton", "STRING_SOUND", -210, view->soundOffObject));
    view->musicButton =
        engine::Ref<engine::Button>(Switch(panel, "MusicButton", "STRING_MUSIC", -370, view->musicOffObject));
    view->hapticButton = engine::Ref<engine::Button>(
        Switch(panel, "HapticButton", "STRING_VIBRATION", -530, view->hapticOffObject));

    engine::RectTransform* dropRect =
        ViewBuilder::Rect("LocalizeDropDown", panel, {0.5f, 1}, {620, 110}, {0, -690});
    ViewBuilder::AddImage(dropRect, "", {1, 1, 1, 1});
    engine::Text* caption = ViewBuilder::Label("Caption", dropRect, {0.5f, 0.5f}, {580, 100}, {0, 0}, 50,
                                               ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    auto* dropdown = dropRect->gameObject()->AddComponent<engine::Dropdown>();
    dropdown->SetCaptionText(caption);
    view->localizeDropDown = engine::Ref<engine::Dropdown>(dropdown);

    auto home = ViewBuilder::Button("HomeButton", panel, ViewBuilder::ButtonColor::Blue, {0.5f, 0},
                                    {320, 140}, {-180, 130}, "STRING_HOME");
    auto retry = ViewBuilder::Button("RetryButton", panel, ViewBuilder::ButtonColor::Orange, {0.5f, 0},
                                     {320, 140}, {180, 130}, "STRING_RETRY");
    view->homeButton = engine::Ref<engine::Button>(home.button);
    view->retryButton = engine::Ref<engine::Button>(retry.button);
    view->closeButton = engine::Ref<engine::Button>(ViewBuilder::CloseButton(panel));

    view->soundButton->onClick().AddListener([view] { view->OnClickSoundButton(); });
    view->musicButton->onClick().AddListener([view] { view->OnClickMusicButton(); });
    view->hapticButton->onClick().AddListener([view] { view->OnClickHapticButton(); });
    dropdown->onValueChanged().AddListener([view](int option) { view->OnLocalizeDropDownChanged(option); });
    view->homeButton->onClick().AddListener([view] { view->OnClickHomeButton(); });
    view->retryButton->onClick().AddListener([view] { view->OnClickRetryButton(); });
    view->closeButton->onClick().AddListener([view] { view->CloseSettingPopup(); });
    return scaffold.root;
}

const engine::PrefabRegistrar kSettingInGamePopup(std::string("UI/") + Define::UIName::SETTING_IN_GAME_POPUP,
                                                  BuildSettingInGamePopup);

}  // namespace
