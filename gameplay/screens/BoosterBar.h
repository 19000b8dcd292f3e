#pragma once

#include <array>
#include <functional>
#include <optional>

// The four in-level booster buttons at the bottom of the level screen: left to right in the order
// the booster table unlocks them, so the next to open stands next to the ones already open. The
// reward popup's boosters fly to the same places.
struct BoosterBar {
    // The HUD's kinds (RewardPopupItem booster numbers) in its own order, which breaks ties.
    static const std::array<int, 4> kKinds;
    // Where the first button's middle is, from the screen's centre, and the step to the next.
    static constexpr float kFirstX = -360;
    static constexpr float kStep = 240;

    // The kinds left to right by their unlock stage; equal stages keep the HUD's order, and a kind
    // without a row in the table comes after the others.
    static std::array<int, 4> Order(const std::function<std::optional<int>(int)>& unlockLevel);
    // The order of the game's booster table (ScreenServices).
    static std::array<int, 4> Order();
    // The x of the button of `booster` from the screen's centre (the first slot for a kind that has
    // no button).
    static float SlotX(int booster);
};
