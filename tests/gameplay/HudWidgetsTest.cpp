// The HUD's counters, combo bar, flying stars and effects, driven headless by their events.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/level/ComboManager.h"
#include "gameplay/level/PointManager.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/BurstVFX.h"
#include "gameplay/screens/ChestButton.h"
#include "gameplay/screens/FloatingTextVFX.h"
#include "gameplay/screens/FlyCurrency.h"
#include "gameplay/screens/FrameCurrency.h"
#include "gameplay/screens/FrameGameplayCombo.h"
#include "gameplay/screens/FrameHomeCurrency.h"
#include "gameplay/screens/HudTemplates.h"
#include "gameplay/screens/StarEffect.h"
#include "gameplay/screens/TransformationVFX.h"
#include "gameplay/screens/UIParticeVFX.h"
#include "gameplay/screens/UIParticleAttractor.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

using screentest::ScreenScene;

// Builds widgets straight from their templates in the Menu layer and drives them by calling their
// handlers or by raising the level's static events. The fixed random seed makes random choices,
// such as the praise word, repeat from run to run.
class HudWidgetsTest : public ScreenScene {
protected:
    HudWidgetsTest() {
        KnowSound(Define::SoundName::SFX_TIME_TICK);
        KnowSound(Define::SoundName::SFX_BUTTON_CLICK);
        engine::Random::InitState(7);
    }
    engine::Transform* Hud() const { return ui->LayerContainer(molvane::EUILayer::Menu); }
};

// A red row also expects one tick of the sound; the other rows expect none.
struct TimeCase {
    float seconds;
    const char* text;
    bool red;
};

// The seconds are cut, not rounded, for the text: 61.9 shows 01:01. The red look goes by the uncut
// value, so 10.0 and 10.5 both read 00:10 but only 10.0 is red and ticks. Zero still counts as
// red.
TEST_F(HudWidgetsTest, TheCountdownTurnsRedAndTicksInItsLastTenSeconds) {
    FrameCurrency* frame = HudTemplates::TimeFrame(Hud(), {0.5f, 1}, {0, -100});
    // Read before the first change, as the frame's colour is altered from here on. The rows switch
    // between red and normal, so they also show that the normal colour comes back.
    const engine::Color normal = frame->m_Text->color();
    const TimeCase cases[] = {{605.0f, "10:05", false}, {9.0f, "00:09", true}, {10.0f, "00:10", true},
                              {10.5f, "00:10", false},  {0.0f, "00:00", true}, {61.9f, "01:01", false}};
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The count of plays runs on through the whole test, so each row compares with the value
        // just before its own call.
        const uint64_t ticks = Plays(Define::SoundName::SFX_TIME_TICK);
        frame->OnTimeChanged(c.seconds);
        EXPECT_EQ(frame->m_Text->text(), c.text);
        const engine::Color shown = frame->m_Text->color();
        if (c.red) {
            EXPECT_EQ(shown.g, 0);
            EXPECT_EQ(shown.r, 1);
        } else {
            EXPECT_EQ(shown.g, normal.g);
        }
        EXPECT_EQ(Plays(Define::SoundName::SFX_TIME_TICK), ticks + (c.red ? 1 : 0));
    }
    frame->Init(75);
    EXPECT_EQ(frame->m_Text->text(), "01:15");
}

// A screen built but never shown (a hidden holder, a template read for its texts) is destroyed
// without ever waking: the counters it subscribed must hear no more of the events.
TEST_F(HudWidgetsTest, CountersDestroyedBeforeTheyWokeHearNoMoreEvents) {
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", Hud());
    hidden->AddComponent<engine::RectTransform>();
    // Switched off before the frames are added, so that they are never active and never wake,
    // though they have already subscribed by the time they are built.
    hidden->SetActive(false);
    HudTemplates::TimeFrame(hidden->transform(), {0.5f, 1}, {0, -100});
    HudTemplates::StarFrame(hidden->transform(), {0.5f, 1}, {0, -300});
    FrameHomeCurrency::Build(hidden->transform(), HudCurrencyType::Coin, {0.5f, 1}, {0, -500});
    engine::Destroy(hidden);
    Step();
    // The sanitizer build stops here on a handler of a destroyed frame.
    TimeManager::OnTimeChanged.Invoke(30.0f);
    // Nothing is compared from here on. Each event has a counter above that listened to it, and
    // the test passes when none of the destroyed ones is reached.
    TimeManager::OnTimeAdded.Invoke(5.0f);
    PointManager::OnPointChanged.Invoke(12);
    PointManager::OnPointAdded.Invoke(2);
    UserData::OnUserCoinChanged.Invoke(40);
    Step();
}

// The counter holds its old value for a little over 1.1 s while the stars fly, then counts up.
// From 11 with 5 added it still reads 11 at 1.1 s, lies strictly between 11 and 16 at 1.4 s, and
// reads 16 at 1.7 s.
TEST_F(HudWidgetsTest, AddedPointsShowAfterTheStarsArriveAndCountUp) {
    FrameCurrency* frame = HudTemplates::StarFrame(Hud(), {0.5f, 1}, {0, -100});
    frame->OnPointChanged(10);
    EXPECT_EQ(frame->m_Text->text(), "10");
    frame->OnPointAdded(1);
    StepSeconds(1.1f);
    EXPECT_EQ(frame->m_Text->text(), "10");
    StepSeconds(0.05f);
    EXPECT_EQ(frame->m_Text->text(), "11");

    frame->OnPointAdded(5);
    StepSeconds(1.1f);
    EXPECT_EQ(frame->m_Text->text(), "11");
    StepSeconds(0.3f);
    const int mid = std::stoi(frame->m_Text->text());
    EXPECT_GT(mid, 11);
    EXPECT_LT(mid, 16);
    StepSeconds(0.3f);
    EXPECT_EQ(frame->m_Text->text(), "16");
    // The value behind the text must end on the full sum too, as the next addition counts from
    // there.
    EXPECT_FLOAT_EQ(frame->CurrentCurrency(), 16);
}

// The floating text is added as the frame's last child, so its index equals the former child
// count. It has risen 50 units after 0.6 s and is destroyed by 1.2 s, which brings the count back.
TEST_F(HudWidgetsTest, AddedTimeFloatsUpAndGoes) {
    FrameCurrency* frame = HudTemplates::TimeFrame(Hud(), {0.5f, 1}, {0, -100});
    const int children = frame->transform()->childCount();
    frame->OnTimeAdded(30);
    ASSERT_EQ(frame->transform()->childCount(), children + 1);
    auto* floating = frame->transform()->GetChild(children)->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(floating->text(), "+30s");
    StepSeconds(0.6f);
    EXPECT_NEAR(floating->rectTransform()->anchoredPosition().y, 50, 0.5f);
    StepSeconds(0.6f);
    EXPECT_EQ(frame->transform()->childCount(), children);
}

// Of a 2 s cooldown 0.5 s runs, leaving 0.75 of the bar. The pause of 5 s is longer than the whole
// cooldown, so a bar that ran on would be empty. Another 0.5 s after the pause leaves 0.5.
TEST_F(HudWidgetsTest, TheComboBarStandsStillWhileTheCooldownIsPaused) {
    FrameGameplayCombo* combo = HudTemplates::ComboFrame(Hud(), {0.5f, 0}, {0, 200});
    combo->cooldownOfCurrentCombo = [] { return std::optional<float>(2.0f); };
    combo->OnCurComboChanged(3, 2.0f);
    StepSeconds(0.5f);
    ComboManager::OnCooldownPaused.Invoke(true);
    StepSeconds(5);
    EXPECT_NEAR(combo->comboCooldownImage->fillAmount(), 0.75f, 0.03f);
    ComboManager::OnCooldownPaused.Invoke(false);
    StepSeconds(0.5f);
    EXPECT_NEAR(combo->comboCooldownImage->fillAmount(), 0.5f, 0.03f);
}

TEST_F(HudWidgetsTest, TheComboFrameFollowsTheComboAndItsCooldown) {
    FrameGameplayCombo* combo = HudTemplates::ComboFrame(Hud(), {0.5f, 0}, {0, 200});
    std::optional<float> tableDuration = 2.0f;
    // Captures the duration by reference, so the reset further down changes what the frame is told
    // at the next combo.
    combo->cooldownOfCurrentCombo = [&] { return tableDuration; };
    combo->OnCurComboChanged(5, 2.0f);
    EXPECT_EQ(combo->comboText->text(), "Combo x5");
    EXPECT_TRUE(combo->comboVfx->activeSelf());
    StepSeconds(1.0f);
    EXPECT_NEAR(combo->comboCooldownImage->fillAmount(), 0.5f, 0.03f);
    // The same combo with a new cooldown changes nothing.
    combo->OnCurComboChanged(5, 3.0f);
    EXPECT_NEAR(combo->comboCooldownImage->fillAmount(), 0.5f, 0.03f);
    // No row in the table: 3 s.
    tableDuration.reset();
    // The cooldown passed here is 1 s and would have run out by the check. Half a bar after 1.5 s
    // shows that the 3 s fallback was used instead.
    combo->OnCurComboChanged(4, 1.0f);
    EXPECT_FALSE(combo->comboVfx->activeSelf());
    StepSeconds(1.5f);
    EXPECT_NEAR(combo->comboCooldownImage->fillAmount(), 0.5f, 0.03f);
    // A combo of zero is the end of a combo: the text is cleared, the bar is emptied and its
    // countdown stops.
    combo->OnCurComboChanged(0, 0);
    EXPECT_EQ(combo->comboText->text(), "");
    EXPECT_FLOAT_EQ(combo->comboCooldownImage->fillAmount(), 0);
    EXPECT_FALSE(combo->IsBarRunning());
    // Shown again: empty, whatever it showed before.
    combo->OnCurComboChanged(2, 2.0f);
    combo->gameObject()->SetActive(false);
    combo->gameObject()->SetActive(true);
    EXPECT_EQ(combo->comboText->text(), "");
    EXPECT_FALSE(combo->IsBarRunning());
}

// Raises the static events instead of calling the handlers, so it checks the subscriptions
// themselves, and with them the two ways of ending one: the time frame by its destruction, the
// combo frame by being hidden.
TEST_F(HudWidgetsTest, TheFramesFollowTheLevelsEvents) {
    FrameCurrency* time = HudTemplates::TimeFrame(Hud(), {0.5f, 1}, {0, -100});
    FrameCurrency* star = HudTemplates::StarFrame(Hud(), {0.5f, 1}, {0, -300});
    FrameGameplayCombo* combo = HudTemplates::ComboFrame(Hud(), {0.5f, 0}, {0, 200});
    TimeManager::OnTimeChanged.Invoke(9.0f);
    PointManager::OnPointChanged.Invoke(4);
    ComboManager::OnCurComboChanged.Invoke(2, 3.0f);
    EXPECT_EQ(time->m_Text->text(), "00:09");
    EXPECT_EQ(star->m_Text->text(), "4");
    EXPECT_EQ(combo->comboText->text(), "Combo x2");
    StepSeconds(1.5f);
    EXPECT_NEAR(combo->comboCooldownImage->fillAmount(), 0.5f, 0.03f);  // the change's own cooldown
    // A destroyed frame follows nothing.
    engine::DestroyImmediate(time->gameObject());
    // Has no check of its own; it must simply not reach the destroyed frame.
    TimeManager::OnTimeChanged.Invoke(5.0f);
    // The combo bar follows the combo only while it is shown.
    combo->gameObject()->SetActive(false);
    ComboManager::OnCurComboChanged.Invoke(3, 3.0f);
    // The combo of 3 was announced while the frame was hidden, so it still holds the 2 from
    // before.
    EXPECT_EQ(combo->CurrentCombo(), 2);
}

// Flies a copy, because the star destroys itself on arrival and the template must remain. At 0.8 s
// it has its full size but has not arrived; by 1.2 s it has called back once and is gone.
TEST_F(HudWidgetsTest, AStarFliesToItsTargetThenTellsAndGoes) {
    StarEffect* prefab = HudTemplates::Star(Hud());
    engine::GameObject* copy = engine::Instantiate(prefab->gameObject(), Hud());
    auto* star = copy->GetComponent<StarEffect>();
    copy->transform()->SetPosition({200, 300, 0});
    // Starts at no size, so the full scale seen later can only come from the animation.
    copy->transform()->SetLocalScale({0, 0, 1});
    int arrivals = 0;
    // Turns empty when the copy is destroyed, where a plain pointer could not be tested.
    engine::Ref<engine::GameObject> alive(copy);
    star->Animate({900, 1700, 0}, [&] { ++arrivals; });
    StepSeconds(0.8f);
    EXPECT_EQ(arrivals, 0);
    EXPECT_NEAR(copy->transform()->localScale().x, 1.0f, 1e-3);
    StepSeconds(0.4f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(alive);
}

TEST_F(HudWidgetsTest, ACoinFlightCountsEachArrivalAndClosesAfterTheLast) {
    int arrivals = 0, ends = 0, closed = 0;
    auto* fly = ui->Open<FlyCurrency>(Define::UIName::FLY_CURRENCY);
    ASSERT_NE(fly, nullptr);
    fly->Show(FlyCurrencyModel(
                  {900, 1800, 0}, nullptr, 20, [&] { ++closed; }, [&] { ++arrivals; }, [&] { ++ends; }),
              true);
    // A second flight at the same time gets its own overlay.
    auto* item = ui->Open<FlyCurrency>(Define::UIName::FLY_CURRENCY);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item, fly);
    int itemEnds = 0;
    // Passes empty close and arrival callbacks, which the flight has to accept.
    item->Show(FlyCurrencyModel({100, 100, 0}, nullptr, 1, {}, {}, [&] { ++itemEnds; }), false);
    StepSeconds(0.5f);
    EXPECT_EQ(arrivals, 0);
    StepSeconds(0.3f);
    EXPECT_EQ(itemEnds, 1);
    EXPECT_NEAR(item->_itemImage->transform()->position().x, 100, 1);
    EXPECT_GT(arrivals, 0);
    EXPECT_LT(arrivals, 20);
    StepSeconds(0.5f);
    EXPECT_EQ(arrivals, 20);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ui->GetOpenedViewsWithIdentifier(Define::UIName::FLY_CURRENCY).empty());
}

TEST_F(HudWidgetsTest, ANewPraiseWordCutsThePreviousOne) {
    FloatingTextVFX* vfx = HudTemplates::FloatingText(Hud());
    vfx->PlayFloatingText({540, 900, 0});
    engine::Text* first = vfx->ShownText();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->text().empty());
    // A word key without a text is shown in angle brackets, as the last check of this test does on
    // purpose, so a leading bracket would mean that the key was not found.
    EXPECT_EQ(first->text().front() == '<', false);  // a known word
    StepSeconds(0.5f);
    vfx->PlayFloatingText({300, 600, 0});
    int shown = 0;
    // The texts are pooled, and the cut word is switched off in its place rather than destroyed.
    // Counting the active ones therefore tells whether the old word is still showing.
    for (auto& t : vfx->textPools) shown += t->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // Counted from the second word, whose own time starts anew with its call.
    StepSeconds(1.1f);
    EXPECT_EQ(vfx->ShownText(), nullptr);

    vfx->wordPools = {"STRING_NO_SUCH_WORD"};
    vfx->PlayFloatingText({300, 600, 0});
    EXPECT_EQ(vfx->ShownText()->text(), "<STRING_NO_SUCH_WORD>");
}

// Plays one word at points from the left edge to the right one, and measures it at 0.9 s using its
// end scale. A word near an edge must be moved inwards by as much as it needs, and one at 540 must
// not be moved.
TEST_F(HudWidgetsTest, APraiseWordStaysWholeOnTheScreenNearItsEdges) {
    FloatingTextVFX* vfx = HudTemplates::FloatingText(Hud());
    // Fixes the word, as a random one could be short enough to fit without being moved.
    vfx->wordPools = {"STRING_WORD_EXCELLENT"};
    auto* area = dynamic_cast<engine::RectTransform*>(vfx->transform());
    ASSERT_NE(area, nullptr);
    const engine::Rect bounds = area->rect();
    for (float x : {0.0f, 60.0f, 540.0f, 1000.0f, 1080.0f}) {
        SCOPED_TRACE(x);
        vfx->PlayFloatingText({x, 900, 0});
        engine::Text* text = vfx->ShownText();
        ASSERT_NE(text, nullptr);
        StepSeconds(0.9f);
        const float half = text->preferredWidth() * FloatingTextVFX::kEndScale * 0.5f;
        // The bounds are in the area's local coordinates, so the text's world position is
        // converted before the two are compared.
        const float centre = area->InverseTransformPoint(text->transform()->position()).x;
        EXPECT_GE(centre - half, bounds.xMin() - 1);
        EXPECT_LE(centre + half, bounds.xMax() + 1);
        if (x == 540.0f) {
            EXPECT_NEAR(text->transform()->position().x, 540, 1) << "a word in the middle stays";
        }
    }
}

// The first particle is still there at 0.9 s and gone by 1.1 s. The second would have as long, but
// goes as soon as its parent is switched off, which would otherwise leave it waiting unseen.
TEST_F(HudWidgetsTest, AChangeParticleLivesItsDurationOrUntilItsParentHides) {
    UIParticeVFX* prefab = HudTemplates::ChangeParticle(Hud());
    auto* overlay = engine::GameObject::Create("Overlay", Hud());
    overlay->AddComponent<engine::RectTransform>();
    engine::Ref<engine::GameObject> a(engine::Instantiate(prefab->gameObject(), overlay->transform()));
    a->GetComponent<UIParticeVFX>()->StartPlay({500, 500, 0});
    StepSeconds(0.9f);
    EXPECT_TRUE(a);
    StepSeconds(0.2f);
    EXPECT_FALSE(a);

    engine::Ref<engine::GameObject> b(engine::Instantiate(prefab->gameObject(), overlay->transform()));
    b->GetComponent<UIParticeVFX>()->StartPlay({500, 500, 0});
    // One frame of play before the parent is hidden, so the particle is hidden while running and
    // not before it began.
    Step();
    overlay->SetActive(false);
    // Gives the destruction a frame to take effect before the reference is read.
    Step();
    EXPECT_FALSE(b);
}

// The effect is switched off at the end and not destroyed, so the same object can be played again.
TEST_F(HudWidgetsTest, TheTransformationEffectGoesWhenItsAnimationCompletes) {
    TransformationVFX* vfx = HudTemplates::Transformation(Hud());
    vfx->Play({700, 200, 0}, {{1, 2}, {3, 4}});
    EXPECT_TRUE(vfx->gameObject()->activeSelf());
    EXPECT_EQ(vfx->startSpine->currentAnimation(), "button");
    EXPECT_NEAR(vfx->startSpine->transform()->position().x, 700, 1e-3);
    // The small extra time leaves room for the frame in which the end of the animation is noticed.
    StepSeconds(TransformationVFX::kButtonSeconds + 0.05f);
    EXPECT_FALSE(vfx->gameObject()->activeSelf());
}

// A play makes one child per spark plus the flash, so the settings must be in place before it
// starts. The burst is over and switched off by 1.5 s.
TEST_F(HudWidgetsTest, ABurstShowsItsParticlesAndPutsItselfAway) {
    BurstVFX* burst = HudTemplates::Burst(Hud(), "Firework");
    burst->settings = BurstVFX::Firework({1, 0.3f, 0.3f, 1});
    burst->Play({540, 1200, 0});
    EXPECT_TRUE(burst->IsPlaying());
    const int spawned = burst->transform()->childCount();
    EXPECT_EQ(spawned, burst->settings.count + 1);  // the sparks and the flash
    StepSeconds(0.3f);
    // The sparks spread out from the centre.
    float farthest = 0;
    for (int i = 0; i < burst->transform()->childCount(); ++i) {
        engine::Vector3 p = burst->transform()->GetChild(i)->localPosition();
        // The sum of both offsets, cheaper than the true distance and never smaller: a spark at
        // (50, 40) counts as 90. Taking the largest lets the flash stay in the centre without
        // failing the check.
        farthest = std::max(farthest, std::abs(p.x) + std::abs(p.y));
    }
    EXPECT_GT(farthest, 80);
    StepSeconds(1.2f);
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_FALSE(burst->gameObject()->activeSelf());
}

// The look and the action are set together. The second call swaps the open chest for the closed
// one and replaces the action with an empty one, so the later tap still plays the click, making
// two, while the count of openings stays at 1.
TEST_F(HudWidgetsTest, TheChestShowsItsLookAndCallsItsAction) {
    ChestButton* chest = ChestButton::Build(Hud(), 220);
    int opened = 0;
    chest->SetDataView(true, [&] { ++opened; });
    EXPECT_TRUE(chest->openChest->activeSelf());
    EXPECT_FALSE(chest->closeChest->activeSelf());
    Step();
    TapButton(chest->button.get());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 1u);
    chest->SetDataView(false, {});
    EXPECT_FALSE(chest->openChest->activeSelf());
    TapButton(chest->button.get());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 2u);
}

}  // namespace
