/*
 * Creates the booster objects, starts them by kind and keeps the level-start choice as a plain
 * list whose changes are announced by event. The profile and the countdown are reached through
 * small interfaces that forward to the singletons unless others were set. Init has to come before
 * a booster is activated, as the map is empty until then. OnEnable and OnDisable pair the
 * subscription to the game state.
 */
#include "gameplay/boosters/BoosterManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteLoader.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/boosters/EarthquakeBooster.h"
#include "gameplay/boosters/FreezeBooster.h"
#include "gameplay/boosters/IBoosterProfile.h"
#include "gameplay/boosters/ILevelCountdown.h"
#include "gameplay/boosters/LevelStartBoosters.h"
#include "gameplay/boosters/RefreshBooster.h"
#include "gameplay/boosters/StrikeBooster.h"
#include "gameplay/boosters/TransformationBooster.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/profile/UserData.h"

namespace {
// A value without an enum name is written as its number, so the log line still tells which kind
// was asked for.
std::string KindName(BoosterType type) {
    return std::string(molvane::EnumName(type).value_or(std::to_string(static_cast<int32_t>(type))));
}

// The player's profile as the boosters read it.
class UserDataProfile final : public IBoosterProfile {
public:
    int GetBoosterTypeAmount(BoosterType type) const override {
        return UserData::I()->GetBoosterTypeAmount(type);
    }
    void ModifyBoosterTypeAmount(BoosterType type, int amount) override {
        UserData::I()->ModifyBoosterTypeAmount(type, amount);
    }
    int Stage() const override { return UserData::I()->Stage(); }
    int Coin() const override { return UserData::I()->Coin(); }
    bool SpendCoin(int amount, const std::string& reason) override {
        return UserData::I()->SpendCoin(amount, reason);
    }
};

// The level's countdown as the boosters use it.
class TimeManagerCountdown final : public ILevelCountdown {
public:
    void AddTime(float seconds) override { TimeManager::I()->AddTime(seconds); }
    bool IsPaused() const override { return TimeManager::I()->IsPaused(); }
    void SetPaused(bool paused) override { TimeManager::I()->PauseTimer(paused); }
};
}  // namespace

// Both adapters hold no state and look their singleton up at each call, so they can be built
// before UserData and TimeManager exist.
BoosterManager::BoosterManager()
    : _userProfile(std::make_unique<UserDataProfile>()),
      _levelCountdown(std::make_unique<TimeManagerCountdown>()) {}

// A profile from SetProfile comes first and is not owned here. The adapter is handed out while
// UserData is alive; otherwise the result is null, and callers have to check it.
IBoosterProfile* BoosterManager::Profile() const {
    if (_profile) return _profile;
    return UserData::IsSingletonAlive() ? _userProfile.get() : nullptr;
}

// Follows the same order as Profile(): the countdown that was set, then the adapter while
// TimeManager is alive, then null.
ILevelCountdown* BoosterManager::Countdown() const {
    if (_countdown) return _countdown;
    return TimeManager::IsSingletonAlive() ? _levelCountdown.get() : nullptr;
}
// Defined here because destroying the unique_ptr members needs the complete IBoosterProfile and
// ILevelCountdown, which the header just forward-declares.
BoosterManager::~BoosterManager() = default;

void BoosterManager::Awake() {
    molvane::SingletonMono<BoosterManager>::Awake();
}

// Without a game manager at this moment nothing is subscribed and the token stays 0; a manager
// created later is not heard until the next enable.
void BoosterManager::OnEnable() {
    if (GameManager::IsSingletonAlive()) {
        _stateToken = GameManager::I()->CurGameState.OnValueChanged.Add(
            [this](const EGameState& state) { OnGameStateChanged(state); });
    }
}

void BoosterManager::OnDisable() {
    // A token of 0 stands for no subscription. The game manager may be gone first at shutdown, so
    // it is checked before it is reached.
    if (_stateToken != 0 && GameManager::IsSingletonAlive()) {
        GameManager::I()->CurGameState.OnValueChanged.Remove(_stateToken);
    }
    _stateToken = 0;
}

void BoosterManager::Init() {
    // A table given by SetConfig is kept instead of the file, but its index is still built by the
    // next line.
    if (!_configGiven) _config.Load(BoosterConfigSO::PATH);
    _config.Init();
    // Destroys the boosters of an earlier Init; pointers taken from GetBoosterInterface must not
    // be kept across a second call.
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

// Looks the booster up first, so a kind without one raises no event. The stock is neither checked
// nor reduced here; isFree goes on to the booster as given.
void BoosterManager::ActiveBooster(BoosterType type, bool isFree) {
    IBooster* booster = GetBoosterInterface(type);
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
    return it->second.get();
}

const engine::Sprite* BoosterManager::GetBoosterSprite(BoosterType type) const {
    const BoosterData* row = _config.GetBoosterData(type);
    return row ? engine::SpriteLoader::Load(row->sprite) : nullptr;
}

// Does not look for duplicates: a kind added twice stands in the list twice, and each entry costs
// one at the level's end.
void BoosterManager::SelectLevelBooster(BoosterType type) {
    LevelStartBooster.push_back(type);
    OnSelectLevelBooster.Invoke(type, true);
}

void BoosterManager::SelectLevelBooster(IBooster* booster) {
    if (booster) SelectLevelBooster(booster->Type());
}

void BoosterManager::DeselectLevelBooster(BoosterType type) {
    Deselect(type, true);
}

void BoosterManager::DeselectLevelBooster(IBooster* booster) {
    if (booster) Deselect(booster->Type(), true);
}

// The flag separates the two reasons for leaving the choice: a deselect call also ends the star
// adder's doubling, while running out of stock in DecreaseLevelBooster does not.
void BoosterManager::Deselect(BoosterType type, bool clearStarAdder) {
    auto it = std::find(LevelStartBooster.begin(), LevelStartBooster.end(), type);
    if (it != LevelStartBooster.end()) LevelStartBooster.erase(it);
    if (clearStarAdder && type == BoosterType::StarAdder) _isUsingStarAdder = false;
    OnSelectLevelBooster.Invoke(type, false);
}

void BoosterManager::DecreaseLevelBooster() {
    IBoosterProfile* profile = Profile();
    if (!profile) return;
    // Loops over a copy because Deselect erases from LevelStartBooster, which would invalidate the
    // iteration. A kind with a stock of 3 goes to 2 and stays chosen for the next level; one with
    // a stock of 1 goes to 0 and is removed.
    const std::vector<BoosterType> chosen = LevelStartBooster;
    for (BoosterType type : chosen) {
        profile->ModifyBoosterTypeAmount(type, -1);
        // The star adder still doubles the won level that spent the last one; the payout clears it.
        if (profile->GetBoosterTypeAmount(type) <= 0) Deselect(type, false);
    }
}

// Takes one without checking the stock, so the caller has to know there is one; without a profile
// nothing happens.
void BoosterManager::Spend(BoosterType type) {
    if (IBoosterProfile* profile = Profile()) profile->ModifyBoosterTypeAmount(type, -1);
}

bool BoosterManager::IsHaveBooster(BoosterType type) const {
    IBoosterProfile* profile = Profile();
    return profile && profile->GetBoosterTypeAmount(type) > 0;
}

bool BoosterManager::IsLevelStartBoosterSelected(BoosterType type) const {
    return std::find(LevelStartBooster.begin(), LevelStartBooster.end(), type) != LevelStartBooster.end();
}

// The bound is inclusive: an unlockLevel of 5 is open at stage 5 and closed at stage 4.
bool BoosterManager::IsBoosterUnlock(BoosterType type) const {
    const BoosterData* row = _config.GetBoosterData(type);
    IBoosterProfile* profile = Profile();
    return row && profile && profile->Stage() >= row->unlockLevel;
}

// Counts the shelves of a type on the level of the player's current stage. A missing profile,
// level source or level gives 0, which turns the can-use checks false. A lookup that was set
// replaces LevelManager even when it finds no level.
int BoosterManager::CountOnComingLevel(EGridType type) const {
    IBoosterProfile* profile = Profile();
    if (!profile) return 0;
    std::optional<LevelData> level;
    if (_levelLookup) {
        level = _levelLookup(profile->Stage());
    } else if (LevelManager::IsSingletonAlive()) {
        level = LevelManager::I()->GetLevelData(profile->Stage());
    }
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

// Besides being unlocked, three kinds need a matching shelf on the coming level: Reveal a Limited
// one, Key a Locked one, BoxAdder a None one. Kinds for which IsInLevelBooster holds are refused
// before that.
bool BoosterManager::CanChooseLevelBooster(BoosterType type) const {
    if (IsInLevelBooster(type) || !IsBoosterUnlock(type)) return false;
    switch (type) {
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
    // The cast relies on Init storing a FreezeBooster under this key; before Init there is no
    // entry and nothing is done.
    if (it != boosters.end()) static_cast<FreezeBooster*>(it->second.get())->Disable();
}

void BoosterManager::OnGameStateChanged(const EGameState&) {
    DisableBoosters();
}
