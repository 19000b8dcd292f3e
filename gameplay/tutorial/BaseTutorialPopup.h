#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/molvane/ui/BaseUIView.h"
#include "gameplay/tutorial/LessonScreen.h"

class TutorialGuide;

// The base of the tutorial views. They open and close without the popups' fade, above every other
// view but outside the popup layer, so that the board and the taught button stay usable while an
// in-level tutorial is up. It counts how many tutorial views are enabled; the idle hints wait while
// any is. A lesson of the level (a view above every layer) closes with its level: when the player
// goes home or retries, the lesson is closed and its tutorial left not done, to be taught again.
class BaseTutorialPopup : public molvane::BaseUIView {
public:
    BaseTutorialPopup() { _uiLayer = molvane::EUILayer::AlwaysOnTop; }

    static inline int32_t activeAmount = 0;
    static bool IsActive() { return activeAmount > 0; }

    // The mask, hand and text of the view (set by the template).
    engine::Ref<TutorialGuide> guide;

    void OnEnable() override;
    void OnDisable() override;
    // The popups that stepped aside for the lesson come back.
    void OnClose() override;
    bool WantsUpdate() const override { return false; }

protected:
    // A lesson over other popups clears the screen for itself; they come back when it closes.
    LessonScreen _screen;

private:
    void CloseWithLevel();

    engine::Event<>::Token _retryToken = engine::Event<>::kNoToken;
    engine::Event<>::Token _stateToken = engine::Event<>::kNoToken;
};
