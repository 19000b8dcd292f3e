/*
 * Runs the settings popup shown during a level and stops the game's clock while it is open. The
 * freeze comes a short delay after opening, from a coroutine that checks it still belongs to the
 * current opening. The time scale is global, so closing, the close button and a confirmed retry
 * all set it back to 1. Retry first asks through a notice popup, whereas home leaves at once.
 */
#include "home/SettingInGamePopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"

void SettingInGamePopup::OnOpen() {
    // Raised before the coroutine starts, so that the coroutine carries the number of this
    // opening.
    ++_opening;
    ReadStatusAndLanguages();
    BasePopup::OnOpen();
    StartCoroutine(FreezeAfterOpening(engine::Ref<SettingInGamePopup>(this), _opening));
    ShowStatus();
}

void SettingInGamePopup::OnClose() {
    // Restores the clock for closings that don't come through this popup's own buttons as well.
    engine::Time::SetTimeScale(1);
    BasePopup::OnClose();
}

// If the popup is opened as number 1, closed, and opened again as number 2 within the delay, the
// first coroutine finds 1 against 2 and stops; the second does the freezing, after its own full
// delay.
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

void SettingInGamePopup::CloseSettingPopup() {
    // A second click while the popup is already closing is ignored, so neither the sound nor the
    // close runs twice.
    if (IsClosing()) return;
    ScreenSound::Click();
    // Set before `CloseSelf`, so the closing itself runs with the clock moving and doesn't depend
    // on `OnClose` coming first.
    engine::Time::SetTimeScale(1);
    CloseSelf();
}

void SettingInGamePopup::OnClickHomeButton() {
    if (IsClosing()) return;
    ScreenSound::Click();
    // Leaving the level costs the score of a running race; without a race manager, or with no race
    // running, this is skipped.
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
    // The notice keeps this callback until the player answers, so it holds a reference and tests
    // it in case the popup has gone by then.
    engine::Ref<SettingInGamePopup> self(this);
    // Without a localisation manager the key itself is shown as the question.
    const std::string text = GameLocalization::I() ? GameLocalization::I()->GetString("STRING_ASK_TO_RETRY")
                                                   : std::string("STRING_ASK_TO_RETRY");
    notice->Init(NoticePopupModel(text, true, [self] {
        if (SettingInGamePopup* popup = self.get()) popup->RetryConfirmed();
    }));
}

void SettingInGamePopup::RetryConfirmed() {
    // Time has passed since the question was asked, so the popup's state is tested again; an
    // answer that arrives after it has closed restarts nothing.
    if (IsClosing() || !gameObject()->activeInHierarchy()) return;
    // The clock must run again before the level restarts, or the new try could begin frozen.
    engine::Time::SetTimeScale(1);
    CloseSelf();
    ScreenServices::Get().RetryLevel();
}

namespace {

// The template ("UI/Popup/SettingInGamePopup"): the dimmed backdrop, the cream panel with its title
// ribbon, the three switches, the language choice, and home and retry side by side at the bottom,
// with the close button at the panel's corner.
engine::GameObject* BuildSettingInGamePopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("SettingInGamePopup", parent, {880, 1180});
    auto* view = scaffold.Attach<SettingInGamePopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_SETTING");

    BaseSettingPopup::BuildControls(panel, view, -210);

    // Centres at -190 and 190 with a width of 350 leave a gap of 30 between the two buttons.
    auto home = ViewBuilder::Button("HomeButton", panel, ViewBuilder::ButtonColor::Blue, {0.5f, 0},
                                    {350, 140}, {-190, 130}, "STRING_HOME");
    auto retry = ViewBuilder::Button("RetryButton", panel, ViewBuilder::ButtonColor::Orange, {0.5f, 0},
                                     {350, 140}, {190, 130}, "STRING_RETRY");
    // One line each, clear of the rounded ends: a long word ("Réessayer", "Trang chủ") is drawn smaller.
    for (engine::Text* label : {home.label, retry.label}) {
        label->SetWrap(false);
        // 350 - 90 = 260 wide, which leaves 45 free at either end of the button.
        label->rectTransform()->SetSizeDelta({350 - 90, 100});
    }
    view->homeButton = engine::Ref<engine::Button>(home.button);
    view->retryButton = engine::Ref<engine::Button>(retry.button);
    view->closeButton = engine::Ref<engine::Button>(ViewBuilder::CloseButton(panel));

    // The listeners hold the bare view pointer; the buttons are built inside the popup's own panel
    // and belong to the same tree.
    view->homeButton->onClick().AddListener([view] { view->OnClickHomeButton(); });
    view->retryButton->onClick().AddListener([view] { view->OnClickRetryButton(); });
    view->closeButton->onClick().AddListener([view] { view->CloseSettingPopup(); });
    return scaffold.root;
}

// Registers the builder during static initialisation under the id that the popup is opened by.
const engine::PrefabRegistrar kSettingInGamePopup(std::string("UI/") + Define::UIName::SETTING_IN_GAME_POPUP,
                                                  BuildSettingInGamePopup);

}  // namespace
