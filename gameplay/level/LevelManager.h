#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/board/LevelConfigSO.h"
#include "gameplay/board/LevelData.h"
#include "gameplay/level/LevelMatchScorer.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine
class LevelNotice;

// The level runner: the number and the copy of the level being played, the choice of the level data
// (a random level from 100 to 300 once the player is past stage 300), the win and lose tests, the
// retry, and the build and clean-up of the board.
class LevelManager : public molvane::SingletonMono<LevelManager> {
public:
    // Raised by RetryLevel before the level restarts.
    static inline engine::Event<> OnRetry;

    // The lowest and highest level of the pool played past the last authored stage.
    static constexpr int32_t kPoolFirstLevel = 100;
    static constexpr int32_t kPoolLastLevel = 300;

    // The scene objects and the table it works with (set once by the composition).
    void SetGameBoard(engine::Transform* gameBoard);
    engine::Transform* GameBoard() const;
    void SetBackground(engine::SpriteRenderer* background);
    engine::SpriteRenderer* Background() const;
    void SetLevelConfig(const LevelConfigSO* levels) { _levelConfigSO = levels; }
    // Plays this table (kept by the level manager).
    void UseTable(LevelConfigSO table);
    // Reads the shipped table ("Configs/LevelConfig"); false, logged and said on screen when it
    // cannot be read.
    bool LoadLevelTable();
    static constexpr const char* LEVEL_TABLE = "Configs/LevelConfig";

    // A copy of the row of `level` (a random level of the pool past stage 300). Without a playable
    // row of that number the first playable row after it is played (the table's first after its
    // last), and the rows refused on the way are named in the notice at the top of the screen;
    // nothing when no row can be played.
    std::optional<LevelData> GetLevelData(int32_t level);
    // The notice over the board (empty when none shows); it changes at every level start.
    const std::string& NoticeText() const { return _noticeText; }
    bool NoticeShown() const;
    void ShowNotice(const std::string& text);
    // The player's stage is above 300.
    static bool IsMaximumLevelPool();
    void InitData(int32_t level);

    // The win test: no unit holds an item.
    void CheckWin();
    // The lose test: every front layer is full.
    void CheckLose();
    // Replays the current level (a new random row past stage 300).
    void RetryLevel();
    void ToggleBackground();

    // Builds the board of the current level and starts its preparation.
    void PlayLevel();
    void CreateSOInstance() {}
    // Hides one item per 15 slots from level 22 on, each with another hidden-item picture; on level 22
    // itself the middle slot of unit 1's front layer is one of them.
    void SetUpUnknownItems();
    // Creates and registers the shelf views of the current level under `parent`.
    void GenerateLevel(engine::Transform* parent);
    // Destroys every shelf view under the board (at the end of the frame).
    void CleanLevel();

    const LevelData& CurLevelData() const { return _curLevelData; }
    void SetCurLevelData(LevelData level) { _curLevelData = std::move(level); }
    int32_t CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int32_t level) { _currentLevel = level; }
    int32_t RetryLeft() const { return _retryLeft; }
    void SetRetryLeft(int32_t left) { _retryLeft = left; }

    // Failed attempts since the last win; the real time of the last win (0 before the first).
    int32_t FailedCount = 0;
    float TimeStart = 0;

    bool WantsUpdate() const override { return false; }

protected:
    void OnDestroy() override;

private:
    static engine::Routine CRPrepareLevel(LevelManager* self);
    static engine::Routine CRShowTutorial(LevelManager* self);
    static engine::Routine CRShowLevelBooster(LevelManager* self);

    engine::Ref<engine::GameObject> _gameBoard;
    engine::Ref<engine::SpriteRenderer> _background;
    const LevelConfigSO* _levelConfigSO = nullptr;
    std::optional<LevelConfigSO> _ownTable;
    LevelMatchScorer _scorer;
    engine::Ref<LevelNotice> _notice;
    std::string _noticeText;
    bool _unnumberedShown = false;
    LevelData _curLevelData;
    int32_t _retryLeft = 1;
    int32_t _currentLevel = 0;
};
