#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "gameplay/core/BoosterType.h"
#include "gameplay/core/TutorialType.h"
#include "gameplay/tutorial/BaseTutorialPopup.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

// "Popup/Tutorial/TutorialLevelBooster", over the stage popups: one step for each level-start
// booster (star adder, box adder, reveal, key) that is unlocked and not yet taught. A step
// highlights the booster, shows its guide panel, gives three of it and ends its tutorial at once;
// the next-step button goes on, and after the last step the view closes.
class TutorialLevelBooster : public BaseTutorialPopup {
public:
    static constexpr int32_t TUTORIAL_BOOSTER_GIFT_AMOUNT = 3;

    TutorialLevelBooster() { _uiLayer = molvane::EUILayer::Popup; }

    engine::Ref<engine::RectTransform> _tfStarAddedBooster;
    engine::Ref<engine::RectTransform> _tfBoxAdderBooster;
    engine::Ref<engine::RectTransform> _tfRevealBooster;
    engine::Ref<engine::RectTransform> _tfKeyBooster;
    engine::Ref<engine::GameObject> _goStarAddedPanel;
    engine::Ref<engine::GameObject> _goBoxAdderPanel;
    engine::Ref<engine::GameObject> _goRevealPanel;
    engine::Ref<engine::GameObject> _goKeyPanel;
    engine::Ref<engine::Button> _btnNextStep;
    bool _isNextStepReady = false;
    std::vector<engine::Ref<engine::GameObject>> _panels;
    std::vector<TutorialType> _tutorialTypes{TutorialType::STAR_ADDER_BOOSTER,
                                             TutorialType::BOX_ADDER_BOOSTER, TutorialType::REVEAL_BOOSTER,
                                             TutorialType::KEY_BOOSTER};

    void OnOpen() override;
    // Points the highlight at the anchor and shows the guide panel.
    void HighlightBooster(engine::RectTransform* anchor, engine::GameObject* guidePanel);
    // Adds three of the kind to the player's boosters, without a reward popup.
    void GiftBooster(BoosterType type);
    void OnClickNextStep() { _isNextStepReady = true; }

private:
    static engine::Routine Steps(engine::Ref<TutorialLevelBooster> self);
};
