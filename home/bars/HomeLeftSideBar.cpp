/*
 * Builds the left bar and sets two red dots from the state of their managers. Build fills the
 * button reference before activating the bar; Awake attaches the click, OnEnable hooks the cloud
 * events and checks the dots, and OnDisable drops the hooks. CheckReddot is static and reads only
 * singletons, so its callbacks need no reference to the bar.
 */
#include "home/bars/HomeLeftSideBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "home/bars/HomeSideButton.h"
#include "home/bars/SpinWheelHomeView.h"
#include "meta/dailybonus/DailyBonusManager.h"
#include "meta/dailybonus/DailyBonusPopup.h"
#include "meta/events/DuckRaceEventButton.h"
#include "meta/reddot/RedDotManager.h"
#include "meta/spinwheel/SpinWheelManager.h"

void HomeLeftSideBar::Awake() {
    engine::Ref<HomeLeftSideBar> self(this);
    if (engine::Button* b = _dailyRewardButton.get())
        b->onClick().AddListener([self] {
            if (self) self->OnDailyRewardButtonClicked();
        });
}

void HomeLeftSideBar::OnEnable() {
    _hooks.OnCloud([] { CheckReddot(); });
    CheckReddot();
}

void HomeLeftSideBar::OnDisable() {
    _hooks.Clear();
}

void HomeLeftSideBar::CheckReddot() {
    const DailyBonusManager* daily = DailyBonusManager::I();
    // A missing manager counts as nothing to claim, so the dot is cleared instead of keeping its
    // last state.
    RedDotManager::SetRedDotStatus(ERedDotType::HomeDailyRewardButton, daily && daily->IsClaimable());
    const SpinWheelManager* spin = SpinWheelManager::I();
    RedDotManager::SetRedDotStatus(ERedDotType::HomeLuckySpinButton, spin && spin->HaveFreeSpin());
}

void HomeLeftSideBar::OnDailyRewardButtonClicked() {
    ScreenSound::Click();
    if (DailyBonusManager* daily = DailyBonusManager::I()) daily->isSelfOpen = true;
    DailyBonusPopup::Open([] { CheckReddot(); });
}

HomeLeftSideBar* HomeLeftSideBar::Build(engine::Transform* parent) {
    engine::RectTransform* bar =
        ViewBuilder::Rect("HomeLeftSideBar", parent, {0, 0.5f}, {220, 900}, {120, 330});
    // Kept inactive until _dailyRewardButton is set, because Awake attaches the listener only when
    // the reference is filled.
    bar->gameObject()->SetActive(false);
    // The offsets -95, -325 and -560 repeat the first three rows of HomeRightSideBar; change them
    // together to keep the bars level.
    HomeSideButton daily = HomeSideButton::Build("DailyRewardButton", bar, {0.5f, 1}, {0, -95},
                                                 "Image/DailyBonus/combo_day7", "STRING_DAILY_BONUS");
    daily.AddRedDot({ERedDotType::HomeDailyRewardButton});
    SpinWheelHomeView::Build(bar, {0.5f, 1}, {0, -325});
    DuckRaceEventButton::Build(bar, {0.5f, 1}, {0, -560});
    auto* view = bar->gameObject()->AddComponent<HomeLeftSideBar>();
    view->_dailyRewardButton = engine::Ref<engine::Button>(daily.button);
    bar->gameObject()->SetActive(true);
    return view;
}
