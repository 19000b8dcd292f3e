/*
 * Keeps the player's themes in a saved record and answers questions by joining that record with
 * the theme table. Loaded pieces are cleaned on the way in and SaveJigsawPiece admits only new,
 * valid ones, so a theme's piece count can stand for completeness. The setters change the record
 * first, then raise their event, then mark the data changed. UnlockRandomThemePiece only picks a
 * piece; SaveJigsawPiece stores it.
 */
#include "meta/theme/ThemeManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/ports/PlayfabDataRegistry.h"
#include "gameplay/ports/Port.h"

namespace {

constexpr const char* kJigsawFolder = "Image/JigsawPieces/";

bool ValidPiece(int32_t piece) {
    return piece >= 1 && piece <= ThemeManager::MAX_PIECE_NUMBER;
}

}  // namespace

molvane::TextKeyedMap<CollectedPiecesData> ThemeSaveData::DefaultPieces() {
    molvane::TextKeyedMap<CollectedPiecesData> pieces;
    for (const auto& [theme, numbers] : Define::DEFAULT_THEMES_COLLECTED_PIECES)
        pieces.Set(theme, CollectedPiecesData(numbers));
    return pieces;
}

void ThemeManager::Start() {
    PlayfabDataRegistry::Register(this);
}

void ThemeManager::SetData(const std::string& data) {
    PlayfabRecord::SetData(data);
    // Empty data marks the record changed without a look at the pieces; otherwise only a dropped
    // piece does, so that the cleaned list replaces the saved one.
    if (data.empty() || DropBadPieces()) MarkDataChanged();
}

void ThemeManager::ImportData(const std::string& data) {
    PlayfabRecord::ImportData(data);
    // Cleans as SetData does, but does not mark the record changed here.
    DropBadPieces();
}

// Rebuilds each theme's list, keeping the first copy of a piece and the order collected: {2, 5, 2,
// 3} becomes {2, 3} and the result is true. A repeated or invalid entry would otherwise mislead
// IsAllPiecesCollected, which only counts. A theme that loses all its pieces stays, with an empty
// list.
bool ThemeManager::DropBadPieces() {
    bool dropped = false;
    molvane::TextKeyedMap<CollectedPiecesData> kept;
    for (const auto& [theme, data] : _saveData.themeCollectedPieces.Entries()) {
        CollectedPiecesData clean;
        for (int32_t piece : data.pieces) {
            const bool repeated =
                std::find(clean.pieces.begin(), clean.pieces.end(), piece) != clean.pieces.end();
            if (ValidPiece(piece) && !repeated) {
                clean.pieces.push_back(piece);
                continue;
            }
            engine::Log::Warning("[ThemeManager] Theme " + theme + ": saved piece " + std::to_string(piece) +
                                 (repeated ? " is repeated" : " is outside 1 to 4") + "; it is dropped");
            dropped = true;
        }
        kept.Set(theme, std::move(clean));
    }
    _saveData.themeCollectedPieces = std::move(kept);
    return dropped;
}

void ThemeManager::Init() {
    if (_config.Datas().empty() && !_config.Load(ThemeConfigSO::PATH))
        engine::Log::Error(std::string("[ThemeManager] ") + ThemeConfigSO::PATH + " could not be read");
    // With a refused table the chosen theme is left alone, since an empty lookup says nothing
    // about it. Data set after Init does not pass this check; GetThemeGameSprite has its own
    // fallback.
    if (!_config.Init() || _config.GetThemeData(CurSelectedTheme())) return;
    engine::Log::Warning("[ThemeManager] The chosen theme " + CurSelectedTheme() + " is not in " +
                         ThemeConfigSO::PATH + "; back to " + Define::DEFAULT_SELECTED_THEME_ID);
    SetCurSelectedTheme(Define::DEFAULT_SELECTED_THEME_ID);
}

// Ownership is not checked here; ThemeJigsawView asks IsThemeUnlocked before it calls.
void ThemeManager::SetCurSelectedTheme(const std::string& themeId) {
    if (themeId == _saveData.curSelectedTheme) return;
    _saveData.curSelectedTheme = themeId;
    OnCurSelectedThemeChanged.Invoke();
    MarkDataChanged();
}

const engine::Sprite* ThemeManager::GetThemeGameSprite(const std::string& themeId) const {
    const ThemeData* row = _config.GetThemeData(themeId);
    if (!row) row = _config.GetThemeData(Define::DEFAULT_SELECTED_THEME_ID);
    return row ? row->gameSprite : nullptr;
}

// Has no fallback to the default theme: null for an unknown id and for a row without a home
// picture.
const engine::Sprite* ThemeManager::GetThemeHomeSprite(const std::string& themeId) const {
    const ThemeData* row = _config.GetThemeData(themeId);
    return row ? row->homeSprite : nullptr;
}

bool ThemeManager::IsThemeUnlocked(const std::string& themeId) const {
    const auto& owned = _saveData.unlockedThemes;
    return std::find(owned.begin(), owned.end(), themeId) != owned.end();
}

bool ThemeManager::IsThemeIsJigSaw(const std::string& themeId) const {
    const ThemeData* row = _config.GetThemeData(themeId);
    return row && row->isJigSaw;
}

bool ThemeManager::IsPieceUnlocked(const std::string& themeId, int32_t piece) const {
    const CollectedPiecesData* entry = _saveData.themeCollectedPieces.Find(themeId);
    return entry && std::find(entry->pieces.begin(), entry->pieces.end(), piece) != entry->pieces.end();
}

bool ThemeManager::IsAllPiecesCollected(const std::string& themeId) const {
    const CollectedPiecesData* entry = _saveData.themeCollectedPieces.Find(themeId);
    return entry && entry->pieces.size() == static_cast<size_t>(MAX_PIECE_NUMBER);
}

bool ThemeManager::CanUnlockTheme(const std::string& themeId) const {
    return !IsThemeUnlocked(themeId) && IsAllPiecesCollected(themeId);
}

std::vector<int32_t> ThemeManager::GetCollectedPieces(const std::string& themeId) const {
    const CollectedPiecesData* entry = _saveData.themeCollectedPieces.Find(themeId);
    return entry ? entry->pieces : std::vector<int32_t>{};
}

void ThemeManager::SaveJigsawPiece(const std::string& themeId, int32_t pieceNumber) {
    if (!ValidPiece(pieceNumber)) {
        engine::Log::Warning("[ThemeManager] Theme " + themeId + ": piece " + std::to_string(pieceNumber) +
                             " is outside 1 to 4; nothing is recorded");
        return;
    }
    // Keeps a piece from being listed twice and from raising the event again.
    if (IsPieceUnlocked(themeId, pieceNumber)) return;
    CollectedPiecesData pieces(GetCollectedPieces(themeId));
    pieces.pieces.push_back(pieceNumber);
    _saveData.themeCollectedPieces.Set(themeId, std::move(pieces));
    OnThemeCollectedPiecesChanged.Invoke();
    MarkDataChanged();
}

// Grants the theme whether or not its pieces are complete. The callback may be empty; it runs
// before this returns, and not at all for a theme already owned.
void ThemeManager::UnlockTheme(const std::string& themeId, std::function<void()> callback) {
    if (IsThemeUnlocked(themeId)) return;
    _saveData.unlockedThemes.push_back(themeId);
    // Fills in what is missing: {1, 3} becomes {1, 3, 2, 4}, with one pieces event for each added.
    // Ownership is recorded first, so listeners to those events already see the theme as owned.
    for (int32_t piece = 1; piece <= MAX_PIECE_NUMBER; ++piece) SaveJigsawPiece(themeId, piece);
    // Set before the event so that a listener asking IsHaveReddot gets true.
    IsHaveNewTheme = true;
    OnNewThemeUnlocked.Invoke();
    if (callback) callback();
    MarkDataChanged();
}

std::vector<const ThemeData*> ThemeManager::GetLockedThemes() const {
    std::vector<const ThemeData*> locked;
    // The pointers lead into the config's lookup and do not survive a rebuild by
    // ThemeConfigSO::Init.
    for (const auto& [id, row] : _config.ThemeConfigDic().Entries())
        if (!IsThemeUnlocked(id) && row.isJigSaw) locked.push_back(&row);
    return locked;
}

std::pair<std::string, int32_t> ThemeManager::UnlockRandomThemePiece() {
    engine::SystemRandom random;
    return UnlockRandomThemePiece(random);
}

// Draws a theme first and then a piece. If A lacks {2} and B lacks {1, 3, 4}, each theme has a
// chance of 1/2, so A's piece has 1/2 and each of B's has 1/6.
std::pair<std::string, int32_t> ThemeManager::UnlockRandomThemePiece(engine::SystemRandom& random) const {
    std::vector<std::pair<std::string, std::vector<int32_t>>> candidates;
    for (const ThemeData* theme : GetLockedThemes()) {
        if (theme->isComingSoon || IsAllPiecesCollected(theme->id)) continue;
        std::vector<int32_t> missing;
        for (int32_t piece = 1; piece <= MAX_PIECE_NUMBER; ++piece)
            if (!IsPieceUnlocked(theme->id, piece)) missing.push_back(piece);
        if (!missing.empty()) candidates.emplace_back(theme->id, std::move(missing));
    }
    // Has to come before the draw, which would otherwise index an empty list.
    if (candidates.empty()) return {std::string(), 0};
    const auto& [themeId, missing] = candidates[random.Next(static_cast<int>(candidates.size()))];
    return {themeId, missing[random.Next(static_cast<int>(missing.size()))]};
}

// The first cause ends when the theme tab is shown; the second lasts until no complete theme is
// left to unlock.
bool ThemeManager::IsHaveReddot() const {
    if (IsHaveNewTheme) return true;
    for (const auto& [id, row] : _config.ThemeConfigDic().Entries())
        if (CanUnlockTheme(id)) return true;
    return false;
}

// Piece 2 of a theme "x" is read from Image/JigsawPieces/jigsaw_piece_x_2.
const engine::Sprite* ThemeManager::LoadJigsawPieceSprite(const std::string& themeId, int32_t piece) const {
    return Utilities::LoadSprite(std::string(kJigsawFolder) + "jigsaw_piece_" + themeId + "_" +
                                 std::to_string(piece));
}

std::array<const engine::Sprite*, 4> ThemeManager::LoadAllJigsawPiecesSprite(
    const std::string& themeId) const {
    std::array<const engine::Sprite*, 4> sprites{};
    // Piece 1 lands at index 0; the array's size has to follow MAX_PIECE_NUMBER.
    for (int32_t piece = 1; piece <= MAX_PIECE_NUMBER; ++piece)
        sprites[static_cast<size_t>(piece - 1)] = LoadJigsawPieceSprite(themeId, piece);
    return sprites;
}

const engine::Sprite* ThemeManager::LoadFullJigsawSprite(const std::string& themeId) const {
    return Utilities::LoadSprite(std::string(kJigsawFolder) + "jigsaw_puzzle_" + themeId);
}
