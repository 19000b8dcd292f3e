#include "meta/theme/ThemeManager.h"

#include <algorithm>

#include "engine/render/SpriteLoader.h"
#include "gameplay/ports/Port.h"

molvane::TextKeyedMap<CollectedPiecesData> ThemeSaveData::DefaultPieces() {
    molvane::TextKeyedMap<CollectedPiecesData> pieces;
    for (const auto& [theme, numbers] : Define::DEFAULT_THEMES_COLLECTED_PIECES) pieces.Set(theme, {numbers});
    return pieces;
}

const engine::Sprite* ThemeManager::GetThemeGameSprite(const std::string& themeId) const {
    return engine::SpriteLoader::Load("Backgrounds/theme_" + themeId);
}

void ThemeManager::SaveJigsawPiece(const std::string& themeId, int32_t pieceNumber) {
    const CollectedPiecesData* found = _saveData.collectedPieces.Find(themeId);
    CollectedPiecesData pieces = found ? *found : CollectedPiecesData{};
    if (std::find(pieces.pieces.begin(), pieces.pieces.end(), pieceNumber) == pieces.pieces.end()) {
        pieces.pieces.push_back(pieceNumber);
        _saveData.collectedPieces.Set(themeId, pieces);
    }
    OnThemeCollectedPiecesChanged.Invoke();
    MarkDataChanged();
}

void ThemeManager::UnlockTheme(const std::string& themeId, std::function<void()> callback) {
    auto& unlocked = _saveData.unlockedThemes;
    if (std::find(unlocked.begin(), unlocked.end(), themeId) != unlocked.end()) return;
    unlocked.push_back(themeId);
    for (int32_t piece = 1; piece <= 4; ++piece) SaveJigsawPiece(themeId, piece);
    _saveData.isHaveNewTheme = true;
    OnNewThemeUnlocked.Invoke(themeId);
    if (callback) callback();
    MarkDataChanged();
}
