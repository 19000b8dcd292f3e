/*
 * Shows the race itself: countdown, clock, lanes and the chests of the first three places. Opening
 * the screen or any set of the race state leads to UpdateView, which picks the racing view or the
 * summary and tries to claim the reward on the way. Both views stop the old countdown and redraw
 * the lanes from the manager's saved bots. The claim, the countdown and the buttons come back
 * through callbacks, and the builder at the end makes the object tree and connects its parts.
 */
#include "meta/events/DuckRaceEventMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/screens/GameScreenServices.h"
#include "gameplay/screens/RewardDetailPopup.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/events/DuckRaceEventManager.h"
#include "meta/events/DuckRaceLaneView.h"
#include "meta/events/DuckRaceRewardPopup.h"

namespace {

std::string Localized(const std::string& key) {
    return tessaro::localization::LocalizationManager::Instance()->GetString(key);
}

std::vector<RewardPopupItem> PopupItems(const std::vector<RewardData>& rewards) {
    std::vector<RewardPopupItem> items;
    // The size is known, so the list is allocated once.
    items.reserve(rewards.size());
    for (const RewardData& reward : rewards) items.push_back(GameScreenServices::FromRewardData(reward));
    return items;
}

}  // namespace

void DuckRaceEventMenu::OnEnable() {
    engine::Ref<DuckRaceEventMenu> self(this);
    // Listening lasts only while the screen is enabled; OnDisable uses the stored token to end it,
    // and opening the screen draws whatever was missed in between.
    _stateToken = DuckRaceEventManager::OnDuckRaceEventStateChanged.Add([self](EDuckRaceEventState) {
        if (self) self->UpdateView();
    });
}

void DuckRaceEventMenu::OnDisable() {
    DuckRaceEventManager::OnDuckRaceEventStateChanged.Remove(_stateToken);
    _stateToken = 0;
}

void DuckRaceEventMenu::OnOpen() {
    molvane::BaseUIView::OnOpen();
    UpdateView();
}

void DuckRaceEventMenu::UpdateView() {
    DuckRaceEventManager* race = DuckRaceEventManager::I();
    if (!race) return;
    engine::Ref<DuckRaceEventMenu> self(this);
    // The manager calls this before TryClaimPreviousRaceReward returns, and only when a reward was
    // paid, so the reward popup is opened before the view behind it is redrawn.
    auto onClaimed = [self](const std::vector<RewardData>& rewards) {
        if (self) self->OnClaimPreviousRaceCompleted(rewards);
    };
    switch (race->State()) {
        case EDuckRaceEventState::Finish:
            // Tried at every redraw of a finished race; the model decides whether anything is
            // still owed.
            race->TryClaimPreviousRaceReward(onClaimed);
            SetSummaryView();
            break;
        case EDuckRaceEventState::Running:
            // The bots are rolled and ranked before anything is drawn, so that the lanes and the
            // player's place are up to date. This call can raise the state event and so enter
            // UpdateView a second time from within.
            race->HandleRunningState();
            // A race that just finished has drawn its summary through the state event.
            if (!race->IsRunningState()) return;
            // The claim is made while the race still runs, so a player in the first three need not
            // wait for the others.
            if (race->IsUserInTop3()) race->TryClaimPreviousRaceReward(onClaimed);
            SetRacingView();
            break;
        // Nothing is drawn for a waiting race. The home button opens this screen and starts the
        // race right after, and the Running event then brings the call that draws it. When a
        // finished race returns to Ready, the last view simply stays.
        case EDuckRaceEventState::Ready:
            break;
    }
}

void DuckRaceEventMenu::StopCountdown() {
    StopCoroutine(_crTimeCountDown);
    _crTimeCountDown = {};
}

void DuckRaceEventMenu::SetRacingView() {
    // UpdateView can come here many times during one race; without this stop, several countdowns
    // would write the time and turn the clock side by side.
    StopCountdown();
    const DuckRaceEventManager* race = DuckRaceEventManager::I();
    engine::Ref<DuckRaceEventMenu> self(this);
    _crTimeCountDown = StartCoroutine(Utilities::CRCountdown(
        race ? race->GetRacingTimeLeft() : 0,
        [self](int64_t seconds) {
            if (!self) return;
            self->UpdateTimeText(seconds,
                                 molvane::TimeUtils::SecondsToTimeString(static_cast<double>(seconds)));
            self->UpdateClock();
        },
        [self] {
            // The end of the countdown only changes the view. The state stays Running until
            // HandleRunningState is called again, so no finish event has been raised at this
            // point.
            if (self) self->SetSummaryView();
        }));
    if (engine::Text* desc = _descText.get()) desc->SetText(Localized("STRING_DUCK_RACE_DESC_1"));
    SetLanesView();
}

void DuckRaceEventMenu::SetSummaryView() {
    StopCountdown();
    if (engine::Text* time = _timeText.get()) time->SetText(Localized("STRING_FINISH"));
    if (engine::Text* desc = _descText.get()) desc->SetText(Localized("STRING_DUCK_RACE_DESC_2"));
    SetLanesView();
}

void DuckRaceEventMenu::SetLanesView() {
    // The player's lane is set up before the test for the manager, so it is called even when there
    // is no race to read bots from.
    if (DuckRaceLaneView* player = _playerLane.get()) player->InitPlayerLane();
    const DuckRaceEventManager* race = DuckRaceEventManager::I();
    if (!race) return;
    const std::vector<DuckRaceBotSaveData>& bots = race->GetCurBotDatas();
    for (size_t i = 0; i < _botLanes.size(); ++i) {
        DuckRaceLaneView* lane = _botLanes[i].get();
        if (!lane) continue;
        // A race drawn from a short table has fewer bots than lanes.
        lane->gameObject()->SetActive(i < bots.size());
        // With two bots and four lanes, lanes 0 and 1 are filled and lanes 2 and 3 stay hidden.
        // The lane is switched on before it is filled.
        if (i < bots.size()) lane->InitBotLane(bots[i].botId);
    }
}

void DuckRaceEventMenu::UpdateClock() {
    // The clock shows the device's time of day, not the time left in the race. The race rules read
    // UtcNow instead, so the two must not be mixed.
    const engine::DateTime now = engine::DeviceClock::Now();
    // Only whole minutes count, so this arm jumps once a minute and does not creep with the
    // seconds.
    if (engine::Transform* arm = _minutesClockArm.get())
        arm->SetLocalEulerAngles({0, 0, static_cast<float>(now.Minute()) * MINUTES_TO_DEGREES});
    if (engine::Transform* arm = _secondsClockArm.get())
        arm->SetLocalEulerAngles({0, 0, static_cast<float>(now.Second()) * SECONDS_TO_DEGREES});
}

void DuckRaceEventMenu::UpdateTimeText(int64_t, const std::string& text) {
    if (engine::Text* time = _timeText.get()) time->SetText(text);
}

void DuckRaceEventMenu::OnChestButtonClicked(int rank, float rewardDetailPopupPosY) {
    ScreenSound::Click();
    const DuckRaceEventManager* race = DuckRaceEventManager::I();
    molvane::UIManager* ui = molvane::UIManager::I();
    if (!race || !ui) return;
    // A rank without a reward row gives an empty list, and the popup then opens with no items.
    if (auto* popup = ui->Open<RewardDetailPopup>(Define::UIName::REWARD_DETAIL_POPUP))
        popup->Init(PopupItems(race->GetRankRewards(rank)), rewardDetailPopupPosY);
}

void DuckRaceEventMenu::OnHomeButtonClicked() {
    ScreenSound::Click();
    if (molvane::UIManager* ui = molvane::UIManager::I()) ui->Open(Define::UIName::HOME_MENU);
    // The state is tested here, as in the home screen's button, because HandleFinishedState reads
    // no state itself before it asks the model whether the time is over.
    if (DuckRaceEventManager* race = DuckRaceEventManager::I(); race && race->IsFinishedState())
        race->HandleFinishedState();
    // Closing comes last, so that the home screen has been opened before this one goes.
    CloseSelf(false);
}

void DuckRaceEventMenu::OnClaimPreviousRaceCompleted(const std::vector<RewardData>& rewards) {
    molvane::UIManager* ui = molvane::UIManager::I();
    // The rewards are already in the user's data by now, so without a UI manager only the popup is
    // lost.
    if (!ui) return;
    if (auto* popup = ui->Open<DuckRaceRewardPopup>(Define::UIName::DUCK_RACE_REWARD_POPUP))
        popup->Init(PopupItems(rewards), nullptr, false);
}

namespace {

engine::GameObject* BuildDuckRaceEventMenu(engine::Transform* parent) {
    engine::RectTransform* root = ViewBuilder::Root("DuckRaceEventMenu", parent);
    // Added before its parts exist, which works because OnEnable only subscribes and draws
    // nothing; the first drawing waits for OnOpen or a state event.
    auto* view = root->gameObject()->AddComponent<DuckRaceEventMenu>();
    engine::Image* water =
        ViewBuilder::AddImage(ViewBuilder::Stretch("Background", root), "Backgrounds/theme_2");
    water->SetRaycastTarget(true);  // the screen takes every touch meant for what lies below

    // The head: the clock, the countdown and what the race is about.
    engine::RectTransform* head = ViewBuilder::Panel("Head", root, {1000, 400}, {0, 640});
    ViewBuilder::Ribbon(head, "STRING_DUCK_RACE_TITLE", 700);
    engine::Image* clock =
        ViewBuilder::Picture("Clock", head, "UI/DuckRace/clock", {0, 0.5f}, {200, 200}, {150, -20});
    const auto arm = [&](const char* name, const char* sprite, float length) {
        // Each arm turns about the clock's centre: its pivot is its bottom end.
        engine::RectTransform* rect =
            ViewBuilder::Rect(name, clock->transform(), {0.5f, 0.5f}, {14, length}, {0, 0}, {0.5f, 0});
        ViewBuilder::AddImage(rect, sprite)->SetRaycastTarget(false);
        return engine::Ref<engine::Transform>(rect);
    };
    // Both lengths stay below 100, half the clock's width of 200, so the arms turn within its
    // face.
    view->_minutesClockArm = arm("MinutesArm", "UI/DuckRace/arm_minutes", 70);
    view->_secondsClockArm = arm("SecondsArm", "UI/DuckRace/arm_seconds", 82);
    ViewBuilder::Picture("ClockPin", clock->transform(), "", {0.5f, 0.5f}, {18, 18})
        ->SetColor(ViewBuilder::kInk);
    ViewBuilder::Picture("TimeBack", head, "UI/HUD/timer_frame", {0.5f, 0.5f}, {420, 110}, {120, 60});
    view->_timeText = engine::Ref<engine::Text>(ViewBuilder::Label("Time", head, {0.5f, 0.5f}, {400, 96},
                                                                   {120, 62}, 60, ViewBuilder::kInk,
                                                                   engine::TextAlign::MiddleCenter, false));
    view->_descText = engine::Ref<engine::Text>(
        ViewBuilder::Label("Description", head, {0.5f, 0.5f}, {640, 170}, {150, -90}, 34, ViewBuilder::kInk,
                           engine::TextAlign::MiddleCenter, false));
    view->_descText->SetWrap(true);

    // The lanes: the player on top, then the four bots.
    engine::RectTransform* lanes =
        ViewBuilder::Panel("Lanes", root, {1020, 1040}, {0, -110}, "UI/Panels/panel_inner");
    view->_playerLane =
        engine::Ref<DuckRaceLaneView>(DuckRaceLaneView::Build("PlayerLane", lanes, 410, true));
    // The bot lanes sit at heights 205, 5, -195 and -395 below the player's lane at 410. Their
    // order matters: SetLanesView gives lane i to bot i of the save. Four lanes match the two
    // Easy, one Normal and one Hard bot of a full race.
    for (int i = 0; i < 4; ++i)
        view->_botLanes.emplace_back(
            DuckRaceLaneView::Build("BotLane" + std::to_string(i + 1), lanes, 205.0f - 200.0f * i, false));

    // The prizes of the first three places, and the way home.
    const char* chests[] = {"UI/DuckRace/chest_gold", "UI/DuckRace/chest_silver", "UI/DuckRace/chest_bronze"};
    // Parallel to the sprites above: index 0 is gold and stands for rank 1, so both arrays must
    // keep the same order.
    engine::Ref<engine::Button>* chestRefs[] = {&view->_btnChestGold, &view->_btnChestSilver,
                                                &view->_btnChestBronze};
    for (int i = 0; i < 3; ++i) {
        // The chests stand at -390, -180 and 30, which leaves the right side to the home button at
        // 350.
        engine::Image* chest = ViewBuilder::Picture("Chest" + std::to_string(i + 1), root, chests[i],
                                                    {0.5f, 0}, {180, 150}, {-390.0f + 210.0f * i, 150});
        chest->SetRaycastTarget(true);
        auto* button = chest->gameObject()->AddComponent<engine::Button>();
        *chestRefs[i] = engine::Ref<engine::Button>(button);
        ViewBuilder::Picture("Medal", chest->transform(), "UI/DuckRace/rank_" + std::to_string(i + 1), {1, 1},
                             {64, 64}, {-10, -10});
        const int rank = i + 1;
        engine::Transform* at = chest->transform();
        // The height is read at the click and not now, so the popup goes by where the chest then
        // stands. The plain pointers rely on the button living under the same root as the view and
        // the chest.
        button->onClick().AddListener(
            [view, rank, at] { view->OnChestButtonClicked(rank, at->position().y); });
    }
    auto home = ViewBuilder::Button("HomeButton", root, ViewBuilder::ButtonColor::Green, {0.5f, 0},
                                    {300, 150}, {350, 150}, "STRING_HOME");
    view->_homeButton = engine::Ref<engine::Button>(home.button);
    home.button->onClick().AddListener([view] { view->OnHomeButtonClicked(); });
    return root->gameObject();
}

// A namespace-scope object whose constructor ties the builder to the screen's name during static
// initialisation, so no other code here has to call the builder.
const engine::PrefabRegistrar kDuckRaceEventMenu(std::string("UI/") + Define::UIName::DUCK_RACE_EVENT_MENU,
                                                 BuildDuckRaceEventMenu);

}  // namespace
