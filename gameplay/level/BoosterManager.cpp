/*
 * Owns one object per booster kind and handles two ways of using them. ActiveBooster announces a
 * booster and sets it off at once. Level-start boosters are instead collected in LevelStartBooster
 * and paid for in DecreaseLevelBooster, when the game state becomes Win or Lose. The profile
 * supplies the owned amounts and the stage; without one, no booster counts as owned or unlocked
 * and nothing is spent. Init must run before the lookups, since it fills the map and the table
 * they search.
 */
#include "gameplay/level/BoosterManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteLoader.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/level/EarthquakeBooster.h"
#include "gameplay/level/FreezeBooster.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/IBoosterProfile.h"
#include "gameplay/level/LevelStartBoosters.h"
#include "gameplay/level/RefreshBooster.h"
#include "gameplay/level/StrikeBooster.h"
#include "gameplay/level/TransformationBooster.h"

namespace {
// A value without a name is shown as its number, so the log line still identifies it.
std::string KindName(BoosterType type) {
    return std::string(molvane::EnumName(type).value_or(std::to_string(static_cast<int32_t>(type))));
}
}  // namespace

BoosterManager::BoosterManager() = default;
BoosterManager::~BoosterManager() = default;

void BoosterManager::Awake() {
    molvane::SingletonMono<BoosterManager>::Awake();
}

void BoosterManager::OnEnable() {
    // The subscription is made only if GameManager already exists at this point; otherwise state
    // changes do not reach this object until it is enabled again.
    if (GameManager::IsSingletonAlive()) {
        _stateToken = GameManager::I()->CurGameState.OnValueChanged.Add(
            [this](const EGameState& state) { OnGameStateChanged(state); });
    }
}

void BoosterManager::OnDisable() {
    // Token 0 stands for no subscription. The alive check keeps shutdown from reaching for a
    // GameManager that has already gone.
    if (_stateToken != 0 && GameManager::IsSingletonAlive()) {
        GameManager::I()->CurGameState.OnValueChanged.Remove(_stateToken);
    }
    _stateToken = 0;
}

void BoosterManager::Init() {
    // A table supplied beforehand is kept instead of being replaced from the file, but its lookup
    // is still built.
    if (!_configGiven) _config.Load(BoosterConfigSO::PATH);
    _config.Init();
    // Clearing destroys the earlier booster objects. LevelStartBooster holds plain pointers to
    // such objects, so Init belongs before any selection is made.
    boosters.clear();
    boosters[BoosterType::Freeze] = std::make_unique<FreezeBooster>(*this);
    boosters[BoosterType::Strike] = std::make_unique<StrikeBooster>(*this);
    boosters[BoosterType::Transformation] = std::make_unique<TransformationBooster>(*this);
    boosters[BoosterType::Earthquake] = std::make_unique<EarthquakeBooster>(*this);
    boosters[BoosterType::StarAdder] = std::make_unique<StarAdderBooster>(*this);
    boosters[BoosterType::ExtraTime] = std::make_unique<ExtraTimeBooster>(*this);
    boosters[BoosterType::Reveal] = std::make_unique<RevealBooster>();
    boosters[BoosterType::Key] = std::make_unique<KeyBooster>();
    boosters[BoosterType::Refresh] = std::make_unique<RefreshBooster>(*this);
    boosters[BoosterType::BoxAdder] = std::make_unique<BoxAdderBooster>();
}

void BoosterManager::ActiveBooster(BoosterType type, bool isFree) {
    IBooster* booster = GetBoosterInterface(type);
    // A kind without an object stops here, before listeners or shelves are told of a use that will
    // not happen.
    if (!booster) return;
    OnUseBooster.Invoke(type);
    // The shelves hear of the use before the booster acts (a Strike takes a turn off every lock).
    GridUnitManager::I()->OnUseBooster(type);
    booster->Activate(isFree);
}

IBooster* BoosterManager::GetBoosterInterface(BoosterType type) const {
    auto it = boosters.find(type);
    if (it == boosters.end()) {
        engine::Log::Error("Booster not found: " + KindName(type));
        return nullptr;
    }
    // The map keeps ownership; callers must not delete the pointer or hold it past another Init.
    return it->second.get();
}

const engine::Sprite* BoosterManager::GetBoosterSprite(BoosterType type) const {
    const BoosterData* row = _config.GetBoosterData(type);
    return row ? engine::SpriteLoader::Load(row->sprite) : nullptr;
}

bool BoosterManager::SelectLevelBooster(IBooster* booster) {
    // Selecting only records the choice. The amount in the profile goes down later, in
    // DecreaseLevelBooster.
    if (!booster || !CanChooseLevelBooster(booster->Type())) return false;
    LevelStartBooster.push_back(booster);
    OnSelectLevelBooster.Invoke(booster->Type(), true);
    return true;
}

void BoosterManager::DeselectLevelBooster(IBooster* booster) {
    Deselect(booster, true);
}

// Takes the booster off the list and announces it, even if it was not on the list. clearStarAdder
// separates the player's own deselection, which also ends the star adder's effect, from running
// out after a level, which leaves the effect for the payout.
void BoosterManager::Deselect(IBooster* booster, bool clearStarAdder) {
    if (!booster) return;
    auto it = std::find(LevelStartBooster.begin(), LevelStartBooster.end(), booster);
    if (it != LevelStartBooster.end()) LevelStartBooster.erase(it);
    if (clearStarAdder && booster->Type() == BoosterType::StarAdder) _isUsingStarAdder = false;
    OnSelectLevelBooster.Invoke(booster->Type(), false);
}

void BoosterManager::DecreaseLevelBooster() {
    // Works on a copy because Deselect erases from LevelStartBooster during the loop. With 2
    // Reveal and 1 Key chosen, one level leaves 1 Reveal, still selected for the next level, and 0
    // Key, which is deselected.
    const std::vector<IBooster*> chosen = LevelStartBooster;
    for (IBooster* booster : chosen) {
        if (!_profile) break;
        _profile->ModifyBoosterTypeAmount(booster->Type(), -1);
        // The star adder still doubles the level that spent the last one; the payout clears it.
        if (_profile->GetBoosterTypeAmount(booster->Type()) <= 0) Deselect(booster, false);
    }
}

void BoosterManager::Spend(BoosterType type) {
    if (_profile) _profile->ModifyBoosterTypeAmount(type, -1);
}

bool BoosterManager::IsHaveBooster(BoosterType type) const {
    return _profile && _profile->GetBoosterTypeAmount(type) > 0;
}

bool BoosterManager::IsLevelStartBoosterSelected(BoosterType type) const {
    return std::any_of(LevelStartBooster.begin(), LevelStartBooster.end(),
                       [type](const IBooster* b) { return b->Type() == type; });
}

bool BoosterManager::IsBoosterUnlock(BoosterType type) const {
    const BoosterData* row = _config.GetBoosterData(type);
    // The unlock level itself counts: a row with unlockLevel 5 opens at stage 5.
    return row && _profile && _profile->Stage() >= row->unlockLevel;
}

int BoosterManager::CountOnComingLevel(EGridType type) const {
    // A missing lookup, profile or level counts as 0, so the boosters that depend on a kind of
    // shelf cannot be chosen then.
    if (!_levelLookup || !_profile) return 0;
    const std::optional<LevelData> level = _levelLookup(_profile->Stage());
    return level ? level->GetTotalGridType(type) : 0;
}

bool BoosterManager::CanUseRevealBooster() const {
    return CountOnComingLevel(EGridType::Limited) > 0;
}

bool BoosterManager::CanUseKeyBooster() const {
    return CountOnComingLevel(EGridType::Locked) > 0;
}

bool BoosterManager::CanUseBoxAdderBooster() const {
    return CountOnComingLevel(EGridType::None) > 0;
}

bool BoosterManager::CanChooseLevelBooster(BoosterType type) const {
    // Rejects a kind by the cheaper general checks first; only the three kinds below also need the
    // level to be looked up.
    if (IsInLevelBooster(type) || !IsBoosterUnlock(type)) return false;
    switch (type) {
        // These three are offered only when the coming level has at least one shelf they can work
        // on: Limited for Reveal, Locked for Key and None for BoxAdder.
        case BoosterType::Reveal:
            return CanUseRevealBooster();
        case BoosterType::Key:
            return CanUseKeyBooster();
        case BoosterType::BoxAdder:
            return CanUseBoxAdderBooster();
        default:
            return true;
    }
}

void BoosterManager::DisableBoosters() {
    auto it = boosters.find(BoosterType::Freeze);
    // The static_cast relies on Init storing a FreezeBooster under this key; another class there
    // would make the call undefined. Before Init the key is missing and nothing happens.
    if (it != boosters.end()) static_cast<FreezeBooster*>(it->second.get())->Disable();
}

void BoosterManager::OnGameStateChanged(const EGameState& state) {
    // Runs on every state change, not only at the end of a level, so a freeze does not carry over
    // from one state to the next.
    DisableBoosters();
    // Each Win or Lose notification spends one of every chosen booster. This step leaves the star
    // adder flag alone, so after a win it is still set for the payout.
    if (state == EGameState::Win || state == EGameState::Lose) DecreaseLevelBooster();
    // A lost level pays no stars: its star adder ends here.
    if (state == EGameState::Lose) _isUsingStarAdder = false;
}
