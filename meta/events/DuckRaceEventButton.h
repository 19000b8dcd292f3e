#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
enum class SystemLanguage;
}  // namespace engine

// The duck race's button on the home screen: the race's countdown or state and the player's place;
// a click opens the race (starting one when it is ready), or, below stage 15, shows for a second
// at which level the race unlocks. Shown, it advances the race.
class DuckRaceEventButton : public engine::Component {
public:
    static constexpr float kNoticeSeconds = 1.0f;

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _timeText;
    engine::Ref<engine::Text> _rankText;
    engine::Ref<engine::Text> _noticeText;
    engine::Ref<engine::GameObject> _noticePanel;
    // What shows and hides with the rank text (its badge); the text itself when unset.
    engine::Ref<engine::GameObject> _rankPanel;
    engine::RoutineHandle _crShowDuckRaceNoticePanel;
    engine::RoutineHandle _crDuckRaceCountdown;

    bool WantsUpdate() const override { return false; }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateView();
    void UpdateCountdownText();
    void OnButtonClicked();

    // Builds the button under `parent`, anchored at `anchor` of it at `position`.
    static DuckRaceEventButton* Build(engine::Transform* parent, engine::Vector2 anchor,
                                      engine::Vector2 position);

private:
    static engine::Routine ShowNoticePanel(engine::Ref<DuckRaceEventButton> self);
    engine::Event<engine::SystemLanguage>::Token _languageToken = 0;
};
