/*
 * Drives one shelf card from the shelf manager's state. Init binds the card to an id and its table
 * row, then draws it; after that the events subscribed in OnEnable trigger the redraws. Buying
 * goes through a confirmation notice whose callback asks the manager to buy, and using a shelf
 * only sets the manager's selection. Neither click redraws the card directly.
 */
#include "meta/shelf/ShelfCollectionView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/BurstVFX.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/NoticePopupModel.h"
#include "gameplay/screens/ScreenSound.h"
#include "meta/shelf/ShelfManager.h"

using tessaro::localization::LocalizationManager;

namespace {

constexpr engine::Color kAffordable{1, 1, 1, 1};
constexpr engine::Color kTooDear{1, 0, 0, 1};

}  // namespace

// A borrowed pointer into the manager's table; null without a manager, and callers also handle a
// null row.
const ShelfData* ShelfCollectionView::Row() const {
    ShelfManager* shelves = ShelfManager::I();
    return shelves ? shelves->Config().GetShelfData(_id) : nullptr;
}

void ShelfCollectionView::Init(const std::string& id) {
    _id = id;
    // The row is looked up before the name and state are drawn, since both read the cached
    // pointer.
    _data = Row();
    const engine::Sprite* picture = _data ? _data->midSprite : nullptr;
    if (engine::Image* image = _imgShelf.get()) image->SetSprite(picture);
    if (engine::Image* image = _imgNoted.get()) image->SetSprite(picture);
    SetCollectionShelfName();
    UpdateUI();
}

void ShelfCollectionView::SetCollectionShelfName() {
    // OnEnable can run before Init has given the card an id; there is nothing to name yet.
    if (_id.empty()) return;
    LocalizationManager* strings = LocalizationManager::Instance();
    if (engine::Text* text = _txtNoted.get())
        text->SetText(_data && !_data->note.empty() ? strings->GetString(_data->note) : "");
    // The key is built from the id, so an id of 3 looks up STRING_SHELF_SKIN_3. A new shelf needs
    // a matching string.
    if (engine::Text* text = _txtShelfName.get())
        text->SetText(strings->GetString("STRING_SHELF_SKIN_" + _id));
}

void ShelfCollectionView::UpdateUI() {
    const ShelfManager* shelves = ShelfManager::I();
    if (!shelves || _id.empty()) return;
    const bool owned = shelves->IsShelfUnlocked(_id);
    const bool chosen = shelves->CurSelectedShelf() == _id;
    // The note disappears once the skin is owned.
    if (engine::GameObject* group = _notedGroup.get())
        group->SetActive(!owned && _data && !_data->note.empty());
    if (engine::GameObject* mark = _goCheckmark.get()) mark->SetActive(chosen);
    UpdateButtonGroup();
}

void ShelfCollectionView::UpdateButtonGroup() {
    const ShelfManager* shelves = ShelfManager::I();
    if (!shelves || _id.empty()) return;
    const bool owned = shelves->IsShelfUnlocked(_id);
    const bool chosen = shelves->CurSelectedShelf() == _id;
    if (engine::Button* buy = _btnBuy.get()) buy->gameObject()->SetActive(!owned);
    if (engine::Text* price = _txtPrice.get()) {
        price->SetText(std::to_string(_data ? _data->unlockPrice : 0));
        price->SetColor(shelves->CanUnlockShelf(_id) ? kAffordable : kTooDear);
    }
    // Together with the line for the buy button this gives three states: not owned shows buy,
    // owned but not chosen shows use, and owned and chosen shows neither.
    if (engine::Button* use = _btnUse.get()) use->gameObject()->SetActive(owned && !chosen);
}

// A skin that is owned, carries a note or costs more than the player's coins cannot be bought; the
// purchase itself checks the coins again.
void ShelfCollectionView::OnBuyButtonClicked() {
    ShelfManager* shelves = ShelfManager::I();
    if (!shelves || !_data || !_data->note.empty() || shelves->IsShelfUnlocked(_id) ||
        !shelves->CanUnlockShelf(_id))
        return;
    ScreenSound::Click();
    molvane::UIManager* ui = molvane::UIManager::I();
    auto* notice = ui ? ui->Open<NoticePopup>(Define::UIName::NOTICE_POPUP) : nullptr;
    if (!notice) return;
    const std::string text = LocalizationManager::Instance()->GetString(
        "STRING_USE_COIN_UNLOCK_SHELF_NOTICE", {"<sprite index=0>", _data->unlockPrice});
    engine::Ref<ShelfCollectionView> self(this);
    // The id is copied so that a confirmed purchase still goes through when the card is gone by
    // then; the card itself is needed just for the burst effect.
    const std::string id = _id;
    notice->Init(NoticePopupModel(text, true, [self, id] {
        ShelfManager* manager = ShelfManager::I();
        // Ownership may have changed while the notice was open, so it is tested again, and the
        // burst plays only if the manager reports a successful purchase.
        if (!manager || manager->IsShelfUnlocked(id) || !manager->BuyShelf(id)) return;
        if (self)
            if (BurstVFX* burst = self->_particleUnlockSkin.get()) burst->Play();
    }));
}

void ShelfCollectionView::OnUseButtonClicked() {
    ShelfManager* shelves = ShelfManager::I();
    // Choosing the current shelf again is ignored, as is a shelf that is not owned.
    if (!shelves || _id.empty() || shelves->CurSelectedShelf() == _id || !shelves->IsShelfUnlocked(_id))
        return;
    ScreenSound::Click();
    shelves->SetCurSelectedShelf(_id);
}

void ShelfCollectionView::OnEnable() {
    // The language may have changed while the card was disabled and not listening.
    SetCollectionShelfName();
    // The selection event carries no id, so every enabled card redraws; the old card must lose its
    // mark as the new one gains it.
    _selectedToken = ShelfManager::OnCurSelectedShelfChanged.Add([this] { UpdateUI(); });
    _unlockedToken = ShelfManager::OnUnlockedShelvesChanged.Add([this](const std::string& id) {
        if (id == _id) UpdateUI();
    });
    _languageToken = LocalizationManager::Instance()->OnLanguageChanged.Add(
        [this](engine::SystemLanguage) { SetCollectionShelfName(); });
}

// The listeners capture this card's bare pointer, so they must be removed before it can go away.
void ShelfCollectionView::OnDisable() {
    ShelfManager::OnCurSelectedShelfChanged.Remove(_selectedToken);
    ShelfManager::OnUnlockedShelvesChanged.Remove(_unlockedToken);
    LocalizationManager::Instance()->OnLanguageChanged.Remove(_languageToken);
}
