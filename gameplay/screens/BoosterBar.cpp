/*
 * Orders the booster buttons by unlock stage and turns a booster's place in that order into an x
 * position. SlotX works the order out anew on each call.
 */
#include "gameplay/screens/BoosterBar.h"

#include <algorithm>
#include <climits>

#include "gameplay/screens/RewardPopupItem.h"
#include "gameplay/screens/ScreenServices.h"

const std::array<int, 4> BoosterBar::kKinds = {RewardPopupItem::Freeze, RewardPopupItem::Refresh,
                                               RewardPopupItem::Transformation, RewardPopupItem::Earthquake};

std::array<int, 4> BoosterBar::Order(const std::function<std::optional<int>(int)>& unlockLevel) {
    std::array<int, 4> order = kKinds;
    std::array<int, 4> stage{};
    for (size_t i = 0; i < order.size(); ++i) stage[i] = unlockLevel(order[i]).value_or(INT_MAX);
    std::array<size_t, 4> index = {0, 1, 2, 3};
    // Indices are sorted, so the stages stay in place for the comparison: stages 9, 4, none, 4
    // give 1, 3, 0, 2.
    std::stable_sort(index.begin(), index.end(), [&](size_t a, size_t b) { return stage[a] < stage[b]; });
    for (size_t i = 0; i < order.size(); ++i) order[i] = kKinds[index[i]];
    return order;
}

std::array<int, 4> BoosterBar::Order() {
    return Order([](int booster) { return ScreenServices::Get().BoosterUnlockLevel(booster); });
}

float BoosterBar::SlotX(int booster) {
    const std::array<int, 4> order = Order();
    const auto it = std::find(order.begin(), order.end(), booster);
    const auto slot = it == order.end() ? 0 : it - order.begin();
    // Slots 0 to 3 give -360, -120, 120 and 360, even about the centre.
    return kFirstX + kStep * static_cast<float>(slot);
}
