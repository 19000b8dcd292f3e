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
class Image;
class RectTransform;
class Text;
}  // namespace engine

// "Popup/Tutorial/TutorialLevelBooster", over the stage popups: one step for each level-start
// booster (star adder, box adder, reveal, key) that is unlocked and not yet taught. A step
// highlights the booster, shows its guide panel, gives three of it and ends its tutorial at once;
// the next-step button goes on, and after the last step the view closes. It opens on a clear screen:
// the stage popup under it steps aside (LessonScreen), and its tray of the four boosters, which
// shows each locked one with its padlock and unlock stage, appears once nothing else is on screen.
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
    // The tray of the four boosters (set by the template), in the order of `_tutorialTypes`: each
    // icon, and its padlock with the stage that unlocks it.
    engine::Ref<engine::GameObject> _tray;
    std::vector<engine::Ref<engine::Image>> _trayIcons;
    std::vector<engine::Ref<engine::GameObject>> _trayLocks;
    std::vector<engine::Ref<engine::Text>> _trayLockTexts;
    std::vector<TutorialType> _tutorialTypes{TutorialType::STAR_ADDER_BOOSTER,
                                             TutorialType::BOX_ADDER_BOOSTER, TutorialType::REVEAL_BOOSTER,
                                             TutorialType::KEY_BOOSTER};

    void OnOpen() override;
    // Points the highlight at the anchor and shows the guide panel.
    void HighlightBooster(engine::RectTransform* anchor, engine::GameObject* guidePanel);
    // Adds three of the kind to the player's boosters, without a reward popup.
    void GiftBooster(BoosterType type);
    void OnClickNextStep() { _isNextStepReady = true; }
    // Shows the tray with every booster locked or not as the booster table has it for the stage.
    void ShowTray();

private:
    static engine::Routine Steps(engine::Ref<TutorialLevelBooster> self);
};
