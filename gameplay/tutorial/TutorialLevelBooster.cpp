#include "gameplay/tutorial/TutorialLevelBooster.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/boosters/BoosterManager.h"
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
        default:
            return {BoosterType::StarAdder, "tutorial_booster_star_adder"};
    }
}

}  // namespace

void TutorialLevelBooster::OnOpen() {
    BaseTutorialPopup::OnOpen();
    TutorialManager::I()->StartTutorial();
    StartCoroutine(Steps(engine::Ref<TutorialLevelBooster>(this)));
}

void TutorialLevelBooster::HighlightBooster(engine::RectTransform* anchor, engine::GameObject* guidePanel) {
    if (TutorialGuide* g = guide.get()) {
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
    for (size_t i = 0; self && i < self->_tutorialTypes.size(); ++i) {
        const TutorialType type = self->_tutorialTypes[i];
        const Step step = StepOf(type);
        self->_isNextStepReady = false;
        for (auto& panel : self->_panels)
            if (panel) panel->SetActive(false);
        const BoosterManager* boosters = BoosterManager::I();
        if (!TutorialManager::I()->IsNotDoneTutorial(type) || !boosters ||
            !boosters->IsBoosterUnlock(step.booster))
            continue;
        engine::RectTransform* anchors[] = {self->_tfStarAddedBooster.get(), self->_tfBoxAdderBooster.get(),
                                            self->_tfRevealBooster.get(), self->_tfKeyBooster.get()};
        engine::GameObject* panel = i < self->_panels.size() ? self->_panels[i].get() : nullptr;
        self->HighlightBooster(i < 4 ? anchors[i] : nullptr, panel);
        self->GiftBooster(step.booster);
        TutorialManager::I()->EndTutorial(step.logName, type);
        std::function<bool()> ready = [self] { return !self || self->_isNextStepReady; };
        auto wait = engine::WaitUntil(ready);
        co_await wait;
    }
    if (self) self->CloseSelf();
}
