/*
 * Draws the duck race on the home screen and moves it on whenever the view is refreshed. Becoming
 * enabled or a change of language leads to UpdateView, which first lets the manager advance the
 * race and then draws the time, the rank and the notice from the result. Between refreshes only
 * the countdown routine writes the time text. A click either opens the race screen and starts a
 * waiting race, or runs the short notice routine when the race is still locked.
 */
#include "meta/events/DuckRaceEventButton.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/app/Device.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/events/DuckRaceEventManager.h"

namespace {

std::string Localized(const std::string& key,
                      std::initializer_list<tessaro::localization::FormatArg> args = {}) {
    return tessaro::localization::LocalizationManager::Instance()->GetString(key, args);
}

// "STRING_" and the state's name in upper case.
std::string StateKey(EDuckRaceEventState state) {
    std::string name(molvane::EnumName(state).value_or(""));
    // toupper is undefined for negative values other than EOF, which a plain char may hold, hence
    // the unsigned char parameter.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "STRING_" + name;
}

}  // namespace

void DuckRaceEventButton::Start() {
    if (engine::Button* button = _button.get()) {
        engine::Ref<DuckRaceEventButton> self(this);
        // The listener tests its reference on each click, so a click that arrives after the
        // component is gone does nothing.
        button->onClick().AddListener([self] {
            if (self) self->OnButtonClicked();
        });
    }
}

void DuckRaceEventButton::OnEnable() {
    engine::Ref<DuckRaceEventButton> self(this);
    // The token is kept because OnDisable needs it to take off this very listener; without that,
    // each enabling would add another.
    _languageToken = GameLocalization::OnSystemLanguageChanged.Add([self](engine::SystemLanguage) {
        if (self) self->UpdateView();
    });
    UpdateView();
}

void DuckRaceEventButton::OnDisable() {
    GameLocalization::OnSystemLanguageChanged.Remove(_languageToken);
    _languageToken = 0;
}

void DuckRaceEventButton::UpdateView() {
    DuckRaceEventManager* race = DuckRaceEventManager::I();
    if (!race) return;
    // Finish is handled before Running, so one refresh makes at most one of the two moves. A race
    // that ends in the second line stays in Finish until a later refresh, and its result can still
    // be seen.
    if (race->IsFinishedState()) race->HandleFinishedState();
    if (race->IsRunningState()) race->HandleRunningState();
    if (engine::GameObject* panel = _noticePanel.get()) panel->SetActive(false);
    if (engine::Text* notice = _noticeText.get())
        notice->SetText(Localized("STRING_UNLOCK_AT_LEVEL", {DuckRaceEventManager::UNLOCK_EVENT_LEVEL}));
    // Comes after the two state steps above, since the text depends on the state they leave
    // behind.
    UpdateCountdownText();
    if (engine::Text* rank = _rankText.get()) {
        engine::GameObject* shown = _rankPanel ? _rankPanel.get() : rank->gameObject();
        // A waiting race has no place to show, so the badge is hidden in Ready; the text is still
        // set below to keep it current.
        shown->SetActive(!race->IsReadyState());
        rank->SetText(std::to_string(race->CurRank()));
    }
}

void DuckRaceEventButton::UpdateCountdownText() {
    // The old countdown goes first, or two routines would write the same text in turn. The handle
    // is cleared because the branch for a race that is not running starts no new one.
    StopCoroutine(_crDuckRaceCountdown);
    _crDuckRaceCountdown = {};
    const DuckRaceEventManager* race = DuckRaceEventManager::I();
    engine::Text* time = _timeText.get();
    if (!race || !time) return;
    const int64_t left = race->GetRacingTimeLeft();
    if (race->IsRunningState() && left > 0) {
        // The callbacks hold the text alone, not this component, and test it each time because it
        // may be gone before the countdown ends.
        engine::Ref<engine::Text> text(time);
        _crDuckRaceCountdown = StartCoroutine(Utilities::CRCountdown(
            left,
            [text](int64_t seconds) {
                if (text)
                    text->SetText(molvane::TimeUtils::SecondsToTimeString(static_cast<double>(seconds)));
            },
            [text] {
                // Only the text changes at the end of the countdown; the state stays Running until
                // HandleRunningState is next called.
                if (text) text->SetText(Localized("STRING_FINISH"));
            }));
        return;
    }
    time->SetText(Localized(StateKey(race->State())));
}

void DuckRaceEventButton::OnButtonClicked() {
    ScreenSound::Click();
    DuckRaceEventManager* race = DuckRaceEventManager::I();
    if (!race) return;
    if (race->IsEventUnlock()) {
        if (molvane::UIManager* ui = molvane::UIManager::I()) {
            ui->Close(std::string(Define::UIName::HOME_MENU));
            ui->Open(Define::UIName::DUCK_RACE_EVENT_MENU);
        }
        // The screen is opened before the race starts because it draws nothing in Ready. Its
        // listener on the state event is what draws the new race when StartRace raises Running.
        if (race->IsReadyState()) race->StartRace();
        return;
    }
    // A second click restarts the wait: with clicks at 0 and 0.6 seconds the notice hides at 1.6,
    // where the first routine would have hidden it at 1.0.
    StopCoroutine(_crShowDuckRaceNoticePanel);
    _crShowDuckRaceNoticePanel = StartCoroutine(ShowNoticePanel(engine::Ref<DuckRaceEventButton>(this)));
}

// Static, with the reference passed by value, so that the coroutine keeps its own copy and does
// not lean on a this pointer across the wait.
engine::Routine DuckRaceEventButton::ShowNoticePanel(engine::Ref<DuckRaceEventButton> self) {
    if (engine::GameObject* panel = self ? self->_noticePanel.get() : nullptr) panel->SetActive(true);
    co_await engine::Wait(kNoticeSeconds);
    // Tested again because the component may have been destroyed during the wait.
    if (!self) co_return;
    if (engine::GameObject* panel = self->_noticePanel.get()) panel->SetActive(false);
}

DuckRaceEventButton* DuckRaceEventButton::Build(engine::Transform* parent, engine::Vector2 anchor,
                                                engine::Vector2 position) {
    engine::Image* face =
        ViewBuilder::Picture("DuckRaceButton", parent, "UI/DuckRace/button", anchor, {200, 200}, position);
    face->SetRaycastTarget(true);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    engine::RectTransform* timeBack =
        ViewBuilder::Rect("TimeBack", face->transform(), {0.5f, 0}, {230, 64}, {0, -10});
    ViewBuilder::AddImage(timeBack, "UI/HUD/timer_frame")->SetRaycastTarget(false);
    engine::Text* time = ViewBuilder::Label("Time", timeBack, {0.5f, 0.5f}, {220, 56}, {0, 0}, 34,
                                            ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    engine::Image* rankBadge =
        ViewBuilder::Picture("Rank", face->transform(), "UI/HUD/count_badge", {1, 1}, {72, 72}, {-14, -14});
    engine::Text* rank =
        ViewBuilder::Label("RankText", rankBadge->transform(), {0.5f, 0.5f}, {70, 60}, {0, 2}, 40);
    engine::Image* noticePanel = ViewBuilder::Picture("Notice", face->transform(), "UI/HUD/timer_frame",
                                                      {0.5f, 1}, {420, 90}, {0, 60});
    engine::Text* notice =
        ViewBuilder::Label("NoticeText", noticePanel->transform(), {0.5f, 0.5f}, {400, 80}, {0, 0}, 34,
                           ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    // Hidden from the start; a click on a locked race is what shows it.
    noticePanel->gameObject()->SetActive(false);

    // Wired before the component wakes, so that its first view already has its parts.
    face->gameObject()->SetActive(false);
    auto* view = face->gameObject()->AddComponent<DuckRaceEventButton>();
    view->_button = engine::Ref<engine::Button>(button);
    view->_timeText = engine::Ref<engine::Text>(time);
    view->_rankText = engine::Ref<engine::Text>(rank);
    view->_noticeText = engine::Ref<engine::Text>(notice);
    view->_noticePanel = engine::Ref<engine::GameObject>(noticePanel->gameObject());
    view->_rankPanel = engine::Ref<engine::GameObject>(rankBadge->gameObject());
    face->gameObject()->SetActive(true);
    return view;
}
