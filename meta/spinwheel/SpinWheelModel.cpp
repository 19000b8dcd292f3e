/*
 * Applies the wheel's rules directly to a record that the caller owns and must keep alive. Methods
 * that alter it return whether they did, so the caller knows when to save.
 */
#include "meta/spinwheel/SpinWheelModel.h"

#include <algorithm>
#include <limits>

namespace {

// Clamps to the 32-bit range, so a huge sum stops at the limit and does not wrap round.
int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// With rates 10, 30 and 100, draws 0 to 10 give slot 0, 11 to 30 slot 1 and 31 to 100 slot 2.
int32_t SpinWheelModel::SlotForDraw(const std::vector<SlotData>& slots, int32_t n) {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].rate >= static_cast<float>(n)) return static_cast<int32_t>(i);
    return 0;
}

int32_t SpinWheelModel::GetRandomSpinSlot() const {
    if (!config_) return 0;
    return SlotForDraw(config_->config, draw_ ? draw_() : 0);
}

bool SpinWheelModel::AddAccumulatedPoint(int32_t amount) {
    if (amount == 0) return false;
    int64_t points = static_cast<int64_t>(record_.pointsAccumulated) + amount;
    int64_t spins = record_.spinAccumulatedCount;
    // With a threshold of 5, 3 points plus 9 make 12: two spins and 2 points left. Without a
    // configuration the points just pile up and are converted by a later call.
    if (config_ && points >= config_->spinThreshold) {
        spins += points / config_->spinThreshold;
        points %= config_->spinThreshold;
    }
    record_.pointsAccumulated = Saturated(points);
    record_.spinAccumulatedCount = Saturated(spins);
    return true;
}

bool SpinWheelModel::CheckNewDay() {
    const int32_t today = today_ ? today_() : 0;
    // A day number that went backwards resets nothing; the initial -1 makes even day 0 count as
    // new.
    if (record_.dailySpinResetTime >= today) return false;
    record_.todayAdSpinsCount = 0;
    record_.dailySpinResetTime = today;
    return true;
}

bool SpinWheelModel::CanSpin(bool isAds) const {
    if (!config_) return false;
    if (isAds) return record_.todayAdSpinsCount < config_->dailyAdSpinLimit;
    return record_.spinAccumulatedCount > 0;
}

bool SpinWheelModel::Spin(bool isAds) {
    if (!CanSpin(isAds)) return false;
    if (isAds)
        record_.todayAdSpinsCount += 1;
    else
        record_.spinAccumulatedCount -= 1;
    return true;
}
