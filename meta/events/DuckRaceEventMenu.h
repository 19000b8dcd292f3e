#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "foundation/molvane/ui/BaseUIView.h"
#include "gameplay/rewards/RewardData.h"
#include "meta/events/DuckRaceModel.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
class DuckRaceLaneView;

// The race screen: one lane per racer, the race's countdown and a clock, the prize chests of the
// first three places and the way home. Opening it advances the race; a race the player finished
// in the first three, or one that is over, pays its rank reward here.
class DuckRaceEventMenu : public molvane::BaseUIView {
public:
    static constexpr float MINUTES_TO_DEGREES = -6.0f;
    static constexpr float SECONDS_TO_DEGREES = -6.0f;

    DuckRaceEventMenu() { _uiLayer = molvane::EUILayer::Popup; }
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::Button> _btnChestGold;
    engine::Ref<engine::Button> _btnChestSilver;
    engine::Ref<engine::Button> _btnChestBronze;
    engine::Ref<engine::Button> _homeButton;
    engine::Ref<engine::Text> _timeText;
    engine::Ref<engine::Text> _descText;
    engine::Ref<DuckRaceLaneView> _playerLane;
    std::vector<engine::Ref<DuckRaceLaneView>> _botLanes;
    engine::Ref<engine::Transform> _minutesClockArm;
    engine::Ref<engine::Transform> _secondsClockArm;
    engine::RoutineHandle _crTimeCountDown;

    void OnEnable() override;
    void OnDisable() override;
    void OnOpen() override;

    void UpdateView();
    void SetRacingView();
    void SetSummaryView();
    void SetLanesView();
    void UpdateClock();
    void UpdateTimeText(int64_t second, const std::string& text);
    void OnChestButtonClicked(int rank, float rewardDetailPopupPosY);
    void OnHomeButtonClicked();
    void OnClaimPreviousRaceCompleted(const std::vector<RewardData>& rewards);

private:
    void StopCountdown();
    engine::Event<EDuckRaceEventState>::Token _stateToken = 0;
};
