/*
 * Shows how far the player is toward the current win streak milestone and opens the reward details
 * from the chest. Build wires the widgets, Awake connects the chest, and OnEnable draws once and
 * then redraws on each claimed streak reward or cloud event until OnDisable. All numbers come from
 * WinStreakManager at the time of drawing or tapping; the view keeps no copy.
 */
#include "home/bars/HomeWinStreak.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/RewardDetailPopup.h"
#include "gameplay/screens/ViewBuilder.h"
#include "home/bars/HomeProgressBar.h"
#include "home/bars/HomeProgressFill.h"
#include "meta/events/EventPopupSupport.h"
#include "meta/winstreak/WinStreakManager.h"

void HomeWinStreak::Awake() {
    engine::Ref<HomeWinStreak> self(this);
    if (engine::Button* b = _btnChest.get())
        b->onClick().AddListener([self] {
            if (self) self->OnChestButtonClicked();
        });
}

void HomeWinStreak::OnEnable() {
    engine::Ref<HomeWinStreak> self(this);
    const auto redraw = [self] {
        if (self) self->Refresh();
    };
    _hooks.On(WinStreakManager::OnReceiveWinStreakReward, redraw);
    _hooks.OnCloud(redraw);
    // Draws at once, so changes made while the view was disabled and its hooks were cleared are
    // picked up.
    Refresh();
}

void HomeWinStreak::OnDisable() {
    _hooks.Clear();
}

// Without a manager the bar keeps what it last showed. GetProgress fills both numbers through its
// reference parameters, and the filler and text are then updated together from that pair.
void HomeWinStreak::Refresh() {
    const WinStreakManager* streak = WinStreakManager::I();
    if (!streak) return;
    int32_t progress = 0;
    int32_t target = 0;
    streak->GetProgress(progress, target);
    HomeProgressFill::Run(_progressFiller, _progressText, progress, target);
}

void HomeWinStreak::OnChestButtonClicked() {
    const WinStreakManager* streak = WinStreakManager::I();
    molvane::UIManager* ui = molvane::UIManager::I();
    if (!streak || !ui) return;
    // The popup has to be open before it can be filled: Open returns the instance that Init then
    // gets, or null, in which case nothing is shown.
    auto* detail = ui->Open<RewardDetailPopup>(Define::UIName::REWARD_DETAIL_POPUP);
    if (!detail) return;
    const engine::Button* chest = _btnChest.get();
    // The rewards are those at the index of the current milestone, and the chest's height is
    // passed along with them; 0 stands in if the chest is gone.
    detail->Init(
        EventPopupSupport::ToPopupItems(streak->GetMilestoneRewardsByIndex(streak->CurrentWinStreakReward())),
        chest ? chest->transform()->position().y : 0);
}

HomeWinStreak* HomeWinStreak::Build(engine::Transform* parent) {
    engine::RectTransform* root = ViewBuilder::Rect("HomeWinStreak", parent, {0.5f, 1}, {560, 130}, {0, -90});
    // Kept inactive until the three refs are set, since Awake and OnEnable both use them.
    root->gameObject()->SetActive(false);
    ViewBuilder::Picture("Flame", root, "UI/Icons/star", {0, 0.5f}, {80, 80}, {40, 0})
        ->SetRaycastTarget(false);
    HomeProgressBar bar = HomeProgressBar::Build(root, {0.5f, 0.5f}, {360, 56}, {-10, 0});
    engine::Image* chest =
        ViewBuilder::Picture("Chest", root, "Image/DailyBonus/combo_day7", {1, 0.5f}, {120, 120}, {-60, 0});
    chest->SetRaycastTarget(true);
    auto* button = chest->gameObject()->AddComponent<engine::Button>();
    auto* view = root->gameObject()->AddComponent<HomeWinStreak>();
    view->_progressText = engine::Ref<engine::Text>(bar.text);
    view->_progressFiller = engine::Ref<engine::Image>(bar.filler);
    view->_btnChest = engine::Ref<engine::Button>(button);
    root->gameObject()->SetActive(true);
    return view;
}
