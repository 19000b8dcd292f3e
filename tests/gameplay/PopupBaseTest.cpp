// The popup base, the notice and the loading views, driven headless through the view manager.
#include <cmath>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/FadeBackground.h"
#include "gameplay/screens/LoadingPayment.h"
#include "gameplay/screens/LoadingPopup.h"
#include "gameplay/screens/LoadingUI.h"
#include "gameplay/screens/NoticePopup.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

using screentest::ScreenScene;

// Opens notices and loading views through the shared view manager, steps frames, and reads the
// results back from the views' own widgets. A notice gets its model after it is opened, and a
// press on one of its buttons starts a timed close, so the checks are placed before, during and
// after that close. The view manager can hand back the same notice instance again, so a choice or
// a model from an earlier opening must not leak into the next. The notice animates on real time
// while the payment spinner follows game time, and the tests that stop game time set the scale
// back to 1 at the end.
class PopupBaseTest : public ScreenScene {
protected:
    PopupBaseTest() { KnowSound(Define::SoundName::SFX_BUTTON_CLICK); }

    // Opens the notice first and then gives it its model, followed by one frame so the layout and
    // the opening animation have begun. Because it returns a value it can't use a fatal assertion:
    // a failed open is recorded and null comes back, so callers that use the pointer assert on it
    // themselves.
    NoticePopup* OpenNotice(NoticePopupModel model) {
        auto* popup = ui->Open<NoticePopup>(Define::UIName::NOTICE_POPUP);
        EXPECT_NE(popup, nullptr);
        if (popup) popup->Init(std::move(model));
        Step();
        return popup;
    }
    bool NoticeShown() const { return ui->IsSpecificViewShown(Define::UIName::NOTICE_POPUP); }
};

// Which button the player presses, and whether the model's action must run.
struct NoticeCase {
    // Goes into the failure trace, so a failed check tells which button was pressed.
    const char* name;
    bool pressConfirm;
    int expectedRuns;
};

TEST_F(PopupBaseTest, TheActionRunsOnceAfterTheCloseAndOnlyWhenConfirmed) {
    const NoticeCase cases[] = {{"confirm", true, 1}, {"cross", false, 0}};
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        bool closedWhenRun = false;
        // The action holds references to this iteration's locals, so it has to run, or be dropped,
        // before the iteration ends. It asks whether the notice is still shown at the moment it
        // runs, which proves the order: closed first, then the action.
        NoticePopup* popup = OpenNotice(NoticePopupModel("Retry the level?", true, [&] {
            ++runs;
            closedWhenRun = !NoticeShown();
        }));
        ASSERT_NE(popup, nullptr);
        const uint64_t clicksBefore = Plays(Define::SoundName::SFX_BUTTON_CLICK);
        engine::Button* button = c.pressConfirm ? popup->confirmButton.get() : popup->closeButton.get();
        TapButton(button);
        // A second press while it closes does nothing: one click, one action.
        TapButton(button);
        EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), clicksBefore + 1);
        EXPECT_TRUE(NoticeShown());  // still closing: 4 frames of 150 ms
        EXPECT_EQ(runs, 0);
        // The two taps took 4 frames, about 67 ms at 60 frames a second; 160 ms more passes the
        // 150 ms close.
        StepSeconds(0.16f);
        EXPECT_FALSE(NoticeShown());
        EXPECT_EQ(runs, c.expectedRuns);
        if (c.expectedRuns) {
            EXPECT_TRUE(closedWhenRun);
        }
        // A further half second catches an action that fires late or a second time.
        StepSeconds(0.5f);
        EXPECT_EQ(runs, c.expectedRuns);
    }
}

TEST_F(PopupBaseTest, TheCrossFollowsTheModelAndAReopenedNoticeStartsUnconfirmed) {
    auto* popup = ui->Open<NoticePopup>(Define::UIName::NOTICE_POPUP);
    ASSERT_NE(popup, nullptr);
    popup->Init(std::string("Plain text"));
    EXPECT_TRUE(popup->closeButton->gameObject()->activeSelf());
    EXPECT_EQ(popup->txtNotice->text(), "Plain text");
    // Init on a notice that is already open replaces its model: the cross shown for the plain text
    // is hidden again, leaving the confirm button as the way out.
    popup->Init(NoticePopupModel("No way out", false, {}));
    EXPECT_FALSE(popup->closeButton->gameObject()->activeSelf());
    Step();
    TapButton(popup->confirmButton.get());
    StepSeconds(0.2f);
    ASSERT_FALSE(NoticeShown());

    int runs = 0;
    NoticePopup* again = OpenNotice(NoticePopupModel("Again", true, [&] { ++runs; }));
    EXPECT_EQ(again, popup);  // the cached instance
    // This instance was confirmed before it closed, so NO here shows that reopening cleared the
    // old answer. Otherwise the cross below would run the new action.
    EXPECT_EQ(again->Confirm(), NoticePopup::NO);
    TapButton(again->closeButton.get());
    StepSeconds(0.2f);
    EXPECT_EQ(runs, 0);
}

TEST_F(PopupBaseTest, APopupOpensAndClosesOnRealTimeWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0);
    NoticePopup* popup = OpenNotice(NoticePopupModel("Paused", true, {}));
    ASSERT_NE(popup, nullptr);
    engine::Image* black = popup->fadeBackground->blackBG.get();
    // One frame after opening the backdrop is already at its full alpha; it does not wait for the
    // panel's animation.
    EXPECT_NEAR(black->color().a, FadeBackground::kShownAlpha, 1e-4);
    StepSeconds(0.3f);
    // The panel grew to its size and faded in, though game time stands still.
    EXPECT_NEAR(popup->content->localScale().x, 1.0f, 1e-3);
    EXPECT_NEAR(popup->contentGroup->alpha(), 1.0f, 1e-3);

    TapButton(popup->confirmButton.get());
    // A tap is two frames, so at most about 133 ms of the 150 ms close have passed here: the
    // backdrop is fading but the view is still shown. The next 100 ms take it past the end.
    StepSeconds(0.1f);
    EXPECT_TRUE(NoticeShown());
    EXPECT_LT(black->color().a, FadeBackground::kShownAlpha);
    StepSeconds(0.1f);
    EXPECT_FALSE(NoticeShown());
    EXPECT_NEAR(black->color().a, 0.0f, 1e-3);
    engine::Time::SetTimeScale(1);
}

TEST_F(PopupBaseTest, ThePopupTakesTheTouchesMeantForWhatLiesBelow) {
    // A button under the popup, where the backdrop covers it.
    int presses = 0;
    auto* below = engine::GameObject::Create("Below", ui->LayerContainer(molvane::EUILayer::Menu));
    auto* rt = below->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({200, 200});
    rt->SetAnchoredPosition({0, 800});
    below->AddComponent<engine::Image>();
    below->AddComponent<engine::Button>()->onClick().AddListener([&] { ++presses; });
    Step();
    // Proves the button can be pressed when nothing covers it; without this the unchanged count
    // below would mean nothing.
    TapButton(below->GetComponent<engine::Button>());
    ASSERT_EQ(presses, 1);
    OpenNotice(NoticePopupModel("On top", true, {}));
    TapButton(below->GetComponent<engine::Button>());
    EXPECT_EQ(presses, 1);
}

TEST_F(PopupBaseTest, TheLoadingBarFillsStepByStepFromWhereItStands) {
    auto* loading = ui->Open<LoadingUI>(Define::UIName::LOADING_UI);
    ASSERT_NE(loading, nullptr);
    EXPECT_FLOAT_EQ(loading->FillAmount(), 0);
    bool first = false, second = false;
    struct Steps {
        // The view and the flags come in as parameters because a coroutine keeps its parameters in
        // its own frame. The flags live in the test body, which waits out both fills.
        static engine::Routine Run(LoadingUI* view, bool* a, bool* b) {
            co_await view->Fill(0.4f, 0.75f);
            *a = true;
            co_await view->Fill(1.0f, 0.75f);
            *b = true;
        }
    };
    loading->StartCoroutine(Steps::Run(loading, &first, &second));
    StepSeconds(0.375f);
    // Half of the first 0.75 s fill: 0.4 * 0.5 = 0.2.
    EXPECT_NEAR(loading->FillAmount(), 0.2f, 0.03f);
    StepSeconds(0.4f);
    EXPECT_TRUE(first);
    // 0.775 s have passed, so the second fill is 0.025 s in and starts from 0.4, not from 0: about
    // 0.42.
    EXPECT_NEAR(loading->FillAmount(), 0.4f + 0.6f * (0.025f / 0.75f), 0.03f);
    StepSeconds(0.8f);
    EXPECT_TRUE(second);
    EXPECT_FLOAT_EQ(loading->FillAmount(), 1.0f);
}

TEST_F(PopupBaseTest, TheLoadingTextIsTypedLetterByLetterAndStopsWhenClosed) {
    auto* loading = ui->Open<LoadingUI>(Define::UIName::LOADING_UI);
    ASSERT_NE(loading, nullptr);
    const std::string full = "Loading...";
    StepSeconds(1.5f);
    const std::string half = loading->_loadingText->text();
    EXPECT_GT(half.size(), 2u);
    // Strictly between three letters and the whole text, so neither an empty label nor one written
    // at once would pass.
    EXPECT_LT(half.size(), full.size());
    EXPECT_EQ(full.compare(0, half.size(), half), 0);
    StepSeconds(1.45f);
    EXPECT_EQ(loading->_loadingText->text(), full);
    StepSeconds(0.2f);  // it starts again
    EXPECT_LT(loading->_loadingText->text().size(), 3u);
    ui->Close(loading);
    // The typing repeats, so closing the view has to end the tween on its text.
    EXPECT_FALSE(engine::Tweens::IsTweening(loading->_loadingText.get()));
}

TEST_F(PopupBaseTest, TheSpinnersTurn) {
    auto* popup = ui->Open<LoadingPopup>(Define::UIName::LOADING_POPUP);
    ASSERT_NE(popup, nullptr);
    StepSeconds(0.5f);
    // Euler angles read back from 0 to 360, so a quarter turn clockwise is 270. The tolerance of 3
    // degrees is one frame at 180 degrees a second.
    EXPECT_NEAR(popup->_rectLoadingIcon->localEulerAngles().z, 270.0f, 3.0f);  // -90
    EXPECT_TRUE(popup->IsSpinning());
    ui->Close(popup);
    EXPECT_FALSE(popup->IsSpinning());

    auto* payment = ui->Open<LoadingPayment>(Define::UIName::LOADING_PAYMENT_UI);
    ASSERT_NE(payment, nullptr);
    payment->Init(LoadingModel("STRING_LOADING"));
    EXPECT_EQ(payment->_loadingPaymentText->text(), "Loading");
    // About six frames a step at 60 frames a second: ten steps, one full turn, in a second.
    int steps = 0;
    float last = payment->_imgTrans->localEulerAngles().z;
    for (int i = 0; i < 60; ++i) {
        Step();
        const float z = payment->_imgTrans->localEulerAngles().z;
        // Ten steps to a turn are 36 degrees each, far above the threshold of 1. The wrap between
        // 360 and 0 is a large difference too, so it counts as a step.
        if (std::fabs(z - last) > 1) ++steps;
        last = z;
    }
    EXPECT_NEAR(steps, 10, 1);
    engine::Time::SetTimeScale(0);
    // Thirty frames would be half a turn if it still spun, so the angle could not match by chance
    // as it would after sixty.
    Step(30);
    EXPECT_FLOAT_EQ(payment->_imgTrans->localEulerAngles().z, last);
    engine::Time::SetTimeScale(1);
}

TEST_F(PopupBaseTest, Screenshots) {
    auto* loading = ui->Open<LoadingUI>(Define::UIName::LOADING_UI);
    ASSERT_NE(loading, nullptr);
    // Set directly, with no fill running, so the picture shows the bar at a fixed 60 percent.
    loading->_loadingFill->SetFillAmount(0.6f);
    StepSeconds(2.0f);
    Screenshot("loading_ui");
    ui->Close(loading);
    NoticePopup* notice = OpenNotice(NoticePopupModel("Watch a short video to unlock this shelf?", true, {}));
    StepSeconds(0.4f);
    Screenshot("notice_popup");
    // The confirm button held down shows its pressed picture.
    const engine::Sprite* normal =
        dynamic_cast<engine::Image*>(notice->confirmButton->targetGraphic())->sprite();
    auto* label = dynamic_cast<engine::RectTransform*>(notice->confirmButton->transform()->Find("Label"));
    const float restY = label->anchoredPosition().y;
    // Only the press is injected, so the button stays held through the checks and the screenshot
    // until the release further down.
    engine::Input::InjectPointerDown(CentreOf(notice->confirmButton->transform()));
    Step();
    const engine::Sprite* held =
        dynamic_cast<engine::Image*>(notice->confirmButton->targetGraphic())->sprite();
    EXPECT_NE(held, normal);
    EXPECT_EQ(held->name(), "button_green_pressed");
    // The label follows the face down.
    EXPECT_LT(label->anchoredPosition().y, restY);
    Screenshot("notice_popup_pressed");
    engine::Input::InjectPointerUp({5, 5});  // released away from the button: no click
    Step();
    EXPECT_EQ(dynamic_cast<engine::Image*>(notice->confirmButton->targetGraphic())->sprite(), normal);
    EXPECT_FLOAT_EQ(label->anchoredPosition().y, restY);
    EXPECT_TRUE(NoticeShown());
    ui->Close(notice);
    ui->Open(Define::UIName::LOADING_POPUP);
    StepSeconds(0.3f);
    Screenshot("loading_popup");
}

}  // namespace
