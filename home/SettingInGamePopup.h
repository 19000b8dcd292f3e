#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "home/settings/BaseSettingPopup.h"

// "Popup/SettingInGamePopup": the level's pause and settings, opened from the HUD while playing. It
// switches sound effects, music and vibration, chooses the language, and leaves for home or retries
// the level (the switches and the language are the settings' common part). From `kFreezeDelay` s after it
// opens until it closes the game's time scale is 0, so the level's countdown and timed routines stand still;
// whenever it closes the time scale is 1 again.
class SettingInGamePopup : public BaseSettingPopup {
public:
    static constexpr float kFreezeDelay = 0.5f;

    // Set by the template.
    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Button> retryButton;

    void OnOpen() override;
    void OnClose() override;

    void CloseSettingPopup();
    void OnClickHomeButton();
    void OnClickRetryButton();

private:
    static engine::Routine FreezeAfterOpening(engine::Ref<SettingInGamePopup> self, int32_t opening);
    void RetryConfirmed();

    // Counts the openings, so a freeze asked for by an earlier opening does nothing.
    int32_t _opening = 0;
};
