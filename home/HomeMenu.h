#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/ui/BaseUIView.h"
#include "gameplay/ports/HomePorts.h"

namespace engine {
class RectTransform;
}
class FrameHomeCurrency;
class HomeTopBar;
namespace molvane {
class BaseUIView;
}

// The home screen between levels: the top bar, the five tab contents of which one shows at a time,
// and the bottom row of tab buttons. Every tab switch goes through the one event
// `HomeMenuEvents::OnTabTypeChanged`; each opening waits until no loading view is shown, runs the
// start-up popup chain and ends on the Home tab. A closed menu stays cached and is reopened.
class HomeMenu : public molvane::BaseUIView {
public:
    HomeMenu() { _uiLayer = molvane::EUILayer::Menu; }
    bool WantsUpdate() const override { return false; }

    // The top bar's place (its counters); the content area the tabs fill; the bottom bar.
    engine::Ref<engine::RectTransform> topBar;
    engine::Ref<engine::RectTransform> tabContent;
    engine::Ref<engine::RectTransform> bottomBar;
    engine::Ref<FrameHomeCurrency> coinFrame;
    engine::Ref<FrameHomeCurrency> starFrame;
    engine::Ref<HomeTopBar> homeTopBar;

    HomeTabType CurrentTabType() const { return _currentTabType; }

    void Awake() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnTabChanged(HomeTabType tab) { _currentTabType = tab; }

    // Raises the tab event when it has listeners.
    static void RaiseTabTypeChanged(HomeTabType tab);

private:
    // Waits until no "LoadingUI" is shown, then runs the popup chain.
    static engine::Routine WaitLoadingThenShowPopup(engine::Ref<HomeMenu> self);
    // The chain of start-up popups; it ends by selecting the Home tab.
    static engine::Task<void> ShowPopup(engine::Ref<HomeMenu> self);
    static engine::Task<void> ShowRatePopup();
    static engine::Task<void> ShowDailyBonusPopup();
    static engine::Task<void> ShowWinTreakPopup();
    static engine::Task<void> ShowStarterPackPopup();
    static engine::Task<void> ShowChristmasEventTutorial();
    static engine::Task<void> ShowVipMemberRewardPopup();
    // While the view is active and exists (a step waits, testing once a frame, until it is not).
    static std::function<bool()> IsOpen(molvane::BaseUIView* view);

    HomeTabType _currentTabType = HomeTabType::Home;
    engine::Event<HomeTabType>::Token _tabToken = 0;
    engine::RoutineHandle _chain;
};
