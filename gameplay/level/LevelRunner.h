#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "gameplay/board/LevelConfigSO.h"
#include "gameplay/level/EGameState.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Plays the levels of the level table one after another on the board: a level is laid out, and the
// next one a moment after a win; after the last level it starts again from the first.
//
// A row of the table that was refused when the table loaded is skipped, and the screen says so in a
// notice at its top ("Skipped level 2 (row 2): ..."), which stays until the next level starts. When
// no row can be played the notice says that instead, so the screen is never left blank. The level
// flow of the game states will take its place.
class LevelRunner : public engine::Component {
public:
    static constexpr float kNextLevelDelay = 1.0f;
    static constexpr const char* LEVEL_TABLE = "Configs/LevelConfig";

    // The level to begin with (1 unless set before the first frame).
    void SetFirstLevel(int level) { firstLevel_ = level; }
    // Plays this table instead of the one in the game's data (set before the first frame).
    void UseTable(LevelConfigSO table) { given_ = std::move(table); }

    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    // The level on the board; 0 when none could be played.
    int CurrentLevel() const { return level_; }
    // The notice shown over the board; empty when none shows.
    const std::string& NoticeText() const { return noticeText_; }
    bool NoticeShown() const;

private:
    static engine::Routine NextLevel(LevelRunner* self);
    // Plays the first playable level from `number` on (wrapping round to the first level), and
    // says on screen which refused rows were passed over.
    void PlayFrom(int number);
    void ShowNotice(const std::string& text);
    void BuildNotice();

    std::optional<LevelConfigSO> given_;
    LevelConfigSO levels_;
    engine::Ref<engine::GameObject> board_;
    engine::Ref<engine::GameObject> notice_;
    engine::Text* noticeLabel_ = nullptr;
    std::string noticeText_;
    engine::Event<const EGameState&>::Token token_ = 0;
    int firstLevel_ = 1;
    int level_ = 0;
    bool unnumberedShown_ = false;
};
