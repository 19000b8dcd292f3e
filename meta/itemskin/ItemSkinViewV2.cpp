/*
 * Draws one skin card and runs its two actions, buying the skin and opening the chooser. Init
 * stores the id and the table row, and RefreshUI reads the current state from ItemManager, caches
 * the unlocked flag and then calls UpdateButtonGroup, which relies on that flag. Buying goes
 * through a confirming notice, so the purchase happens later, in the notice's callback.
 */
#include "meta/itemskin/ItemSkinViewV2.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "foundation/tessaro/localization/TextFormat.h"
#include "gameplay/core/Define.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/screens/BurstVFX.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/NoticePopupModel.h"
#include "gameplay/screens/ScreenSound.h"
#include "meta/itemskin/ChooseItemSkinPopup.h"

void ItemSkinViewV2::Init(const std::string& skinId) {
    _skinId = skinId;
    ItemManager* items = ItemManager::I();
    _skinData = items ? items->SkinConfig().GetItemSkinData(skinId) : nullptr;
    RefreshUI();
}

void ItemSkinViewV2::RefreshUI() {
    const ItemManager* items = ItemManager::I();
    if (!items || _skinId.empty()) return;
    if (engine::Image* image = _imgSkin.get()) image->SetSprite(items->LoadItemSkinSprite(_skinId, false));
    _isUnlocked = items->IsSkinUnlocked(_skinId);
    // An empty id means that no item wears the skin; the picture and its backdrop are then both
    // hidden.
    const std::string wearer = items->GetSkinCurUsingItem(_skinId);
    if (engine::Image* image = _imgCurUsingItem.get()) {
        image->gameObject()->SetActive(!wearer.empty());
        if (!wearer.empty()) image->SetSprite(items->LoadItemSprite(wearer, false));
    }
    if (engine::GameObject* backdrop = _goUsedBg.get()) backdrop->SetActive(!wearer.empty());
    UpdateButtonGroup();
}

void ItemSkinViewV2::UpdateButtonGroup() {
    const ItemManager* items = ItemManager::I();
    if (!items) return;
    if (engine::Button* buy = _btnBuy.get()) buy->gameObject()->SetActive(!_isUnlocked);
    if (engine::Text* price = _txtPrice.get()) {
        // A skin without a table row shows a price of 0, and a failed format leaves the text
        // empty.
        price->SetText(
            tessaro::localization::TextFormat::Format("{0}", {_skinData ? _skinData->buyPrice : 0.0f})
                .value_or(""));
        // White while the skin can be unlocked, red otherwise.
        price->SetColor(items->CanUnlockSkin(_skinId) ? engine::Color{1, 1, 1, 1}
                                                      : engine::Color{1, 0, 0, 1});
    }
    if (engine::Button* use = _btnUse.get()) use->gameObject()->SetActive(_isUnlocked);
}

void ItemSkinViewV2::OnBuyButtonClicked() {
    ItemManager* items = ItemManager::I();
    // The button stays tappable while the price is red, so the tap itself checks again. _skinData
    // must also be set, as the notice text reads the price from it.
    if (!items || !_skinData || items->IsSkinUnlocked(_skinId) || !items->CanUnlockSkin(_skinId)) return;
    ScreenSound::Click();
    molvane::UIManager* ui = molvane::UIManager::I();
    auto* notice = ui ? ui->Open<NoticePopup>(Define::UIName::NOTICE_POPUP) : nullptr;
    if (!notice) return;
    const std::string text = tessaro::localization::LocalizationManager::Instance()->GetString(
        "STRING_USE_COIN_UNLOCK_ITEM_NOTICE", {"<sprite index=0>", _skinData->buyPrice});
    // The card may be gone by the time the notice is answered. The callback therefore tests this
    // reference before playing the burst, and uses its own copy of the id so that the purchase
    // does not depend on the card.
    engine::Ref<ItemSkinViewV2> self(this);
    const std::string id = _skinId;
    notice->Init(NoticePopupModel(text, true, [self, id] {
        ItemManager* manager = ItemManager::I();
        // Without a successful purchase there is no burst.
        if (!manager || !manager->BuySkin(id)) return;
        if (self)
            if (BurstVFX* burst = self->_particleBuySkin.get()) burst->Play();
    }));
}

void ItemSkinViewV2::OnUseButtonClicked() {
    ScreenSound::Click();
    molvane::UIManager* ui = molvane::UIManager::I();
    // The popup is opened first and told its skin afterwards, so it is briefly enabled without an
    // id.
    if (auto* popup = ui ? ui->Open<ChooseItemSkinPopup>(Define::UIName::CHOOSE_ITEM_SKIN_POPUP) : nullptr)
        popup->Init(_skinId);
}
