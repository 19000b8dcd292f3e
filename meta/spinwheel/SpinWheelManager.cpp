#include "meta/spinwheel/SpinWheelManager.h"

#include "engine/core/Random.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/ports/PlayfabDataRegistry.h"
#include "meta/reddot/RedDotManager.h"
#include "services/notifications/GameNotification.h"

SpinWheelManager::SpinWheelManager()
    : PlayfabRecord("SpinWheelManager"),
      _today(&SpinWheelManager::Today),
      _draw(&SpinWheelManager::DrawPercent),
      _model(
          _saveData, [this] { return _today(); }, [this] { return _draw(); }) {}

int32_t SpinWheelManager::Today() {
    return molvane::TimeUtils::GetCurrentTimeSpan(false).Days();
}

int32_t SpinWheelManager::DrawPercent() {
    return engine::Random::Range(0, 101);
}

void SpinWheelManager::Awake() {
    PortSingleton::Awake();
    if (I() != this) return;
    if (auto wheel = SpinWheelConfigSO::Load()) SetConfig(std::move(*wheel));
    GameNotification::HaveFreeSpin = [] { return I() && I()->HaveFreeSpin(); };
}

void SpinWheelManager::Start() {
    PlayfabDataRegistry::Register(this);
}

void SpinWheelManager::OnDestroy() {
    if (I() == this) GameNotification::HaveFreeSpin = nullptr;
    PortSingleton::OnDestroy();
}

bool SpinWheelManager::SetConfig(SpinWheelConfig config) {
    if (auto why = config.Refusal()) {
        engine::Log::Error("[SpinWheelManager] " + *why + "; the wheel is closed");
        _config.reset();
        _model.SetConfig(nullptr);
        return false;
    }
    _config = std::move(config);
    _model.SetConfig(&*_config);
    return true;
}

void SpinWheelManager::SetDayNumber(SpinWheelModel::DayNumber today) {
    _today = today ? std::move(today) : &SpinWheelManager::Today;
}

void SpinWheelManager::SetDraw(SpinWheelModel::Draw draw) {
    _draw = draw ? std::move(draw) : &SpinWheelManager::DrawPercent;
}

void SpinWheelManager::GetProgress(int32_t& progress, int32_t& target) const {
    progress = _saveData.pointsAccumulated;
    target = _model.SpinThreshold();
}

void SpinWheelManager::GetAdsProgress(int32_t& todayAdSpinsCount, int32_t& dailyAdSpinLimit) {
    CheckNewDay();
    todayAdSpinsCount = _saveData.todayAdSpinsCount;
    dailyAdSpinLimit = _model.DailyAdSpinLimit();
}

void SpinWheelManager::AddAccumulatedPoint(int32_t amount) {
    if (_model.AddAccumulatedPoint(amount)) MarkDataChanged();
    CheckReddot();
}

bool SpinWheelManager::Spin(bool isAds) {
    if (!_model.Spin(isAds)) return false;
    if (!isAds) CheckReddot();
    MarkDataChanged();
    OnSpin.Invoke();
    return true;
}

void SpinWheelManager::Claim(int32_t slot) {
    if (!_config || slot < 0 || slot >= static_cast<int32_t>(_config->config.size())) return;
    Utilities::UpdateRewardToUserData(_config->config[slot].reward, Define::WhereToLog::LUCKY_SPIN);
}

bool SpinWheelManager::SpendSpin(bool isAds, int32_t slot) {
    if (!_model.CanSpin(isAds)) return false;
    Claim(slot);
    Spin(isAds);
    if (molvane::SaveManager::IsSingletonAlive()) molvane::SaveManager::I()->Save(true);
    return true;
}

void SpinWheelManager::CheckReddot() const {
    RedDotManager::SetRedDotStatus(ERedDotType::HomeLuckySpinButton, HaveFreeSpin());
}

void SpinWheelManager::CheckNewDay() {
    if (_model.CheckNewDay()) MarkDataChanged();
}
