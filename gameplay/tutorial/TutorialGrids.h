#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "gameplay/core/TutorialType.h"
#include "gameplay/tutorial/BaseTutorialPopup.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class GridUnitView;

// "Popup/Tutorial/TutorialGrids": the lesson of a shelf kind (LIMITED_GRID, EXTRA_TIME_GRID,
// LOCKED_GRID, HIDDEN_OBJECT, ROLLING_DOOR_BOX), given to Init. The hole is over the first shelf of
// the kind (for the hidden item, the shelf at board index 1 that holds it) and the kind's panel
// shows. The first match closes the view; so does the panel's button, except the extra-time one,
// which turns the panel's pages (past the last the mask comes down and the view waits for the
// match). On the roller lesson the roller shelves turn once 0.5 s after it opens (real time) and
// once more at its button.
class TutorialGrids : public BaseTutorialPopup {
public:
    static constexpr const char* LOG_NAME = "tutorial-grids";
    static constexpr float ROLLER_DEMO_DELAY = 0.5f;
    // The shelf at this board index holds the hidden item that the hidden-object lesson points at.
    static constexpr int HIDDEN_OBJECT_UNIT = 1;

    engine::Ref<engine::GameObject> _limitedGridTutorial;
    engine::Ref<engine::Button> _limitedGridButton;
    engine::Ref<engine::GameObject> _lockedGridTutorial;
    engine::Ref<engine::Button> _lockedGridButton;
    engine::Ref<engine::GameObject> _extraTimeGridTutorial;
    std::vector<engine::Ref<engine::GameObject>> _extraTimeGridSteps;
    engine::Ref<engine::Button> _extraTimeGridButton;
    engine::Ref<engine::GameObject> _hiddenObjectTutorial;
    engine::Ref<engine::Button> _hiddenObjectButton;
    engine::Ref<engine::GameObject> _rollingDoorBoxTutorial;
    engine::Ref<engine::Button> _rollingDoorBoxButton;
    int32_t _currentStep = 0;
    TutorialType _type = TutorialType::LIMITED_GRID;

    void OnOpen() override;
    void OnClose() override;
    // A view destroyed while open (the scene going away) stops listening too.
    void OnDestroy() override;
    void Init(TutorialType type);

    // The buttons.
    void OnClickClose();
    void OnClickRollingDoor();
    void OnClickExtraTimeNext();

private:
    void OnGridUnitMatch(GridUnitView* view);
    void ShowExtraTimeStep();
    static engine::Routine RollerDemo(engine::Ref<TutorialGrids> self);
    static void TurnRollers();

    engine::Event<GridUnitView*>::Token _matchToken = 0;
};
