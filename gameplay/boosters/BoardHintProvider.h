#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gameplay/boosters/IHintHandler.h"
#include "gameplay/core/BoosterType.h"
#include "gameplay/core/HintTargets.h"

class CellItemView;

namespace engine {
class SystemRandom;
}

// The choice of the idle hint: three equal items in the front slots of shelves that give items
// (outlined and shaken), else the unlocked booster buttons of Freeze, Refresh, Transformation and
// Earthquake (shaken and outlined), else nothing. The in-level HUD answers its hint controller with
// it, giving its booster buttons.
class BoardHintProvider : public IHintDataProvider {
public:
    struct BoosterButton {
        BoosterType type;
        IShakeTransform* shake = nullptr;
        IOutlineVisible* outline = nullptr;
    };

    std::vector<std::shared_ptr<IHintHandler>> GetHandlers() override;

    // The HUD's booster buttons, the player's stage and each kind's unlock stage from the booster
    // table (nothing for a kind without a row); the button hint needs them.
    std::function<std::vector<BoosterButton>()> boosterButtons;
    std::function<int()> stage;
    std::function<std::optional<int>(BoosterType)> unlockLevel;

    // The board's items to point at: the first three front items of one id (drawn at random among
    // the ids with three or more) on shelves that give items, in board and slot order; empty when
    // there is none.
    static std::vector<CellItemView*> CalculatorMatchThreeHint(engine::SystemRandom& random);
};
