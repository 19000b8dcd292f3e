#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/molvane/save/EnumKeyedMap.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PlayfabRecord.h"
#include "gameplay/ports/PortSingleton.h"
#include "meta/theme/ThemeConfigSO.h"

namespace engine {
class SystemRandom;
}

// The jigsaw pieces collected for one theme, in the order collected, each once.
struct CollectedPiecesData {
    std::vector<int32_t> pieces;

    CollectedPiecesData() = default;
    explicit CollectedPiecesData(std::vector<int32_t> collected) : pieces(std::move(collected)) {}
};
MOLVANE_SAVE_RECORD(CollectedPiecesData, pieces)

struct ThemeSaveData {
    std::string curSelectedTheme = Define::DEFAULT_SELECTED_THEME_ID;
    std::vector<std::string> unlockedThemes = Define::DEFAULT_UNLOCKED_THEMES;
    molvane::TextKeyedMap<CollectedPiecesData> themeCollectedPieces = DefaultPieces();

    static molvane::TextKeyedMap<CollectedPiecesData> DefaultPieces();
};
MOLVANE_SAVE_RECORD(ThemeSaveData, curSelectedTheme, unlockedThemes, themeCollectedPieces)

// The themes: the one chosen (the level background), the owned ones, and the jigsaw pieces
// collected towards the locked ones; it draws the win chest's next missing piece.
class ThemeManager : public PortSingleton<ThemeManager, IThemeManager>, public PlayfabRecord<ThemeSaveData> {
public:
    using SaveData = ThemeSaveData;
    static constexpr int32_t MAX_PIECE_NUMBER = 4;

    static inline engine::Event<> OnThemeCollectedPiecesChanged;
    static inline engine::Event<> OnCurSelectedThemeChanged;
    static inline engine::Event<> OnNewThemeUnlocked;

    ThemeManager() : PlayfabRecord("ThemeManager") {}

    // Reads the table when it holds no rows yet and builds its lookup; a chosen theme that the table
    // lacks falls back to the default, which is stored.
    void Init() override;

    std::string CurSelectedTheme() const override { return _saveData.curSelectedTheme; }
    // Stores a different theme and raises the change; the chosen one changes nothing.
    void SetCurSelectedTheme(const std::string& themeId);
    // The theme's level background; the default theme's for an id without a row.
    const engine::Sprite* GetThemeGameSprite(const std::string& themeId) const override;
    const engine::Sprite* GetThemeHomeSprite(const std::string& themeId) const;

    const std::vector<std::string>& GetUserUnlockedThemes() const { return _saveData.unlockedThemes; }
    bool IsThemeUnlocked(const std::string& themeId) const;
    bool IsThemeIsJigSaw(const std::string& themeId) const;
    bool IsPieceUnlocked(const std::string& themeId, int32_t piece) const;
    bool IsAllPiecesCollected(const std::string& themeId) const;
    bool CanUnlockTheme(const std::string& themeId) const;
    // The theme's pieces (empty for a theme with none); the record is left as it is.
    std::vector<int32_t> GetCollectedPieces(const std::string& themeId) const;
    // Records the piece (1 to 4) when new; a piece outside 1 to 4 is refused with a log line.
    void SaveJigsawPiece(const std::string& themeId, int32_t pieceNumber) override;
    void UnlockTheme(const std::string& themeId, std::function<void()> callback) override;
    // The rows, in table order, of jigsaw themes not owned.
    std::vector<const ThemeData*> GetLockedThemes() const;
    // A missing piece of a locked jigsaw theme that is not coming soon (every such theme equally
    // likely, then each of its missing pieces), or ("", 0); records nothing. The first form draws
    // with a fresh generator.
    std::pair<std::string, int32_t> UnlockRandomThemePiece() override;
    std::pair<std::string, int32_t> UnlockRandomThemePiece(engine::SystemRandom& random) const;
    // A theme was unlocked since the theme tab was shown, or some theme can be unlocked.
    bool IsHaveReddot() const;

    const engine::Sprite* LoadJigsawPieceSprite(const std::string& themeId, int32_t piece) const;
    std::array<const engine::Sprite*, 4> LoadAllJigsawPiecesSprite(const std::string& themeId) const;
    const engine::Sprite* LoadFullJigsawSprite(const std::string& themeId) const;

    // A theme was unlocked since the theme tab was last shown (not saved).
    bool IsHaveNewTheme = false;

    ThemeConfigSO& Config() { return _config; }
    const SaveData& Data() const { return _saveData; }

    void SetData(const std::string& data) override;
    void ImportData(const std::string& data) override;

    bool WantsUpdate() const override { return false; }

protected:
    void Start() override;

private:
    // Drops saved pieces outside 1 to 4 and repeated ones; true when any was dropped.
    bool DropBadPieces();

    ThemeConfigSO _config;
};
