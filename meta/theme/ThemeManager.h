#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/molvane/save/EnumKeyedMap.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PortSingleton.h"

// The jigsaw pieces collected for one theme.
struct CollectedPiecesData {
    std::vector<int32_t> pieces;
};
MOLVANE_SAVE_RECORD(CollectedPiecesData, pieces)

struct ThemeSaveData {
    std::string selectedTheme = Define::DEFAULT_SELECTED_THEME_ID;
    std::vector<std::string> unlockedThemes = Define::DEFAULT_UNLOCKED_THEMES;
    molvane::TextKeyedMap<CollectedPiecesData> collectedPieces = DefaultPieces();
    bool isHaveNewTheme = false;

    static molvane::TextKeyedMap<CollectedPiecesData> DefaultPieces();
};
MOLVANE_SAVE_RECORD(ThemeSaveData, selectedTheme, unlockedThemes, collectedPieces, isHaveNewTheme)

// The themes (backgrounds): the selected one, the unlocked ones and their collected jigsaw pieces.
class ThemeManager : public PortSingleton<ThemeManager, IThemeManager>,
                     public molvane::SaveableRecord<ThemeSaveData> {
public:
    static inline engine::Event<> OnThemeCollectedPiecesChanged;
    static inline engine::Event<const std::string&> OnNewThemeUnlocked;

    ThemeManager() : SaveableRecord("ThemeManager") {}

    void Init() override {}
    std::string CurSelectedTheme() const override { return _saveData.selectedTheme; }
    // The in-level picture of the theme ("Backgrounds/theme_<id>" until the theme table ships).
    const engine::Sprite* GetThemeGameSprite(const std::string& themeId) const override;
    // Without the theme table, no piece is missing anywhere.
    std::pair<std::string, int32_t> UnlockRandomThemePiece() override { return {std::string(), 0}; }
    void SaveJigsawPiece(const std::string& themeId, int32_t pieceNumber) override;
    void UnlockTheme(const std::string& themeId, std::function<void()> callback) override;
    const ThemeSaveData& Data() const { return _saveData; }

    bool WantsUpdate() const override { return false; }
};
