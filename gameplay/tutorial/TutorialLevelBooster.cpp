/*
 * Walks the player through the level-start boosters. OnOpen hides the view's own parts and starts
 * Steps, which waits for a clear screen, shows the tray and then handles one booster at a time:
 * highlight, gift, record, wait for the button. The entries of _tutorialTypes, the panels, the
 * tray lists and the anchors are matched by index, so their orders must agree.
 */
#include "gameplay/tutorial/TutorialLevelBooster.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/core/LevelLabel.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/tutorial/TutorialGuide.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace {

struct Step {
    BoosterType booster;
    const char* logName;
};

Step StepOf(TutorialType type) {
    switch (type) {
        case TutorialType::BOX_ADDER_BOOSTER:
            return {BoosterType::BoxAdder, "tutorial_booster_box_adder"};
        case TutorialType::REVEAL_BOOSTER:
            return {BoosterType::Reveal, "tutorial_booster_reveal"};
        case TutorialType::KEY_BOOSTER:
            return {BoosterType::Key, "tutorial_booster_key"};
        // Besides the star adder this catches any type without a case, so a type added to
        // _tutorialTypes needs its own case above.
        default:
            return {BoosterType::StarAdder, "tutorial_booster_star_adder"};
    }
}

}  // namespace

void TutorialLevelBooster::OnOpen() {
    BaseTutorialPopup::OnOpen();
    TutorialManager::I()->StartTutorial();
    _screen.Clear(this);
    // Nothing of the lesson may show until Steps finds the screen clear.
    if (TutorialGuide* g = guide.get()) g->Hide();
    if (engine::GameObject* tray = _tray.get()) tray->SetActive(false);
    for (auto& panel : _panels)
        if (panel) panel->SetActive(false);
    StartCoroutine(Steps(engine::Ref<TutorialLevelBooster>(this)));
}

void TutorialLevelBooster::ShowTray() {
    const BoosterManager* boosters = BoosterManager::I();
    for (size_t i = 0; i < _tutorialTypes.size(); ++i) {
        const BoosterType kind = StepOf(_tutorialTypes[i]).booster;
        const bool unlocked = boosters && boosters->IsBoosterUnlock(kind);
        const BoosterData* row = boosters ? boosters->Config().GetBoosterData(kind) : nullptr;
        if (i < _trayIcons.size() && _trayIcons[i])
            _trayIcons[i]->SetColor(unlocked ? engine::Color::White() : engine::Color{0.45f, 0.45f, 0.5f, 1});
        if (i < _trayLocks.size() && _trayLocks[i]) _trayLocks[i]->SetActive(!unlocked);
        // Without booster data the label is given level 0.
        if (i < _trayLockTexts.size() && _trayLockTexts[i])
            LevelLabel::Show(_trayLockTexts[i].get(), row ? row->unlockLevel : 0);
    }
    if (engine::GameObject* tray = _tray.get()) tray->SetActive(true);
}

void TutorialLevelBooster::HighlightBooster(engine::RectTransform* anchor, engine::GameObject* guidePanel) {
    if (TutorialGuide* g = guide.get()) {
        // The lookup holds a Ref, so an anchor that is null or destroyed yields no target and the
        // guide dims nothing.
        engine::Ref<engine::RectTransform> target(anchor);
        g->Show(
            [target]() -> std::optional<engine::Rect> {
                if (!target) return std::nullopt;
                return target->WorldRect();
            },
            "");
    }
    if (guidePanel) guidePanel->SetActive(true);
}

void TutorialLevelBooster::GiftBooster(BoosterType type) {
    if (UserData* user = UserData::I()) user->ModifyBoosterTypeAmount(type, TUTORIAL_BOOSTER_GIFT_AMOUNT);
}

engine::Routine TutorialLevelBooster::Steps(engine::Ref<TutorialLevelBooster> self) {
    co_await engine::NextFrame();
    // A popup that was still opening under the lesson steps aside as soon as it is there.
    while (self && !self->_screen.ClearFor(self.get())) co_await engine::NextFrame();
    if (self) self->ShowTray();
    for (size_t i = 0; self && i < self->_tutorialTypes.size(); ++i) {
        const TutorialType type = self->_tutorialTypes[i];
        const Step step = StepOf(type);
        // Reset before the step shows, so an earlier press cannot skip it.
        self->_isNextStepReady = false;
        for (auto& panel : self->_panels)
            if (panel) panel->SetActive(false);
        const BoosterManager* boosters = BoosterManager::I();
        // A booster already taught or still locked is passed over without a gift; if that holds
        // for all of them, the view goes straight to closing.
        if (!TutorialManager::I()->IsNotDoneTutorial(type) || !boosters ||
            !boosters->IsBoosterUnlock(step.booster))
            continue;
        engine::RectTransform* anchors[] = {self->_tfStarAddedBooster.get(), self->_tfBoxAdderBooster.get(),
                                            self->_tfRevealBooster.get(), self->_tfKeyBooster.get()};
        engine::GameObject* panel = i < self->_panels.size() ? self->_panels[i].get() : nullptr;
        // There are four anchors, so a longer type list gets no highlight past them.
        self->HighlightBooster(i < 4 ? anchors[i] : nullptr, panel);
        self->GiftBooster(step.booster);
        // Recorded before the wait, so leaving in the middle of a step does not earn the same gift
        // again next time. This also resumes the countdown and clears the manager's playing flag
        // while the view is still open.
        TutorialManager::I()->EndTutorial(step.logName, type);
        // Also true once the view is gone, or the routine would wait forever on a button that no
        // longer exists.
        std::function<bool()> ready = [self] { return !self || self->_isNextStepReady; };
        auto wait = engine::WaitUntil(ready);
        co_await wait;
    }
    if (self) self->CloseSelf();
}
