/*
 * Registers three popup prefabs and carries out what their buttons ask for. A registrar's builder
 * lays out the plain popup, adds the view and wires its buttons to the view's methods. Those
 * methods share one pattern: the _acted flag, cleared in OnOpen, lets the first press through,
 * then the popup closes and the level managers take over.
 */
#include "gameplay/screens/LevelEndPopups.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/EventData.h"
#include "gameplay/core/EventManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/level/WinPopupManager.h"
#include "gameplay/ports/Port.h"
#include "gameplay/ports/ServicesPorts.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/PlainPopupLayout.h"

// The flag is set before anything else, so a second press while the popup is closing cannot
// restart the level twice.
void LosePopup::Retry() {
    if (_acted) return;
    _acted = true;
    CloseSelf();
    if (LevelManager* levels = LevelManager::I()) levels->RetryLevel();
}

namespace {

// Tests the state when it runs, not when the button was pressed, because it may be called after an
// ad. If the level is no longer being played, no retry is spent. Otherwise one retry goes, the
// gameplay menu is told to show and the timer starts with the added time.
void ReviveLevel() {
    LevelManager* levels = LevelManager::I();
    TimeManager* timer = TimeManager::I();
    if (!levels || !timer || !GameManager::I() || !GameManager::I()->IsPlaying()) return;
    levels->SetRetryLeft(levels->RetryLeft() - 1);
    EventData::GameplayMenuUIData show(true);
    // The event data is a local passed by address, so listeners must not keep the pointer after
    // the call.
    EventManager::TriggerEvent(EventName::GamePlayMenuUIChanged, &show);
    timer->StartTimer(Define::ADDED_RETRY_LEVEL_TIME);
}

}  // namespace

void TimeUpPopup::Revive() {
    if (_acted) return;
    _acted = true;
    CloseSelf();
    // The reward callback is a free function that holds nothing of this popup, which is already
    // closing. Without an ads port the revive is granted directly.
    if (auto* ads = Port<IGameAds>()) {
        ads->ShowReward(ReviveLevel, Define::WhereToLog::TIME_UP_REVIVE);
    } else {
        ReviveLevel();
    }
}

// Shares _acted with Revive, so whichever button is pressed first decides.
void TimeUpPopup::GiveUp() {
    if (_acted) return;
    _acted = true;
    CloseSelf();
    if (GameManager* game = GameManager::I()) game->Lose();
}

void WinSpecialPopup::Claim() {
    if (_acted) return;
    _acted = true;
    WinPopupManager::I()->ClaimReward(1, {});
    CloseSelf();
    // The stage is read after the reward has been claimed.
    if (GameManager* game = GameManager::I(); game && UserData::I()) game->StartLevel(UserData::I()->Stage());
}

namespace {

const engine::PrefabRegistrar kLosePopup(
    std::string("UI/") + Define::UIName::LOSE_POPUP, [](engine::Transform* p) {
        auto built = PlainPopupLayout::Build(p, "LosePopup", "Level failed", {"Retry"});
        auto* view = built.root->AddComponent<LosePopup>();
        view->SetUILayer(molvane::EUILayer::Popup);
        view->retryButton = built.buttons[0];
        view->retryButton->onClick().AddListener([view] { view->Retry(); });
        return built.root;
    });

const engine::PrefabRegistrar kTimeUpPopup(
    std::string("UI/") + Define::UIName::TIME_UP_POPUP, [](engine::Transform* p) {
        auto built = PlainPopupLayout::Build(p, "TimeUpPopup", "Time's up", {"Revive", "Give up"});
        auto* view = built.root->AddComponent<TimeUpPopup>();
        view->SetUILayer(molvane::EUILayer::Popup);
        // The button indexes follow the order of the captions passed to Build: 0 is "Revive", 1 is
        // "Give up".
        view->reviveButton = built.buttons[0];
        view->giveUpButton = built.buttons[1];
        view->reviveButton->onClick().AddListener([view] { view->Revive(); });
        view->giveUpButton->onClick().AddListener([view] { view->GiveUp(); });
        return built.root;
    });

const engine::PrefabRegistrar kWinSpecialPopup(
    std::string("UI/") + Define::UIName::WIN_SPECIAL_POPUP, [](engine::Transform* p) {
        auto built = PlainPopupLayout::Build(p, "WinSpecialPopup", "Level complete", {"Claim"});
        auto* view = built.root->AddComponent<WinSpecialPopup>();
        view->SetUILayer(molvane::EUILayer::Popup);
        view->claimButton = built.buttons[0];
        view->claimButton->onClick().AddListener([view] { view->Claim(); });
        return built.root;
    });

}  // namespace
