#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "gameplay/core/BoosterType.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class IBooster;

// A level-start booster's button on the stage popups: shows whether the kind is unlocked, how many
// the player owns ("+" for none), whether it is chosen, and a disabled look when the coming level
// has nothing for it to act on (a chosen one is then dropped). A press chooses or un-chooses an
// owned kind (a locked or unusable one cannot be chosen) and opens the purchase popup for a kind
// the player has none of; the help press shows the guide panel for 1 s.
class LevelBoosterButton : public engine::Component {
public:
    static constexpr float GUIDE_SECONDS = 1;

    // Set by the template.
    BoosterType _type = BoosterType::StarAdder;
    engine::Button* _btnBooster = nullptr;
    engine::Button* _btnQuestion = nullptr;
    engine::GameObject* _goUnlock = nullptr;
    engine::GameObject* _goLock = nullptr;
    engine::GameObject* _goSelected = nullptr;
    engine::GameObject* _goUnSelected = nullptr;
    engine::GameObject* _goDisable = nullptr;
    engine::GameObject* _canvasGroup = nullptr;  // the guide panel
    engine::Text* _txtAmount = nullptr;
    engine::Text* _txtUnlockLevel = nullptr;

    // The button's template: the booster's well with its icon and amount badge, the padlock with
    // the unlock level, the chosen tick, the disabled veil, the help badge and its guide panel.
    static LevelBoosterButton* Build(engine::Transform* parent, BoosterType type, engine::Vector2 position);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    void SetDataView();
    // The owned amount changed (the profile's booster event).
    void UpdateAmountText();
    void UpdateSelectedView();
    void CheckDisableBooster();
    void OnButtonBoosterClicked();
    void OnButtonQuestionClicked();

private:
    static engine::Task<void> CRGuide(LevelBoosterButton* self);

    IBooster* _booster = nullptr;
    engine::RoutineHandle _coroutine;
    uint64_t _selectToken = 0;
    uint64_t _boosterToken = 0;
};
