/*
 * Moves a level through one observable state. StartLevel, Win and Lose set the state, and
 * OnStateChanged, subscribed in Awake, reacts with analytics, rewards and resets. The board's end
 * event arrives through OnBoardEnded and leads to the same Win or Lose. The reactions run inside
 * SetValue, so what stands before or after that call decides which values they see.
 */
#include "gameplay/level/GameManager.h"

#include <string>

#include "engine/app/Device.h"
#include "engine/time/Time.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/level/ComboManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/PointManager.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/level/WinPopupManager.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/ports/ServicesPorts.h"
#include "gameplay/profile/UserData.h"

void GameManager::Awake() {
    SingletonMono::Awake();
    // An object that is not the singleton instance stops here; otherwise both would react to the
    // board's end event.
    if (I() != this) return;
    if (comboConfig.Datas().empty()) comboConfig.Load(ComboConfig::PATH);
    _stateToken = CurGameState.OnValueChanged.Add([this](const EGameState& state) { OnStateChanged(state); });
    _boardToken = GridUnitManager::OnLevelEnded.Add([this](EBoardState state) { OnBoardEnded(state); });
}

void GameManager::OnDestroy() {
    CurGameState.OnValueChanged.Remove(_stateToken);
    // The board event is static and can outlive this object, so the handler that captured `this`
    // has to be taken off.
    GridUnitManager::OnLevelEnded.Remove(_boardToken);
    SingletonMono::OnDestroy();
}

bool GameManager::IsNetworkReachable() {
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}

void GameManager::StartLevel(int level) {
    LevelManager* levels = LevelManager::I();
    if (levels) {
        auto data = levels->GetLevelData(level);
        if (!data) {
            // Nothing to play: the notice says why, and the state stays as it was.
            levels->ShowNotice(levels->NoticeText());
            return;
        }
        levels->SetCurLevelData(std::move(*data));
        // The requested number is kept even when GetLevelData chose another row. If 7 was asked
        // for and 8 is played, the current level is 7, and a retry asks for 7 again.
        levels->SetCurrentLevel(level);
    }
    if (TimeManager* timer = TimeManager::I()) timer->InitTimer();
    // PlayLevel builds the board from the data and number stored above, so both must be in place
    // by now.
    if (levels) levels->PlayLevel();
    PointManager::I()->ResetPoint();
    if (ComboManager* combo = ComboManager::I()) combo->ResetCombo();
    // A restart while playing notifies nobody; its collection buffer starts empty all the same.
    if (IsPlaying()) {
        if (auto* collection = Port<ICollectionItemSetsManager>()) collection->ResetLevelCollectionProgress();
    }
    CurGameState.SetValue(EGameState::Playing);
}

void GameManager::Win() {
    // The state changes before the counters below are touched, because the win event reads
    // TimeStart during this call. With TimeStart at 380 and a win at 500 it logs 120 seconds; only
    // then does 500 become the new start.
    CurGameState.SetValue(EGameState::Win);
    LevelManager* levels = LevelManager::I();
    if (levels) {
        levels->FailedCount = 0;
        levels->TimeStart = engine::Time::realtimeSinceStartup();
        levels->CleanLevel();
    }
    if (TimeManager* timer = TimeManager::I()) timer->StopTimer();
}

void GameManager::Lose(ELoseReason reason) {
    // Stored before the state changes, so listeners to Lose already read the right reason.
    _loseReason = reason;
    CurGameState.SetValue(EGameState::Lose);
    if (LevelManager* levels = LevelManager::I()) levels->CleanLevel();
    if (TimeManager* timer = TimeManager::I()) timer->StopTimer();
}

void GameManager::OnBoardEnded(EBoardState state) {
    if (state == EBoardState::Lose) {
        // A loss reported by the board takes the default reason, OutOfSpace.
        Lose();
    } else if (state == EBoardState::Win) {
        Win();
    }
}

void GameManager::LogLevelEvent(EGameState state) {
    LevelManager* levels = LevelManager::I();
    const std::string level = std::to_string(levels ? levels->CurrentLevel() : 0);
    switch (state) {
        case EGameState::Playing: {
            Velmora::Libs::EventLevelStart e;
            e.level = level;
            e.current_gold = std::to_string(UserData::I() ? UserData::I()->Coin() : 0);
            LogAnalyticEvent(e);
            break;
        }
        case EGameState::Win: {
            Velmora::Libs::EventLevelComplete e;
            e.level = level;
            const float since = levels ? levels->TimeStart : 0.0f;
            e.time_played = std::to_string(engine::Time::realtimeSinceStartup() - since);
            LogAnalyticEvent(e);
            break;
        }
        case EGameState::Lose: {
            Velmora::Libs::EventLevelFail e;
            e.level = level;
            // Counted before it is sent, so the first loss after a win logs 1. Without a level
            // manager there is no counter and each loss logs 1.
            if (levels) levels->FailedCount += 1;
            e.failcount = std::to_string(levels ? levels->FailedCount : 1);
            LogAnalyticEvent(e);
            break;
        }
        case EGameState::Idle:
            break;
    }
}

void GameManager::OnStateChanged(EGameState state) {
    LogLevelEvent(state);
    UserData* user = UserData::I();
    auto* collection = Port<ICollectionItemSetsManager>();
    auto* race = Port<IDuckRaceEventManager>();
    // Ports and managers may be absent, so each effect is guarded on its own and a missing one
    // does not hold back the others.
    switch (state) {
        case EGameState::Playing:
            if (collection) collection->ResetLevelCollectionProgress();
            break;
        case EGameState::Lose:
            if (BoosterManager* boosters = BoosterManager::I()) {
                boosters->DecreaseLevelBooster();
                // A lost level pays no stars, so its Star Adder is over.
                boosters->SetIsUsingStarAdder(false);
            }
            if (race && race->IsRunningState()) race->ResetScore();
            break;
        case EGameState::Win:
            if (BoosterManager* boosters = BoosterManager::I()) boosters->DecreaseLevelBooster();
            if (user) {
                user->ModifyWinChestProgress(1);
                user->StageUp();
                if (auto* win = WinPopupManager::I()) win->KeepUnclaimedPayout();
            }
            if (collection) collection->UpdateCollectionProgress();
            // The score is read and written back one higher, so this must run once per win;
            // SetValue's silence on an unchanged state ensures that for repeated Win calls.
            if (race && race->IsRunningState()) race->SetCurScore(race->CurScore() + 1);
            break;
        case EGameState::Idle:
            break;
    }
}
