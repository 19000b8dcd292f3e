#pragma once

#include <vector>

#include "gameplay/board/ChangeItemResponse.h"
#include "gameplay/core/EventManager.h"

// The names of the level screen's bus events.
struct EventName {
    static constexpr const char* GamePlayMenuUIChanged = "gamePlayMenuUIChanged";
    static constexpr const char* UseTransformationBooster = "useTransformationBooster";
};

// The payloads of the bus events.
class EventData {
public:
    // "gamePlayMenuUIChanged": show or hide parts of the in-level HUD. `top` is the settings button,
    // star counter, countdown and level frame; `bot` the combo bar and the booster buttons.
    class GameplayMenuUIData : public BaseEventData {
    public:
        explicit GameplayMenuUIData(bool isEnable) : isShow(isEnable) {}
        bool isShow = false;
        bool top = true;
        bool bot = true;
    };

    // "useTransformationBooster": the slots the Transformation booster changed.
    class UseTransformationBoosterEvent : public BaseEventData {
    public:
        std::vector<ChangeItemItemData> items;
    };
};
