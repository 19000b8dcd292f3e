/*
 * Runs the popup between two levels and builds its tree. Opening writes both level labels and
 * starts a coroutine that shows the pending tutorials in turn, each one waiting for the one before
 * to disappear. Continue starts the level given by Stage(), the same value the right-hand label
 * shows, and Home hands the popup to the services.
 */
#include "gameplay/screens/NextStagePopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/LevelLabel.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "gameplay/tutorial/TutorialChristmasEvent.h"

namespace {

// Counts a view as gone when it was never opened, has been destroyed, or is inactive in the
// hierarchy. The last case matters for views that are hidden and kept for reuse instead of being
// destroyed.
bool ViewGone(const engine::Ref<molvane::BaseUIView>& view) {
    return !view || !view->gameObject()->activeInHierarchy();
}

}  // namespace

std::string NextStagePopup::LevelLabel(int level) {
    // The leading :: is needed: inside this class the plain name means the member function, which
    // hides the global LevelLabel.
    return ::LevelLabel::Of(level);
}

void NextStagePopup::OnOpen() {
    BasePopup::OnOpen();
    ScreenServices& services = ScreenServices::Get();
    ::LevelLabel::Show(currentLevelText.get(), services.CurrentLevel());
    ::LevelLabel::Show(nextLevelText.get(), services.Stage());
    StartCoroutine(Tutorials(engine::Ref<NextStagePopup>(this)));
}

// Static, with its own Ref, so that the coroutine can notice the popup's destruction after a wait
// instead of using a dead this.
engine::Routine NextStagePopup::Tutorials(engine::Ref<NextStagePopup> self) {
    molvane::UIManager* manager = molvane::UIManager::I();
    if (!manager) co_return;
    if (ScreenServices::Get().CanShowTutorialBooster()) {
        // If Open returns null, ViewGone is true at once and the loop ends without waiting a
        // frame, so a tutorial that can't open doesn't block the next.
        engine::Ref<molvane::BaseUIView> tutorial(manager->Open(Define::UIName::TUTORIAL_LEVEL_BOOSTER));
        while (!ViewGone(tutorial)) co_await engine::NextFrame();
    }
    // Many frames may have passed in the loop above; if the popup was destroyed meanwhile, the
    // second tutorial must not open.
    if (!self) co_return;
    // Asked only now, after the booster tutorial has gone, so the answer reflects the state at
    // this moment.
    if (ScreenServices::Get().IsReadyShowChristmasTutorial()) {
        engine::Ref<molvane::BaseUIView> tutorial(manager->Open(Define::UIName::TUTORIAL_CHRISTMAS_EVENT));
        if (auto* pages = dynamic_cast<TutorialChristmasEvent*>(tutorial.get())) {
            // The step is set back to the first before starting, because a reused view would still
            // hold the step it ended on.
            pages->_currentStep = 0;
            pages->StartCurrentStepTutorial();
        }
        while (!ViewGone(tutorial)) co_await engine::NextFrame();
    }
}

void NextStagePopup::OnClickContinue() {
    if (IsClosing()) return;
    ScreenSound::Click();
    // Stage() is read again at the click, not taken from the label.
    ScreenServices::Get().StartLevel(ScreenServices::Get().Stage());
    CloseSelf(false);
}

void NextStagePopup::OnClickHome() {
    if (IsClosing()) return;
    ScreenSound::Click();
    ScreenServices::Get().BackToHomeMenu(this);
}

namespace {

// The two levels with an arrow between them.
void LevelPair(engine::RectTransform* panel, NextStagePopup* view) {
    engine::RectTransform* from =
        ViewBuilder::Panel("Current", panel, {280, 170}, {-210, 80}, "UI/Panels/panel_inner");
    view->currentLevelText = engine::Ref<engine::Text>(
        ViewBuilder::Label("Text", from, {0.5f, 0.5f}, {260, 100}, {0, 0}, 60, ViewBuilder::kInk,
                           engine::TextAlign::MiddleCenter, false));
    engine::Text* arrow =
        ViewBuilder::Label("Arrow", panel, {0.5f, 0.5f}, {120, 120}, {0, 80}, 90, ViewBuilder::kGold);
    arrow->SetText(">");
    engine::RectTransform* to =
        ViewBuilder::Panel("Next", panel, {280, 170}, {210, 80}, "UI/Panels/panel_inner");
    view->nextLevelText = engine::Ref<engine::Text>(
        ViewBuilder::Label("Text", to, {0.5f, 0.5f}, {260, 100}, {0, 0}, 60, {0.2f, 0.55f, 0.2f, 1},
                           engine::TextAlign::MiddleCenter, false));
}

engine::GameObject* BuildNextStagePopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("NextStagePopup", parent, {900, 860});
    auto* view = scaffold.Attach<NextStagePopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_LEVEL_COMPLETE");
    // For i = 0, 1, 2 the x offsets are -160, 0 and 160. The middle star is 150 wide against 120
    // and sits 15 higher, at -200 instead of -215.
    for (int i = 0; i < 3; ++i)
        ViewBuilder::Picture("Star" + std::to_string(i), panel, "UI/Icons/star", {0.5f, 1},
                             {i == 1 ? 150.0f : 120.0f, i == 1 ? 150.0f : 120.0f},
                             {(static_cast<float>(i) - 1) * 160, i == 1 ? -200.0f : -215.0f});
    // Must run before the popup opens, as it sets the two text references that OnOpen writes to.
    LevelPair(panel, view);
    auto next = ViewBuilder::Button("ContinueButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0},
                                    {440, 160}, {110, 140}, "STRING_CONTINUE", 60);
    view->continueButton = engine::Ref<engine::Button>(next.button);
    next.button->onClick().AddListener([view] { view->OnClickContinue(); });
    auto home = ViewBuilder::Button("HomeButton", panel, ViewBuilder::ButtonColor::Blue, {0.5f, 0},
                                    {250, 160}, {-255, 140}, "STRING_HOME", 52);
    view->homeButton = engine::Ref<engine::Button>(home.button);
    home.button->onClick().AddListener([view] { view->OnClickHome(); });
    return scaffold.root;
}

// The registered path has to be "UI/" plus the name that callers pass to the manager.
const engine::PrefabRegistrar kNextStage(std::string("UI/") + Define::UIName::NEXT_STAGE_POPUP,
                                         BuildNextStagePopup);

}  // namespace
