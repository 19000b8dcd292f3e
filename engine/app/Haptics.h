#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The device's haptic presets 0 to 8. There is no vibration motor on a desktop, so each request is
// recorded (tests read it) and otherwise ignored. Only the latest kRecorded requests are kept, so a
// long run does not grow the record.
class Haptics {
public:
    static constexpr int kPresetCount = 9;
    static constexpr size_t kRecorded = 64;
    // Plays preset `preset`; a number outside 0..8 is ignored. Returns whether it was played.
    static bool Play(int preset) {
        if (preset < 0 || preset >= kPresetCount) return false;
        std::vector<int>& played = Played();
        if (played.size() >= kRecorded) played.erase(played.begin(), played.end() - (kRecorded - 1));
        played.push_back(preset);
        return true;
    }
    // The latest requests, oldest first.
    static std::vector<int>& Played() {
        static std::vector<int> played;
        return played;
    }
};

}  // namespace engine
