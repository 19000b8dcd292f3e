#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "engine/routine/RoutineHandle.h"
#include "home/bars/HomeBarHooks.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The home screen's right bar: the starter pack, the piggy bank and the event mart, each shown by
// its own rule. A locked button's tap shows at which level it opens for a second.
class HomeRightSideBar : public engine::Component {
public:
    static constexpr float kNoticeSeconds = 1.0f;

    engine::Ref<engine::Button> _starterPackButton;
    engine::Ref<engine::Button> _piggyBankButton;
    engine::Ref<engine::Button> _eventMartButton;
    engine::Ref<engine::Button> _btnVipMember;
    engine::Ref<engine::Text> _piggyBankCounterText;
    engine::Ref<engine::Text> _eventMartCounterText;
    engine::Ref<engine::Text> _piggyBankNoticeText;
    engine::Ref<engine::Text> _starterPackNoticeText;
    engine::Ref<engine::GameObject> _goPiggyBankFull;
    engine::Ref<engine::GameObject> _goStarterPackNoticePanel;
    engine::Ref<engine::GameObject> _goPiggyBankNoticePanel;
    engine::RoutineHandle _crEventMartCountdown;
    engine::RoutineHandle _crShowStarterPackNoticePanel;
    engine::RoutineHandle _crShowPiggyBankNoticePanel;
    // Whole redraws of the bar so far (each change event gives one).
    int refreshes = 0;

    bool WantsUpdate() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void RefreshBar();
    void UpdateStarterPackButton();
    void UpdatePiggyBankButton();
    void UpdatePiggyBankCounterText();
    void UpdateEventMartButton();
    void UpdateVipMemberButton();
    void OnEventMartTimeChanged(int64_t seconds);
    void OnEventMartTimeEnded();

    void OnStarterPackButtonClicked();
    void OnPiggyBankButtonClicked();
    void OnEventMartButtonClicked();
    void OnVipMemberButtonClicked();

    static HomeRightSideBar* Build(engine::Transform* parent);

private:
    static engine::Routine CRShowNoticePanel(engine::Ref<engine::GameObject> panel);
    HomeBarHooks _hooks;
};
