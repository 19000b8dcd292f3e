#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/molvane/save/SaveableRecord.h"
#include "meta/spinwheel/SpinWheelConfig.h"

struct SpinWheelSaveData {
    // Ad spins used on the day dailySpinResetTime.
    int32_t todayAdSpinsCount = 0;
    // Day number of the last daily reset.
    int32_t dailySpinResetTime = -1;
    // Points towards the next free spin.
    int32_t pointsAccumulated = 0;
    // Stored free spins.
    int32_t spinAccumulatedCount = 0;
};
MOLVANE_SAVE_RECORD(SpinWheelSaveData, todayAdSpinsCount, dailySpinResetTime, pointsAccumulated,
                    spinAccumulatedCount)

// The wheel's rules on its record: points into free spins, the daily ad-spin count, spending a spin
// and the draw of a slot. Today's day number and the draw (a whole number from 0 to 100) come in
// from outside. Without a configuration (one that was refused) no spin can be earned or spent.
class SpinWheelModel {
public:
    using DayNumber = std::function<int32_t()>;
    // A uniform whole number from 0 to 100 inclusive.
    using Draw = std::function<int32_t()>;

    SpinWheelModel(SpinWheelSaveData& record, DayNumber today, Draw draw)
        : record_(record), today_(std::move(today)), draw_(std::move(draw)) {}

    // A configuration that Refusal() accepted, or null (the wheel is closed).
    void SetConfig(const SpinWheelConfig* config) { config_ = config; }
    const SpinWheelConfig* Config() const { return config_; }

    // The slot of a draw: the first whose rate is at least `n`; slot 0 when none is.
    static int32_t SlotForDraw(const std::vector<SlotData>& slots, int32_t n);
    // A fresh draw's slot; 0 while the wheel is closed.
    int32_t GetRandomSpinSlot() const;

    // Adds points and turns every full threshold of them into a stored free spin. True when the
    // record changed.
    bool AddAccumulatedPoint(int32_t amount);
    // At a day number above the last reset's: no ad spins used today. True when the record changed.
    bool CheckNewDay();
    // An ad spin can be spent (today's count under the limit; run CheckNewDay first for a new day),
    // or a free spin (one is stored).
    bool CanSpin(bool isAds) const;
    // Spends one spin of that kind; false, changing nothing, when none can be spent.
    bool Spin(bool isAds);

    int32_t DailyAdSpinLimit() const { return config_ ? config_->dailyAdSpinLimit : 0; }
    int32_t SpinThreshold() const { return config_ ? config_->spinThreshold : 0; }

private:
    SpinWheelSaveData& record_;
    DayNumber today_;
    Draw draw_;
    const SpinWheelConfig* config_ = nullptr;
};
