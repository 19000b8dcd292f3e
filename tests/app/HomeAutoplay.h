#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/WinPopupManager.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/StageReadyPopup.h"
#include "gameplay/startup/GameComposition.h"
#include "gameplay/startup/MainManager.h"
#include "home/HomeMenu.h"
#include "home/tabs/HomeTab.h"

namespace apptest {

// Plays the game headless as a player in a hurry: each level is won at once and its reward
// claimed, the home menu opens, every popup its start-up chain offers is looked at for half a
// second and closed, and once the chain has ended on the Home tab the next level is started from
// the play button and the stage-ready popup. Every frame goes through `step`.
class HomeAutoplay {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // The chain's popups, as the autoplay records them.
    static constexpr const char* kChainViews[] = {
        Define::UIName::RATING_POPUP, Define::UIName::DAILY_BONUS_POPUP, Define::UIName::REWARD_POPUP,
        Define::UIName::STARTER_PACK_POPUP, Define::UIName::TUTORIAL_CHRISTMAS_EVENT};

    HomeAutoplay(engine::Application& app, GameComposition::Objects& game, std::function<void()> step = {})
        : app_(app), game_(game), step_(std::move(step)) {}

    // "<stage> <view id>" for every chain popup seen, in order.
    std::vector<std::string> offered;
    std::string failure;

    void Step() {
        if (step_)
            step_();
        else
            app_.Step(kFrame);
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) Step();
    }

    // Wins the running level and opens the home menu; false (with `failure`) when a step fails.
    // `atHome` runs once the chain has ended on the Home tab.
    bool WinAndGoHome(const std::function<void(HomeMenu*)>& atHome) {
        if (!game_.game->IsPlaying()) return Fail("no level is playing");
        game_.game->Win();
        Run(4.0f);
        if (WinPopupManager* win = WinPopupManager::I()) win->ClaimReward(1, {});
        Run(3.0f);
        game_.ui->CloseAllInLayer(molvane::EUILayer::Popup);
        game_.manager->BackToHomeMenu(nullptr);
        molvane::BaseUIView* view = nullptr;
        if (!game_.ui->IsSpecificViewShown(Define::UIName::HOME_MENU, view)) return Fail("no home menu");
        auto* home = dynamic_cast<HomeMenu*>(view);
        HomeMenu::RaiseTabTypeChanged(HomeTabType::Shop);
        for (int frames = 0; frames < 60 * 60 && home->CurrentTabType() != HomeTabType::Home; ++frames) {
            Step();
            if (!game_.ui->IsPopupShown()) continue;
            for (const char* id : kChainViews)
                if (game_.ui->IsSpecificViewShown(id)) offered.push_back(std::to_string(game_.user->Stage()) + " " + id);
            Run(0.5f);
            game_.ui->CloseCurrentInLayer(molvane::EUILayer::Popup);
        }
        if (home->CurrentTabType() != HomeTabType::Home) return Fail("the chain did not end on the Home tab");
        Run(0.5f);
        if (atHome) atHome(home);
        return true;
    }

    // Starts the next level from the Home tab; false (with `failure`) when it does not start.
    bool PlayNext(HomeMenu* home) {
        const int stage = game_.user->Stage();
        std::vector<HomeTab*> tabs = home->gameObject()->GetComponentsInChildren<HomeTab>(true);
        if (tabs.empty()) return Fail("no Home tab");
        tabs.front()->OnClickPlay();
        for (int i = 0; i < 10; ++i) Step();
        molvane::BaseUIView* view = nullptr;
        if (!game_.ui->IsSpecificViewShown(Define::UIName::STAGE_READY_POPUP, view))
            return Fail("no stage-ready popup");
        dynamic_cast<StageReadyPopup*>(view)->OnClickPlay();
        Run(4.0f);
        if (!game_.game->IsPlaying() || game_.user->Stage() != stage)
            return Fail("the next level did not start");
        return true;
    }

private:
    bool Fail(std::string what) {
        failure = "stage " + std::to_string(game_.user->Stage()) + ": " + std::move(what);
        return false;
    }

    engine::Application& app_;
    GameComposition::Objects& game_;
    std::function<void()> step_;
};

}  // namespace apptest
