#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/boosters/BoosterType.h"

// The level-start boosters chosen for the coming level and the Star Adder's flag: chosen on the
// pre-level popups, spent when a level ends. Kept in memory only.
class BoosterManager : public molvane::SingletonMono<BoosterManager> {
public:
    static constexpr int STAR_ADDER_MULTIPLY = 2;

    // A level-start booster was chosen (true) or un-chosen (false).
    static inline engine::Event<BoosterType, bool> OnSelectLevelBooster;

    void SelectLevelBooster(BoosterType booster);
    void DeselectLevelBooster(BoosterType booster);
    bool IsLevelStartBoosterSelected(BoosterType type) const;
    // Some level-start booster is chosen.
    bool IsUsingLevelBooster() const { return !LevelStartBooster.empty(); }
    // Spends one of each chosen level-start booster; a kind whose stock is then 0 or less is un-chosen.
    void DecreaseLevelBooster();

    bool IsUsingStarAdder() const { return _isUsingStarAdder; }
    void SetIsUsingStarAdder(bool value) { _isUsingStarAdder = value; }

    std::vector<BoosterType> LevelStartBooster;

    bool WantsUpdate() const override { return false; }

private:
    bool _isUsingStarAdder = false;
};
