#pragma once

#include "foundation/molvane/ui/BaseUIView.h"

namespace engine {
class Button;
}

// The level-end popups in their plain form: each offers the way on after a level and acts once per
// opening.

// After a loss: retry the level.
class LosePopup : public molvane::BaseUIView {
public:
    void OnOpen() override { _acted = false; }
    void Retry();
    engine::Button* retryButton = nullptr;

private:
    bool _acted = false;
};

// At the time-up while the level has its revive: revive (more time, after the rewarded ad) or give up.
class TimeUpPopup : public molvane::BaseUIView {
public:
    void OnOpen() override { _acted = false; }
    void Revive();
    void GiveUp();
    engine::Button* reviveButton = nullptr;
    engine::Button* giveUpButton = nullptr;

private:
    bool _acted = false;
};

// After a win: claim the payout and go on to the next stage.
class WinSpecialPopup : public molvane::BaseUIView {
public:
    void OnOpen() override { _acted = false; }
    void Claim();
    engine::Button* claimButton = nullptr;

private:
    bool _acted = false;
};
