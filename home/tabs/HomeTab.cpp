/*
 * Runs the Home tab: it keeps the level text, the event's lock and its red dot in step with the
 * player's data, and opens a popup on each button tap. Build makes the objects and wires them to
 * the fields while the root is inactive, then activates it. The tab event is heard from Awake to
 * OnDestroy, while language, stage, cloud save and popup events are heard only between OnEnable
 * and OnDisable. These events lead to RefreshTab, which rewrites what is shown, or to
 * SetChristmasEvent, which updates the event's own data.
 */
#include "home/tabs/HomeTab.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/BaseUIView.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "home/bars/HomeSideButton.h"
#include "meta/events/ChristmasEventManager.h"
#include "services/backend/GameServices.h"

namespace {

// An unset or dead reference is skipped, so callers can pass fields that have not been wired.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// Without a localization object the bare number stands in for the sentence, so stage 7 reads "7".
std::string Localized(const char* key, int value) {
    const GameLocalization* localization = GameLocalization::I();
    return localization ? localization->GetString(key, {value}) : std::to_string(value);
}

// Gives null while the manager is not alive; each caller has to test the result before using it.
ChristmasEventManager* Event() {
    return ChristmasEventManager::IsSingletonAlive() ? ChristmasEventManager::I() : nullptr;
}

}  // namespace

// The button listeners are added only to references that are already set, so the buttons must be
// wired before this runs.
void HomeTab::Awake() {
    _tabToken = HomeMenuEvents::OnTabTypeChanged.Add([this](HomeTabType tab) { OnTabChanged(tab); });
    if (engine::Button* b = playButton.get()) b->onClick().AddListener([this] { OnClickPlay(); });
    if (engine::Button* b = christmasButton.get()) b->onClick().AddListener([this] { OnClickChristmas(); });
}

void HomeTab::OnDestroy() {
    HomeMenuEvents::OnTabTypeChanged.Remove(_tabToken);
}

void HomeTab::OnEnable() {
    RefreshTab();
    // A pending notice hide is dropped with the routines.
    StopAllCoroutines();
    _crShowChristmasNoticePanel = {};
    // Must follow the stop above: if the tab was disabled while the notice was up, the routine
    // that would have hidden it is gone, and this call hides it instead.
    SetChristmasEvent();
    // RefreshTab has already checked the dot, but SetChristmasEvent has filled or cleared the
    // event's data since then, so it is checked again.
    CheckReddot();
    _languageToken =
        GameLocalization::OnSystemLanguageChanged.Add([this](engine::SystemLanguage) { RefreshTab(); });
    _stageToken = UserData::OnUserStageChanged.Add([this](int32_t) { SetChristmasEvent(); });
    // A cloud save or delete can concern both the stage and the event, so the texts and the
    // event's data are both brought up to date.
    _cloudSaveToken = GameServices::OnSaveDataPlayFab.Add([this] {
        RefreshTab();
        SetChristmasEvent();
    });
    _cloudDeleteToken = GameServices::OnDeleteDataPlayFab.Add([this] {
        RefreshTab();
        SetChristmasEvent();
    });
    // The event popup closed: its level text and red dot are read again.
    _closedViewToken = molvane::UIManager::OnClosedView.Add([this](molvane::BaseUIView* view) {
        if (view && view->Identifier() == Define::UIName::CHRISTMAS_EVENT_POPUP) RefreshTab();
    });
}

// Mirrors the subscriptions of OnEnable one for one. A listener added there needs its removal
// here, or the next activation would add a second one that captures the same tab.
void HomeTab::OnDisable() {
    GameLocalization::OnSystemLanguageChanged.Remove(_languageToken);
    UserData::OnUserStageChanged.Remove(_stageToken);
    GameServices::OnSaveDataPlayFab.Remove(_cloudSaveToken);
    GameServices::OnDeleteDataPlayFab.Remove(_cloudDeleteToken);
    molvane::UIManager::OnClosedView.Remove(_closedViewToken);
    _languageToken = _stageToken = _cloudSaveToken = _cloudDeleteToken = _closedViewToken = 0;
}

// Reads everything afresh and keeps no state, so it can be called at any time and repeatedly.
// Without user data the level shown is 1.
void HomeTab::RefreshTab() {
    const UserData* user = UserData::I();
    const int stage = user ? user->Stage() : 1;
    if (engine::Text* text = levelButtonText.get()) text->SetText(Localized("STRING_LEVEL_XX", stage));
    if (engine::Text* text = _christmasNoticeText.get())
        text->SetText(Localized("STRING_UNLOCK_AT_LEVEL", ChristmasEventManager::UNLOCK_FEATURE_LEVEL));
    // A missing manager counts as locked: the lock stays up, and CheckReddot hides the dot for the
    // same reason.
    SetActive(christmasLock, !(Event() && Event()->IsUnlockEvent()));
    CheckReddot();
}

// Runs on each activation, stage change and cloud event, so filling and clearing must both bear
// being repeated. The notice is hidden first, before the early return, so it goes away even when
// there is no manager.
void HomeTab::SetChristmasEvent() {
    SetActive(_christmasNoticePanel, false);
    if (engine::Text* text = _christmasNoticeText.get())
        text->SetText(Localized("STRING_UNLOCK_AT_LEVEL", ChristmasEventManager::UNLOCK_FEATURE_LEVEL));
    ChristmasEventManager* event = Event();
    if (!event) return;
    if (event->IsEventRunning())
        event->setDataLevelRewardItem();
    else
        event->ClearChristmasEventData();
}

void HomeTab::CheckReddot() {
    const ChristmasEventManager* event = Event();
    // The unlock test comes before the dot's own state, so a locked event shows no dot whatever
    // its data says.
    SetActive(christmasRedDot, event && event->IsUnlockEvent() && event->isHaveReddot());
}

void HomeTab::OnClickPlay() {
    ScreenSound::Click();
    if (molvane::UIManager::IsSingletonAlive())
        molvane::UIManager::I()->Open(Define::UIName::STAGE_READY_POPUP);
}

void HomeTab::OnClickChristmas() {
    ScreenSound::Click();
    // The unlock state is asked again at the tap and not taken from the lock picture, which is
    // only as fresh as the last RefreshTab.
    if (Event() && Event()->IsUnlockEvent()) {
        if (molvane::UIManager::IsSingletonAlive())
            molvane::UIManager::I()->Open(Define::UIName::CHRISTMAS_EVENT_POPUP);
        return;
    }
    // A second tap within the second starts the second again.
    StopCoroutine(_crShowChristmasNoticePanel);
    // The handle is kept so the next tap can stop this run. Without the stop, taps at 0 s and 0.6
    // s would let the first run hide the notice at 1 s instead of 1.6 s.
    _crShowChristmasNoticePanel = StartCoroutine(ShowChristmasNotice(engine::Ref<HomeTab>(this)));
}

// Static with a counted reference to the tab instead of a plain this, because the tab can be
// destroyed during the wait; self is therefore tested again before the panel is hidden.
engine::Routine HomeTab::ShowChristmasNotice(engine::Ref<HomeTab> self) {
    SetActive(self->_christmasNoticePanel, true);
    co_await engine::Wait(kNoticeSeconds);
    if (self) SetActive(self->_christmasNoticePanel, false);
}

void HomeTab::OnTabChanged(HomeTabType tab) {
    // Only the inner panel is switched, not the object that carries this component, so the tab
    // keeps its subscriptions while another tab is shown.
    SetActive(homeTabPanel, tab == HOME_TAB);
    if (tab != HOME_TAB) return;
    // Brings the texts, lock and dot up to date before the tutorial check. The collection tutorial
    // is started from here on each announcement of Home until it counts as done.
    RefreshTab();
    TutorialManager* tutorials = TutorialManager::I();
    if (tutorials && tutorials->IsNotDoneTutorial(TutorialType::COLLECTION)) tutorials->TutorialCollection();
}

HomeTab* HomeTab::Build(engine::Transform* parent) {
    engine::RectTransform* root = ViewBuilder::Stretch("HomeTab", parent);
    // Keeps Awake and OnEnable from running before the references below are set; Awake would
    // otherwise find no buttons to listen to, and RefreshTab no texts to fill.
    root->gameObject()->SetActive(false);
    auto* view = root->gameObject()->AddComponent<HomeTab>();
    engine::RectTransform* panel = ViewBuilder::Stretch("HomeTabPanel", root);
    view->homeTabPanel = engine::Ref<engine::GameObject>(panel->gameObject());

    // A shelf of goods under the game's name.
    engine::Image* shelf =
        ViewBuilder::Picture("Showcase", panel, "Shelves/shelf_1_mid", {0.5f, 0.5f}, {594, 306}, {0, 20});
    const char* goods[] = {"Items/item_05", "Items/item_05", "Items/item_05"};
    // The offsets (i - 1) * 160 give -160, 0 and 160, so the three pictures, each 160 wide, stand
    // side by side around the shelf's middle.
    for (int i = 0; i < 3; ++i)
        ViewBuilder::Picture("Item" + std::to_string(i), shelf->transform(), goods[i], {0.5f, 0}, {160, 160},
                             {(static_cast<float>(i) - 1) * 160, 112});

    // The play button, with the next level on it.
    auto play = ViewBuilder::Button("PlayButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0},
                                    {660, 230}, {0, 250}, "", 92);
    view->playButton = engine::Ref<engine::Button>(play.button);
    // RefreshTab writes the level into this label, first on the activation at the end of Build.
    view->levelButtonText = engine::Ref<engine::Text>(play.label);

    // The seasonal event's button at the left edge, with its name, lock and red dot.
    engine::RectTransform* event =
        ViewBuilder::Rect("ChristmasButton", panel, {0, 0.5f}, {180, 180}, {130, -250});
    engine::Image* face = ViewBuilder::AddImage(event, "UI/HUD/booster_slot");
    auto* button = event->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    view->christmasButton = engine::Ref<engine::Button>(button);
    ViewBuilder::Picture("Icon", event, "Image/ShelfAndBgReward/THEME_GAME_5", {0.5f, 0.5f}, {96, 150},
                         {0, 6});
    HomeSideButton::AddName(event, "STRING_HOME_EVENT");
    engine::RectTransform* lock = ViewBuilder::Stretch("Lock", event);
    ViewBuilder::AddImage(lock, "UI/HUD/booster_slot", {0.3f, 0.3f, 0.36f, 0.6f});
    ViewBuilder::Picture("Padlock", lock, "Grids/Locked/padlock", {0.5f, 0.5f}, {72, 82}, {0, 8});
    view->christmasLock = engine::Ref<engine::GameObject>(lock->gameObject());
    engine::Image* dot =
        ViewBuilder::Picture("RedDot", event, "UI/HUD/count_badge", {1, 1}, {48, 50}, {-16, -16});
    dot->SetColor({1, 0.25f, 0.25f, 1});
    // Hidden until CheckReddot decides otherwise.
    dot->gameObject()->SetActive(false);
    view->christmasRedDot = engine::Ref<engine::GameObject>(dot->gameObject());

    engine::RectTransform* notice = ViewBuilder::Panel("ChristmasNotice", panel, {460, 120}, {60, -250});
    view->_christmasNoticeText = engine::Ref<engine::Text>(
        ViewBuilder::Label("Text", notice, {0.5f, 0.5f}, {420, 100}, {0, 0}, 38, ViewBuilder::kInk,
                           engine::TextAlign::MiddleCenter, false));
    notice->gameObject()->SetActive(false);
    view->_christmasNoticePanel = engine::Ref<engine::GameObject>(notice->gameObject());

    // Has to stay last: activation starts the component, which uses the fields wired above.
    root->gameObject()->SetActive(true);
    return view;
}
