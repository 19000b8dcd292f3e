/*
 * Runs one theme card. Init ties it to a theme and loads its pictures; from then on ThemeManager
 * holds the state, and the card reads it afresh at each redraw. Taps go to the manager, whose
 * events, or the callback given to UnlockTheme, bring the card up to date, so the click handler
 * switches no panel itself.
 */
#include "meta/theme/ThemeJigsawView.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/NoticePopupModel.h"
#include "gameplay/screens/ScreenSound.h"
#include "meta/theme/ThemeManager.h"

void ThemeJigsawView::Init(const std::string& themeId) {
    _id = themeId;
    ThemeManager* themes = ThemeManager::I();
    _data = themes ? themes->Config().GetThemeData(themeId) : nullptr;
    if (themes) {
        const engine::Sprite* full = themes->LoadFullJigsawSprite(themeId);
        for (const engine::Ref<engine::Image>& image : _fullImages)
            if (engine::Image* i = image.get()) i->SetSprite(full);
        const auto pieces = themes->LoadAllJigsawPiecesSprite(themeId);
        for (size_t n = 0; n < _pieceImages.size(); ++n)
            if (engine::Image* i = _pieceImages[n].get()) i->SetSprite(pieces[n]);
    }
    UpdateUI();
    UpdateCurrentSelectedTheme();
}

void ThemeJigsawView::UpdateUI() {
    const ThemeManager* themes = ThemeManager::I();
    if (!themes || _id.empty()) return;
    const std::vector<int32_t> pieces = themes->GetCollectedPieces(_id);
    const bool owned = themes->IsThemeUnlocked(_id);
    // The three conditions exclude one another. An unowned theme with pieces {2} shows the jigsaw
    // panel, one with no pieces shows the lock panel, and ownership overrides both.
    if (engine::GameObject* panel = _lockPanel.get()) panel->SetActive(!owned && pieces.empty());
    if (engine::GameObject* panel = _jigsawPanel.get()) panel->SetActive(!owned && !pieces.empty());
    if (engine::GameObject* panel = _unlockPanel.get()) panel->SetActive(owned);
    // The piece images sit inside the jigsaw panel, now hidden, so their state does not matter.
    if (owned) return;
    for (size_t n = 0; n < _pieceImages.size(); ++n)
        if (engine::Image* image = _pieceImages[n].get())
            image->gameObject()->SetActive(
                std::find(pieces.begin(), pieces.end(), static_cast<int32_t>(n + 1)) != pieces.end());
}

void ThemeJigsawView::UpdateCurrentSelectedTheme() {
    const ThemeManager* themes = ThemeManager::I();
    if (engine::GameObject* mark = _checkmarkObject.get())
        mark->SetActive(themes && themes->CurSelectedTheme() == _id);
}

void ThemeJigsawView::OnButtonClicked() {
    ScreenSound::Click();
    ThemeManager* themes = ThemeManager::I();
    if (!themes || _id.empty()) return;
    // A tap either chooses or unlocks: a theme just unlocked needs another tap to be chosen. The
    // callback is there because a complete theme has no piece left to record, so unlocking it
    // raises no pieces event that would redraw the card.
    if (themes->IsThemeUnlocked(_id))
        themes->SetCurSelectedTheme(_id);
    else if (themes->CanUnlockTheme(_id))
        themes->UnlockTheme(_id, [this] { UpdateUI(); });
}

void ThemeJigsawView::OnClickJigSawStroke() {
    ScreenSound::Click();
    molvane::UIManager* ui = molvane::UIManager::I();
    if (auto* notice = ui ? ui->Open<NoticePopup>(Define::UIName::NOTICE_POPUP) : nullptr)
        notice->Init(NoticePopupModel(
            tessaro::localization::LocalizationManager::Instance()->GetString("STRING_JIGSAW_NOT_OWNED"),
            true, {}));
}

void ThemeJigsawView::OnEnable() {
    // Every enabled card listens, so on a new choice the old card drops its mark and the new one
    // gains it.
    _selectedToken = ThemeManager::OnCurSelectedThemeChanged.Add([this] { UpdateCurrentSelectedTheme(); });
    _piecesToken = ThemeManager::OnThemeCollectedPiecesChanged.Add([this] { UpdateUI(); });
}

void ThemeJigsawView::OnDisable() {
    // The listeners capture this, so they have to be removed before the card goes away.
    ThemeManager::OnCurSelectedThemeChanged.Remove(_selectedToken);
    ThemeManager::OnThemeCollectedPiecesChanged.Remove(_piecesToken);
}
