#pragma once

#include <vector>

namespace engine {

// The device's haptic presets 0 to 8. There is no vibration motor on a desktop, so every request is
// recorded (tests read it) and otherwise ignored.
class Haptics {
public:
    static constexpr int kPresetCount = 9;
    // Plays preset `preset`; a number outside 0..8 is ignored. Returns whether it was played.
    static bool Play(int preset) {
        if (preset < 0 || preset >= kPresetCount) return false;
        Played().push_back(preset);
        return true;
    }
    static std::vector<int>& Played() {
        static std::vector<int> played;
        return played;
    }
};

}  // namespace engine
