// The level-end and stage popups against a fake level flow: one action per popup, the revive once,
// the free gift four times a day, the stage numbers and the timed popups.
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "gameplay/board/EventData.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/EventManager.h"
#include "gameplay/screens/AdbreakPopup.h"
#include "gameplay/screens/FireworkPopup.h"
#include "gameplay/screens/LosePopup.h"
#include "gameplay/screens/NextStagePopup.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/StageReadyPopup.h"
#include "gameplay/screens/TimeUpPopup.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

using screentest::ScreenScene;

// A level flow and an ad service that record what the popups ask; a rewarded ad is answered when
// the test says so (twice, to check that a popup pays once).
struct FakeFlow : ScreenServices {
    // The defaults describe a player who has just played level 12 and has stage 13 ahead, with one
    // revive left and no free gift taken; each test changes only what it needs.
    int level = 12, stage = 13, coins = 0, freeGifts = 0, retryLeft = 1;
    // One counter for each booster type, indexed by the type itself. The accessors below use the
    // unchecked operator[], so a type must lie in 0 to 9.
    std::vector<int> boosters = std::vector<int>(10, 0);
    std::vector<std::string> calls;
    std::vector<Action> pendingAds;
    // When false, ShowReward still records the request but drops the callback, so CloseAds later
    // finds nothing to answer.
    bool adsAvailable = true;
    bool lostOnTime = false;

    int UserCoin() const override { return coins; }
    int Stage() const override { return stage; }
    int CurrentLevel() const override { return level; }
    int FreeGiftAdsCount() const override { return freeGifts; }
    void SetFreeGiftAdsCount(int v) override { freeGifts = v; }
    void AddCoin(int amount, const std::string& where) override {
        coins += amount;
        calls.push_back("AddCoin " + std::to_string(amount) + " " + where);
    }
    int GetBoosterTypeAmount(int b) const override { return boosters[static_cast<size_t>(b)]; }
    void ModifyBoosterTypeAmount(int b, int amount) override { boosters[static_cast<size_t>(b)] += amount; }
    int RetryLeft() const override { return retryLeft; }
    void SetRetryLeft(int v) override { retryLeft = v; }
    // The seconds are cut to a whole number, so 60.0 is recorded as "StartTimer 60", the text the
    // tests count.
    void StartTimer(float s) override {
        calls.push_back("StartTimer " + std::to_string(static_cast<int>(s)));
    }
    void StartLevel(int l) override { calls.push_back("StartLevel " + std::to_string(l)); }
    void RetryLevel() override { calls.push_back("RetryLevel"); }
    void Lose() override { calls.push_back("Lose"); }
    bool LostOnTime() const override { return lostOnTime; }
    void BackToHomeMenu(molvane::BaseUIView*) override { calls.push_back("BackToHomeMenu"); }
    void ShowReward(Action onClosed, const std::string& placement) override {
        calls.push_back("ShowReward " + placement);
        if (adsAvailable) pendingAds.push_back(std::move(onClosed));
    }
    // Answers inside the call, unlike ShowReward, so whatever a popup does after an interstitial
    // needs no CloseAds. An empty callback is accepted.
    void ShowInterstitial(Action onClosed, const std::string& placement) override {
        calls.push_back("ShowInterstitial " + placement);
        if (onClosed) onClosed();
    }
    // The ad network closes the ads shown so far, each answering twice.
    void CloseAds() {
        // The callbacks are taken out before one runs, so an ad requested from inside a callback
        // goes into pendingAds for the next CloseAds and cannot disturb this loop. The clear() is
        // needed because a moved-from vector has no guaranteed content.
        auto ads = std::move(pendingAds);
        pendingAds.clear();
        for (auto& a : ads) {
            a();
            a();
        }
    }
    // Compares the whole text, so the argument or placement must be part of it: "ShowReward" alone
    // would count 0.
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

// Opens the real popups in a UI scene with the FakeFlow behind them. Tests tap buttons, let time
// pass and then compare the recorded calls, the fake's counters and the HUD events in hudShown.
class LevelEndPopupsTest : public ScreenScene {
protected:
    LevelEndPopupsTest() {
        ScreenServices::Install(&flow);
        KnowSound(Define::SoundName::SFX_BUTTON_CLICK);
        events = engine::GameObject::Create("Events")->AddComponent<EventManager>();
        // Registered before a popup opens, so the hide sent during the opening is recorded too.
        // The dynamic_cast skips events whose data is null or of another type.
        hudToken = EventManager::StartListening(EventName::GamePlayMenuUIChanged, [this](BaseEventData* d) {
            if (auto* data = dynamic_cast<EventData::GameplayMenuUIData*>(d))
                hudShown.push_back(data->isShow);
        });
    }
    // The installed pointer refers to the member flow, which is destroyed right after this body,
    // so it has to be taken back here.
    ~LevelEndPopupsTest() override { ScreenServices::Install(nullptr); }

    // Opens the popup and runs one frame. A null result is only reported here and still returned,
    // so a caller has to check it before dereferencing.
    template <class T>
    T* Open(const char* id) {
        T* popup = ui->Open<T>(id);
        EXPECT_NE(popup, nullptr) << id;
        Step();
        return popup;
    }
    bool Shown(const char* id) const { return ui->IsSpecificViewShown(id); }

    FakeFlow flow;
    EventManager* events = nullptr;
    EventManager::Token hudToken = 0;
    // One entry for each HUD event in order: false for a hide, true for a show.
    std::vector<bool> hudShown;
};

// Opening the popup hides the HUD. Two taps and an ad that answers twice must still start one
// 60-second timer, take retryLeft from 1 to 0 and send a single show.
TEST_F(LevelEndPopupsTest, TheReviveGivesSixtySecondsOnceAndShowsTheHudAgain) {
    auto* popup = Open<TimeUpPopup>(Define::UIName::TIME_UP_POPUP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(hudShown, std::vector<bool>{false});
    TapButton(popup->adsButton.get());
    TapButton(popup->adsButton.get());  // pressed again while the first ad plays
    flow.CloseAds();
    EXPECT_EQ(flow.Count("StartTimer 60"), 1);
    EXPECT_EQ(flow.retryLeft, 0);
    EXPECT_EQ(hudShown, (std::vector<bool>{false, true}));
    StepSeconds(0.2f);
    EXPECT_FALSE(Shown(Define::UIName::TIME_UP_POPUP));
    EXPECT_EQ(flow.Count("Lose"), 0);
}

// The button is still hidden 1.4 s after the opening and must be there at 1.4 + 0.15 = 1.55 s.
TEST_F(LevelEndPopupsTest, GivingUpLosesOnceAndOnlyAfterTheButtonShows) {
    auto* popup = Open<TimeUpPopup>(Define::UIName::TIME_UP_POPUP);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->giveUpButton->gameObject()->activeSelf());
    StepSeconds(1.4f);
    EXPECT_FALSE(popup->giveUpButton->gameObject()->activeSelf());
    StepSeconds(0.15f);
    ASSERT_TRUE(popup->giveUpButton->gameObject()->activeSelf());
    TapButton(popup->giveUpButton.get());
    TapButton(popup->giveUpButton.get());
    // The interstitial answers within its own call, so the second tap arrives after the first has
    // run its course and must be ignored.
    EXPECT_EQ(flow.Count("ShowInterstitial time_up_giveup_ads"), 1);
    EXPECT_EQ(flow.Count("Lose"), 1);
    // The revive's ad answering late changes nothing.
    TapButton(popup->adsButton.get());
    flow.CloseAds();
    EXPECT_EQ(flow.Count("StartTimer 60"), 0);
}

// One row of the gift test: the count of gifts already taken, set before the popup opens, and
// whether the button is then expected.
struct GiftCase {
    const char* name;
    int giftsToday;
    bool buttonShown;
};

// Covers both sides of the limit: with 3 gifts taken the fourth is still offered and raises the
// count to 4, and with 4 taken the button is hidden.
TEST_F(LevelEndPopupsTest, TheFreeGiftIsOfferedFourTimesADayAndPaysOnce) {
    const GiftCase cases[] = {{"first of the day", 0, true}, {"fourth", 3, true}, {"after four", 4, false}};
    for (const GiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        flow.freeGifts = c.giftsToday;
        auto* popup = Open<LosePopup>(Define::UIName::LOSE_POPUP);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->levelTitleText->text(), "Lv.12");
        EXPECT_EQ(popup->freeGiftButton->gameObject()->activeSelf(), c.buttonShown);
        if (c.buttonShown) {
            // A copy by value, so the amounts after the ad can be compared with those before it.
            std::vector<int> before = flow.boosters;
            TapButton(popup->freeGiftButton.get());
            flow.CloseAds();
            EXPECT_EQ(flow.freeGifts, c.giftsToday + 1);
            EXPECT_FALSE(popup->freeGiftButton->gameObject()->activeSelf());
            int added = 0;
            // The gift's kind is not fixed, so every counter is compared: one that changed must
            // belong to the four allowed kinds, and the differences must add up to 1 although the
            // ad answered twice.
            for (int b = 0; b < 10; ++b) {
                const int d = flow.boosters[static_cast<size_t>(b)] - before[static_cast<size_t>(b)];
                added += d;
                if (d) {
                    const bool allowed = b == RewardPopupItem::Freeze ||
                                         b == RewardPopupItem::Transformation ||
                                         b == RewardPopupItem::Earthquake || b == RewardPopupItem::Refresh;
                    EXPECT_TRUE(allowed) << b;
                }
            }
            EXPECT_EQ(added, 1);
            EXPECT_TRUE(Shown(Define::UIName::REWARD_POPUP));
            EXPECT_TRUE(Shown(Define::UIName::LOSE_POPUP));
            // The reward popup stands over the lose popup and is closed too, or the next case
            // would find it already shown.
            ui->Close(std::string(Define::UIName::REWARD_POPUP));
        }
        ui->Close(popup);
    }
}

// The ad is requested but its callback is dropped, so the gift is neither paid nor counted, and
// the button stays for another try.
TEST_F(LevelEndPopupsTest, AGiftWhoseAdNeverAnswersCountsNothing) {
    flow.adsAvailable = false;
    auto* popup = Open<LosePopup>(Define::UIName::LOSE_POPUP);
    ASSERT_NE(popup, nullptr);
    TapButton(popup->freeGiftButton.get());
    flow.CloseAds();
    EXPECT_EQ(flow.freeGifts, 0);
    EXPECT_TRUE(popup->freeGiftButton->gameObject()->activeSelf());
}

// The first retry uses up the popup's single action; the second tap and the close button, which
// would otherwise lead home, do nothing.
TEST_F(LevelEndPopupsTest, RetryAndHomeActOnce) {
    auto* popup = Open<LosePopup>(Define::UIName::LOSE_POPUP);
    ASSERT_NE(popup, nullptr);
    TapButton(popup->retryButton.get());
    TapButton(popup->retryButton.get());
    TapButton(popup->closeButton.get());
    EXPECT_EQ(flow.Count("RetryLevel"), 1);
    EXPECT_EQ(flow.Count("BackToHomeMenu"), 0);
}

// The titles come from the flow's level and stage. Once continue has started stage 13, a second
// tap and the home button are ignored.
TEST_F(LevelEndPopupsTest, TheNextStagePopupShowsBothLevelsAndContinuesWithTheStage) {
    flow.level = 12;
    flow.stage = 13;
    auto* popup = Open<NextStagePopup>(Define::UIName::NEXT_STAGE_POPUP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->currentLevelText->text(), "Lv.12");
    EXPECT_EQ(popup->nextLevelText->text(), "Lv.13");
    TapButton(popup->continueButton.get());
    TapButton(popup->continueButton.get());
    TapButton(popup->homeButton.get());
    EXPECT_EQ(flow.Count("StartLevel 13"), 1);
    EXPECT_EQ(flow.Count("BackToHomeMenu"), 0);
    StepSeconds(0.2f);
    EXPECT_FALSE(Shown(Define::UIName::NEXT_STAGE_POPUP));

    // The title shows the stage, 13, while the flow's level is still 12. Home only closes this
    // popup: the single "StartLevel 13" counted below is the one from the first half.
    auto* ready = Open<StageReadyPopup>(Define::UIName::STAGE_READY_POPUP);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->currentLevelText->text(), "Lv.13");
    TapButton(ready->_homeButton.get());
    StepSeconds(0.2f);
    EXPECT_FALSE(Shown(Define::UIName::STAGE_READY_POPUP));
    EXPECT_EQ(flow.Count("StartLevel 13"), 1);
}

// The pause shows which clock counts: 1.9 s pass, then 1.0 s at time scale 0 adds nothing, and
// 0.15 s more makes 2.05 s and closes the popup. On real time it would have closed during the
// pause.
TEST_F(LevelEndPopupsTest, TheFireworksLastTwoSecondsOfGameTime) {
    auto* popup = Open<FireworkPopup>(Define::UIName::FIREWORK_POPUP);
    ASSERT_NE(popup, nullptr);
    StepSeconds(1.9f);
    EXPECT_TRUE(Shown(Define::UIName::FIREWORK_POPUP));
    engine::Time::SetTimeScale(0);
    StepSeconds(1.0f);
    EXPECT_TRUE(Shown(Define::UIName::FIREWORK_POPUP));
    engine::Time::SetTimeScale(1);
    StepSeconds(0.15f);
    EXPECT_FALSE(Shown(Define::UIName::FIREWORK_POPUP));
}

// The countdown lasts 3 s: no ad has been asked for at 2.9 s and one has at 3.05 s. Its double
// answer pays 200 coins once and closes the popup.
TEST_F(LevelEndPopupsTest, TheAdBreakPaysOnceAfterItsAdOrNothingWhenClosed) {
    auto* popup = Open<AdbreakPopup>(Define::UIName::AD_BREAK_POPUP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->coinText->text(), "+200");
    StepSeconds(2.9f);
    // The placement has to match the popup's text letter for letter, since Count compares whole
    // strings.
    EXPECT_EQ(flow.Count("ShowReward gird_locked_ads"), 0);
    StepSeconds(0.15f);
    EXPECT_EQ(flow.Count("ShowReward gird_locked_ads"), 1);
    flow.CloseAds();
    EXPECT_EQ(flow.coins, 200);
    EXPECT_EQ(flow.Count("AddCoin 200 grid_ad_break"), 1);
    EXPECT_FALSE(Shown(Define::UIName::AD_BREAK_POPUP));

    // The second opening is closed after 1.0 s. Another 3.0 s carries it well past the countdown,
    // yet the totals stay at the one ad and 200 coins of the first opening.
    popup = Open<AdbreakPopup>(Define::UIName::AD_BREAK_POPUP);
    StepSeconds(1.0f);
    TapButton(popup->closeButton.get());
    StepSeconds(3.0f);
    EXPECT_EQ(flow.Count("ShowReward gird_locked_ads"), 1);
    EXPECT_EQ(flow.coins, 200);
}

// Takes pictures and compares nothing itself. The waits choose the moment: 1.6 s lets the give-up
// button appear, 0.75 s falls within the fireworks' two seconds, and 0.5 s comes before the ad
// break asks for its ad.
TEST_F(LevelEndPopupsTest, Screenshots) {
    auto* lose = Open<LosePopup>(Define::UIName::LOSE_POPUP);
    ASSERT_NE(lose, nullptr);
    StepSeconds(0.4f);
    Screenshot("lose_popup");
    ui->Close(lose);
    // Set while the popup is closed, so the next opening belongs to a level lost on time.
    flow.lostOnTime = true;
    lose = Open<LosePopup>(Define::UIName::LOSE_POPUP);
    StepSeconds(0.4f);
    Screenshot("lose_popup_time_up");
    ui->Close(lose);
    Open<TimeUpPopup>(Define::UIName::TIME_UP_POPUP);
    StepSeconds(1.6f);
    Screenshot("time_up_popup");
    // Empties the popup layer so that the next picture holds only its own popup.
    ui->CloseAllInLayer(molvane::EUILayer::Popup);
    Open<NextStagePopup>(Define::UIName::NEXT_STAGE_POPUP);
    StepSeconds(0.4f);
    Screenshot("next_stage_popup");
    ui->CloseAllInLayer(molvane::EUILayer::Popup);
    Open<FireworkPopup>(Define::UIName::FIREWORK_POPUP);
    StepSeconds(0.75f);
    Screenshot("firework_popup");
    ui->CloseAllInLayer(molvane::EUILayer::Popup);
    Open<AdbreakPopup>(Define::UIName::AD_BREAK_POPUP);
    StepSeconds(0.5f);
    Screenshot("adbreak_popup");
    ui->CloseAllInLayer(molvane::EUILayer::Popup);
    Open<StageReadyPopup>(Define::UIName::STAGE_READY_POPUP);
    StepSeconds(0.4f);
    Screenshot("stage_ready_popup");
}

}  // namespace
