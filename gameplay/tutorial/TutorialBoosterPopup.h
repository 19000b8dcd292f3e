#pragma once

#include "engine/core/Event.h"
#include "engine/routine/Task.h"
#include "gameplay/core/BoosterType.h"
#include "gameplay/core/TutorialType.h"
#include "gameplay/tutorial/BaseTutorialPopup.h"

// The lesson of an in-level booster: the player who owns none of it is first given three through
// the reward popup; then the mask opens over the booster's button and the hand points at it. The
// first use of that booster closes the view and ends the tutorial; other boosters are ignored.
class TutorialBoosterPopup : public BaseTutorialPopup {
public:
    struct Lesson {
        BoosterType booster;
        TutorialType tutorial;
        const char* logName;
        const char* textKey;
    };
    explicit TutorialBoosterPopup(Lesson lesson) : _lesson(lesson) {}

    const Lesson& Taught() const { return _lesson; }

    void OnOpen() override;
    void OnClose() override;
    // A view destroyed while open (the scene going away) stops listening too.
    void OnDestroy() override;

private:
    static engine::Routine ShowAfterGift(engine::Ref<TutorialBoosterPopup> self, BoosterType booster);
    void ShowStep();
    void OnUseBooster(BoosterType type);

    Lesson _lesson;
    engine::Event<BoosterType>::Token _useToken = 0;
};
