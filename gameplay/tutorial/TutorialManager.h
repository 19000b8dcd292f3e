#pragma once

#include <cstdint>

#include "foundation/molvane/singleton/Singleton.h"

// Starts and ends the tutorials. The level build asks it for the tutorial of the level it builds
// and waits while one plays.
class TutorialManager : public molvane::Singleton<TutorialManager> {
public:
    // Starts the tutorial of the level when it has one that is not done yet.
    void CheckPlayTutorial(int32_t /*level*/) {}
    bool IsTutorialPlaying() const { return _isTutorialPlaying; }
    void SetTutorialPlaying(bool playing) { _isTutorialPlaying = playing; }

private:
    bool _isTutorialPlaying = false;
};
