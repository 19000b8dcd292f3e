/*
 * Decides which lesson to show and keeps the state that lessons share. CheckPlayTutorial maps a
 * level to its lesson and opens the view; the view, or its Init, calls StartTutorial, which pauses
 * the countdown, and EndTutorial on completion, which resumes it and saves the progress.
 * LeaveTutorial closes a view without marking its lesson done. The collection notice and the
 * booster gift are handled here directly, through popups that are not tutorial views.
 */
#include "gameplay/tutorial/TutorialManager.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/items/ItemMatchConfigSO.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/ports/AnalyticsEvents.h"
#include "gameplay/ports/CollectionPorts.h"
#include "gameplay/ports/HomePorts.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/ports/ServicesPorts.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/rewards/RewardData.h"
#include "gameplay/screens/GameScreenServices.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/NoticePopupModel.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/tutorial/TutorialGrids.h"

namespace {

// Does nothing without a TimeManager, so a lesson can also run where there is no level timer.
void SetCountdownPaused(bool paused) {
    if (TimeManager::IsSingletonAlive()) TimeManager::I()->PauseTimer(paused);
}

}  // namespace

// The first entry for a level wins, so a second one for the same level would not be reached.
std::optional<TutorialType> TutorialManager::LevelTutorialOf(int32_t level) {
    for (const LevelTutorial& entry : LEVEL_TUTORIALS)
        if (entry.level == level) return entry.type;
    return std::nullopt;
}

// False means that no view opened, and so no tutorial was started by one.
bool TutorialManager::OpenView(const char* identifier) {
    if (!molvane::UIManager::IsSingletonAlive()) return false;
    return molvane::UIManager::I()->Open(identifier) != nullptr;
}

void TutorialManager::CheckPlayTutorial(int32_t level) {
    // Cleared first: the view that opens starts its tutorial and sets it again.
    _isTutorialPlaying = false;
    const std::optional<TutorialType> type = LevelTutorialOf(level);
    // Levels without a lesson and lessons already done end here, with the playing flag cleared.
    if (!type || !IsNotDoneTutorial(*type)) return;
    switch (*type) {
        case TutorialType::MATCH_THREE:
            TutorialMatchThree();
            break;
        case TutorialType::STRIKE_BOOSTER:
            TutorialStrikeBooster();
            break;
        case TutorialType::FREEZE_BOOSTER:
            TutorialFreezeBooster();
            break;
        case TutorialType::TRANSFORMATION_BOOSTER:
            TutorialTransformationBooster();
            break;
        case TutorialType::EARTHQUAKE_BOOSTER:
            TutorialEarthquakeBooster();
            break;
        case TutorialType::ADS_BREAK_GRID:
            TutorialAdsBreak();
            break;
        // The remaining types share the shelf view. A new level lesson with a view of its own
        // needs a case above, or it ends up there.
        default:
            TutorialGrids(*type);
            break;
    }
}

void TutorialManager::TutorialMatchThree() {
    OpenView(Define::UIName::TUTORIAL_MATCH_THREE);
}
void TutorialManager::TutorialStrikeBooster() {
    OpenView(Define::UIName::TUTORIAL_BOOSTER_STRIKE);
}
void TutorialManager::TutorialFreezeBooster() {
    OpenView(Define::UIName::TUTORIAL_BOOSTER_FREEZE);
}
void TutorialManager::TutorialTransformationBooster() {
    OpenView(Define::UIName::TUTORIAL_BOOSTER_TRANSFORMATION);
}
void TutorialManager::TutorialEarthquakeBooster() {
    OpenView(Define::UIName::TUTORIAL_BOOSTER_EARTHQUAKE);
}
void TutorialManager::TutorialAdsBreak() {
    OpenView(Define::UIName::TUTORIAL_ADS_BREAK);
}
void TutorialManager::TutorialCombo() {
    OpenView(Define::UIName::TUTORIAL_COMBO);
}

void TutorialManager::TutorialGrids(TutorialType type) {
    if (!molvane::UIManager::IsSingletonAlive()) return;
    // The leading colons are needed because this method's name hides the class. Init must follow
    // Open, as it tells the view which lesson to show and starts the tutorial.
    if (auto* view = molvane::UIManager::I()->Open<::TutorialGrids>(Define::UIName::TUTORIAL_GRIDS))
        view->Init(type);
}

void TutorialManager::TutorialCollection() {
    if (!IsNotDoneTutorial(TutorialType::COLLECTION)) return;
    // While the earlier notice is still on screen, a second call must not stack another one over
    // it.
    if (NoticePopup* shown = _collectionNotice.get(); shown && shown->gameObject()->activeInHierarchy())
        return;
    auto* collections = Port<ICollectionItemSetsManager>();
    const ItemMatchData* item = collections ? collections->FirstItemDataReady() : nullptr;
    if (!item) return;
    molvane::UIManager* ui = molvane::UIManager::IsSingletonAlive() ? molvane::UIManager::I() : nullptr;
    auto* notice = ui ? ui->Open<NoticePopup>(Define::UIName::NOTICE_POPUP) : nullptr;
    if (!notice) return;
    // Started only once the notice is known to be open; otherwise the countdown would stay paused
    // with no button to end the lesson.
    StartTutorial();
    _collectionNotice = engine::Ref<NoticePopup>(notice);
    // The id is copied and the item looked up again on confirmation, as the pointer might not last
    // that long. If another item comes first by then, null is passed on, but the tab still opens
    // and the lesson still ends.
    const std::string itemId = item->id;
    notice->Init(NoticePopupModel(
        tessaro::localization::LocalizationManager::Instance()->GetString("STRING_UNLOCK_NEW_COLLECTION"),
        false, [this, itemId] {
            auto* sets = Port<ICollectionItemSetsManager>();
            const ItemMatchData* ready = sets ? sets->FirstItemDataReady() : nullptr;
            OnConfirmTutorialCollection(ready && ready->id == itemId ? ready : nullptr);
            EndTutorial("", TutorialType::COLLECTION);
        }));
}

void TutorialManager::OnConfirmTutorialCollection(const ItemMatchData* itemData) {
    (void)itemData;
    // The home menu is switched to its collection tab first, then that tab to its item-match page.
    if (HomeMenuEvents::OnTabTypeChanged.HasListeners())
        HomeMenuEvents::OnTabTypeChanged.Invoke(HomeTabType::Collection);
    if (CollectionTabEvents::OnCollectionTabChanged.HasListeners())
        CollectionTabEvents::OnCollectionTabChanged.Invoke(ECollectionType::ItemMatch);
}

// Starts are not counted: the state is one flag, so a single EndTutorial resumes the countdown
// however many starts came before.
void TutorialManager::StartTutorial() {
    LogAnalyticEvent(Velmora::Libs::EventTutorialBegin{});
    SetCountdownPaused(true);
    _isTutorialPlaying = true;
}

void TutorialManager::EndTutorial(const std::string& logEventName, TutorialType tutorialType) {
    // Returning before any change leaves the progress unsaved; LeaveTutorial resets the flag and
    // the countdown itself.
    if (_leaving) return;  // its level ended first: not done
    _isTutorialPlaying = false;
    SetCountdownPaused(false);
    _lastLogEventName = logEventName;
    if (UserData* user = UserData::I()) user->ModifTutorialProgress(tutorialType, true);
    LogAnalyticEvent(Velmora::Libs::EventTutorialComplete{});
}

// Closes a lesson's view without counting it as done. The view's OnClose normally calls
// EndTutorial, and _leaving turns that call into a no-op. It is set just while closeView runs, so
// the view has to finish closing inside the callback.
void TutorialManager::LeaveTutorial(const std::function<void()>& closeView) {
    const bool wasPlaying = _isTutorialPlaying;
    _leaving = true;
    if (closeView) closeView();
    _leaving = false;
    // Without a running tutorial the pause may belong to something else, so the countdown is left
    // alone.
    if (!wasPlaying) return;
    _isTutorialPlaying = false;
    SetCountdownPaused(false);
}

bool TutorialManager::IsNotDoneTutorial(TutorialType tutorialType) const {
    const UserData* user = UserData::I();
    // With no user data, every lesson counts as not done.
    return !user || !user->GetTutorialProgress(tutorialType);
}

// Tells whether the level booster view would have a step to show. The pairs must match the types
// and boosters that TutorialLevelBooster uses, or the view could open with nothing to teach or be
// skipped when it has something.
bool TutorialManager::CanShowTutorialBooster() const {
    const BoosterManager* boosters = BoosterManager::I();
    if (!boosters) return false;
    constexpr std::array<std::pair<TutorialType, BoosterType>, 4> kSteps{{
        {TutorialType::STAR_ADDER_BOOSTER, BoosterType::StarAdder},
        {TutorialType::BOX_ADDER_BOOSTER, BoosterType::BoxAdder},
        {TutorialType::REVEAL_BOOSTER, BoosterType::Reveal},
        {TutorialType::KEY_BOOSTER, BoosterType::Key},
    }};
    for (const auto& [tutorial, booster] : kSteps)
        if (IsNotDoneTutorial(tutorial) && boosters->IsBoosterUnlock(booster)) return true;
    return false;
}

// Makes sure the player owns the booster a lesson is about to use. A player who already has one
// gets nothing; otherwise the reward is granted through the popup, and the task finishes when that
// popup has gone.
engine::Task<void> TutorialManager::TutorialRewardBooster(BoosterType booster) {
    UserData* user = UserData::I();
    if (!user || user->GetBoosterTypeAmount(booster) > 0) co_return;
    const RewardData reward(RewardType::Booster, booster, TUTORIAL_REWARD_AMOUNT, false);
    // Holds its own copy of the reward, since the popup may run it later.
    std::function<void()> grant = [reward] { Utilities::UpdateRewardToUserData(reward, REWARD_SOURCE); };
    RewardPopup* popup = molvane::UIManager::IsSingletonAlive()
                             ? molvane::UIManager::I()->Open<RewardPopup>(Define::UIName::REWARD_POPUP)
                             : nullptr;
    if (!popup) {
        // Without the popup the gift is still given, so the tutorial can be played.
        grant();
        co_return;
    }
    popup->Init(GameScreenServices::FromRewardData(reward), grant, false);
    // The Ref makes the wait end both when the popup is hidden and when it is destroyed.
    std::function<bool()> shown = [view = engine::Ref<RewardPopup>(popup)] {
        return view && view->gameObject()->activeInHierarchy();
    };
    auto wait = engine::WaitWhile(shown);
    co_await wait;
}
