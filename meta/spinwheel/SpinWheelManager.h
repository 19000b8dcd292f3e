#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Event.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PlayfabRecord.h"
#include "gameplay/ports/PortSingleton.h"
#include "meta/spinwheel/SpinWheelModel.h"

// The lucky spin wheel: won levels bring points that become stored free spins, and a few spins a
// day are paid for by a rewarded ad. The manager keeps the counters (save and cloud key
// "SpinWheelManager"), draws the slot and pays it. A spin is paid when it is spent and the save is
// written at once, so the wheel's turn only shows what was already won.
class SpinWheelManager : public PortSingleton<SpinWheelManager, ISpinWheelManager>,
                         public PlayfabRecord<SpinWheelSaveData> {
public:
    SpinWheelManager();

    // Raised after every spin.
    static inline engine::Event<> OnSpin;

    // The wheel; null while its tables were refused (the wheel is then closed).
    const SpinWheelConfig* Config() const { return _config ? &*_config : nullptr; }
    // Replaces the wheel (tests, tools); a refused one closes the wheel, with one log line.
    bool SetConfig(SpinWheelConfig config);

    int32_t SpinAdsCount() const { return _saveData.todayAdSpinsCount; }
    int32_t SpinAccumulatedCount() const { return _saveData.spinAccumulatedCount; }
    bool HaveFreeSpin() const { return _saveData.spinAccumulatedCount > 0; }
    void GetProgress(int32_t& progress, int32_t& target) const;
    // Runs the daily reset first.
    void GetAdsProgress(int32_t& todayAdSpinsCount, int32_t& dailyAdSpinLimit);

    void AddAccumulatedPoint(int32_t amount) override;
    int32_t GetRandomSpinSlot() const { return _model.GetRandomSpinSlot(); }
    // Counts one spin of that kind; false, changing nothing, when none can be spent.
    bool Spin(bool isAds);
    // Pays the slot's reward with the source "lucky_spin".
    void Claim(int32_t slot);
    // Spends a spin and pays `slot` in one step, and writes the save file at once; false, paying
    // nothing, when no spin of that kind is left.
    bool SpendSpin(bool isAds, int32_t slot);
    void CheckReddot() const;
    void CheckNewDay();

    // Where the day number and the draw come from (tests); none restores the game's.
    void SetDayNumber(SpinWheelModel::DayNumber today);
    void SetDraw(SpinWheelModel::Draw draw);

    const SpinWheelSaveData& Data() const { return _saveData; }
    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static int32_t Today();
    static int32_t DrawPercent();

    std::optional<SpinWheelConfig> _config;
    SpinWheelModel::DayNumber _today;
    SpinWheelModel::Draw _draw;
    SpinWheelModel _model;
};
