#pragma once

#include <cstdint>

#include "engine/app/Device.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "gameplay/ports/HomePorts.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
namespace molvane {
class BaseUIView;
}

// The Home tab: the play button with the next level, which opens the stage-ready popup, and the
// seasonal event's button, which opens the event from stage 10 and shows its unlock notice for 1 s
// below it. Each activation of the tab fills or clears the event's reward levels.
class HomeTab : public engine::Component {
public:
    static constexpr HomeTabType HOME_TAB = HomeTabType::Home;
    static constexpr float kNoticeSeconds = 1;

    engine::Ref<engine::GameObject> homeTabPanel;
    engine::Ref<engine::Text> levelButtonText;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> christmasButton;
    engine::Ref<engine::GameObject> _christmasNoticePanel;
    engine::Ref<engine::Text> _christmasNoticeText;
    // The lock over the event's button below its stage, and the event's red dot.
    engine::Ref<engine::GameObject> christmasLock;
    engine::Ref<engine::GameObject> christmasRedDot;

    static HomeTab* Build(engine::Transform* parent);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    void RefreshTab();
    void SetChristmasEvent();
    void CheckReddot();
    void OnClickPlay();
    void OnClickChristmas();
    void OnTabChanged(HomeTabType tab);

private:
    static engine::Routine ShowChristmasNotice(engine::Ref<HomeTab> self);

    engine::RoutineHandle _crShowChristmasNoticePanel;
    engine::Event<HomeTabType>::Token _tabToken = 0;
    engine::Event<engine::SystemLanguage>::Token _languageToken = 0;
    engine::Event<int32_t>::Token _stageToken = 0;
    engine::Event<>::Token _cloudSaveToken = 0;
    engine::Event<>::Token _cloudDeleteToken = 0;
    engine::Event<molvane::BaseUIView*>::Token _closedViewToken = 0;
};
