#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/board/LevelData.h"
#include "gameplay/boosters/BoosterConfigSO.h"
#include "gameplay/boosters/IBooster.h"
#include "gameplay/level/EGameState.h"

namespace engine {
class Sprite;
}
class IBoosterProfile;
class ILevelCountdown;

// The one place through which every booster is used: the booster table, one booster of each kind,
// and the level-start boosters chosen for the coming level. It activates a booster by kind
// (announcing the use first), keeps and announces the level-start choice, spends the chosen
// level-start boosters when a level ends, and answers the screens' questions (unlocked, owned,
// chosen, usable on the coming level).
//
// The stock, the coins and the stage come from the player profile (UserData, or SetProfile), the
// time from the level's countdown (TimeManager, or SetCountdown), the coming level's data from the
// level table (LevelManager, or SetLevelLookup). While a game manager exists every change of the game
// state stops a running Freeze; the game manager spends the level-start boosters when a level ends.
class BoosterManager : public molvane::SingletonMono<BoosterManager> {
public:
    static constexpr int32_t STAR_ADDER_MULTIPLY = 2;

    // A level-start booster was chosen (true) or un-chosen (false).
    static inline engine::Event<BoosterType, bool> OnSelectLevelBooster;
    // A booster is being activated; raised before its effect.
    static inline engine::Event<BoosterType> OnUseBooster;

    BoosterManager();
    ~BoosterManager() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    // Reads the booster table (when none was given) and registers one booster of each kind.
    void Init();
    // Uses this table instead of the game's file (before Init).
    void SetConfig(BoosterConfigSO config) {
        _config = std::move(config);
        _configGiven = true;
    }
    const BoosterConfigSO& Config() const { return _config; }

    void SetProfile(IBoosterProfile* profile) { _profile = profile; }
    // The profile set, else the player's UserData; null when there is none.
    IBoosterProfile* Profile() const;
    void SetCountdown(ILevelCountdown* countdown) { _countdown = countdown; }
    // The countdown set, else the level's TimeManager; null when there is none.
    ILevelCountdown* Countdown() const;
    // The level data of a stage, for the can-use checks.
    void SetLevelLookup(std::function<std::optional<LevelData>(int stage)> lookup) {
        _levelLookup = std::move(lookup);
    }

    // Raises OnUseBooster(type), then activates the kind's booster; "Booster not found: <kind>" for
    // a kind without one.
    void ActiveBooster(BoosterType type, bool isFree);
    IBooster* GetBoosterInterface(BoosterType type) const;
    const engine::Sprite* GetBoosterSprite(BoosterType type) const;

    // Appends the kind to the choice and announces it (the buttons refuse a kind that is locked or
    // cannot be used on the coming level: CanChooseLevelBooster).
    void SelectLevelBooster(BoosterType type);
    void SelectLevelBooster(IBooster* booster);
    // Removes the kind's first occurrence from the choice (a chosen star adder no longer doubles),
    // and raises OnSelectLevelBooster(kind, false) also when it was not chosen.
    void DeselectLevelBooster(BoosterType type);
    void DeselectLevelBooster(IBooster* booster);
    // At a level's end, won or lost: one of each chosen level-start booster is spent; a kind whose
    // stock is used up is un-chosen (the star adder keeps doubling the level just played).
    void DecreaseLevelBooster();

    bool IsHaveBooster(BoosterType type) const;
    bool IsLevelStartBoosterSelected(BoosterType type) const;
    bool IsUsingLevelBooster() const { return !LevelStartBooster.empty(); }
    // The stage is at least the kind's unlock stage (false for a kind without a row).
    bool IsBoosterUnlock(BoosterType type) const;
    bool CanUseRevealBooster() const;
    bool CanUseKeyBooster() const;
    bool CanUseBoxAdderBooster() const;
    // Whether a level-start kind may be chosen now: unlocked, and usable on the coming level.
    bool CanChooseLevelBooster(BoosterType type) const;
    // Stops a running Freeze.
    void DisableBoosters();

    bool IsUsingStarAdder() const { return _isUsingStarAdder; }
    void SetIsUsingStarAdder(bool value) { _isUsingStarAdder = value; }

    // Takes one of the kind from the stock.
    void Spend(BoosterType type);

    // The level-start kinds chosen for the coming level, in the order chosen (in memory only).
    std::vector<BoosterType> LevelStartBooster;

private:
    int CountOnComingLevel(EGridType type) const;
    void OnGameStateChanged(const EGameState& state);
    void Deselect(BoosterType type, bool clearStarAdder);

    BoosterConfigSO _config;
    bool _configGiven = false;
    std::map<BoosterType, std::unique_ptr<IBooster>> boosters;
    IBoosterProfile* _profile = nullptr;
    ILevelCountdown* _countdown = nullptr;
    std::unique_ptr<IBoosterProfile> _userProfile;
    std::unique_ptr<ILevelCountdown> _levelCountdown;
    std::function<std::optional<LevelData>(int)> _levelLookup;
    bool _isUsingStarAdder = false;
    uint64_t _stateToken = 0;
};
