/*
 * Fills and runs the detail popup of one collection item. Init copies the item's data, takes its
 * progress and sets the pictures, numbers and button groups at once; the localized texts follow a
 * frame later through ShowInfo, which works from those stored copies. Each button closes the popup
 * first and then does its own work, and OnClose finally runs the callback given to Init.
 */
#include "meta/collection/CollectionDetailPopup.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/ports/HomePorts.h"
#include "gameplay/screens/ScreenSound.h"
#include "meta/collection/CollectionClaims.h"
#include "meta/collection/CollectionLayout.h"

using tessaro::localization::LocalizationManager;

void CollectionDetailPopup::Init(const ItemMatchData& data, std::function<void()> onClose) {
    _data = data;
    _onClose = std::move(onClose);
    const CollectionItemSetsManager* sets = CollectionItemSetsManager::I();
    _progress = sets ? sets->GetItemMatchProgressData(data.id) : ItemMatchProgress{};
    const ItemManager* items = ItemManager::I();
    _itemSprite = items ? items->LoadItemSprite(data.id, false) : nullptr;
    const bool claimed = sets && sets->IsCollectionItemClaimed(data);
    // Without a manager the item counts as locked, so only the find group is shown.
    const bool locked = !sets || sets->IsCollectionItemLocked(data);
    const bool ready = sets && sets->IsCollectionItemReady(data);

    const int32_t required = data.matchTime;
    // The text is capped at the goal: 12 finds of 10 read "10/10".
    const int32_t shown = _progress.matchTime > required ? required : _progress.matchTime;
    if (engine::Text* text = progressText.get())
        text->SetText(std::to_string(shown) + "/" + std::to_string(required));
    // A goal of zero gives an empty bar instead of a division by zero; 3 of 12 gives 0.25.
    if (engine::Image* bar = fillBarImage.get())
        bar->SetFillAmount(
            required > 0 ? static_cast<float>(_progress.matchTime) / static_cast<float>(required) : 0);
    if (engine::Image* image = itemImage.get()) {
        image->SetSprite(_itemSprite);
        image->SetColor(locked ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1});
    }
    if (engine::GameObject* group = findGroup.get()) group->SetActive(locked);
    if (engine::GameObject* group = readyGroup.get()) group->SetActive(ready);
    if (engine::GameObject* group = foundGroup.get()) group->SetActive(claimed);
    // Only the first reward is shown, as "x5" for an amount of 5. With no rewards the text is "x0"
    // and the icons keep their picture.
    const std::string reward =
        "x" + (data.rewards.empty() ? std::string("0") : std::to_string(data.rewards.front().amount));
    for (engine::Text* text : {readyRewardText.get(), findRewardText.get(), foundRewardText.get()})
        if (text) text->SetText(reward);
    for (const engine::Ref<engine::Image>& icon : rewardIcons)
        if (engine::Image* image = icon.get(); image && !data.rewards.empty())
            image->SetSprite(CollectionLayout::RewardIcon(data.rewards.front()));
    StartCoroutine(DelayShowInfo(engine::Ref<CollectionDetailPopup>(this)));
}

engine::Routine CollectionDetailPopup::DelayShowInfo(engine::Ref<CollectionDetailPopup> self) {
    co_await engine::NextFrame();
    // The popup may be gone by the next frame, so the reference is tested before use.
    if (self) self->ShowInfo();
}

void CollectionDetailPopup::ShowInfo() {
    LocalizationManager* strings = LocalizationManager::Instance();
    const std::string name = strings->GetString("STRING_NAME_ITEM_" + _data.id);
    if (engine::Text* text = itemNameText.get()) text->SetText(name);
    if (engine::Text* text = itemDescriptionText.get())
        text->SetText(strings->GetString("STRING_DES_ITEM_" + _data.id));
    // With 7 of 10 found the remainder is 3 and the text asks for 3 more. Finds beyond the goal
    // make it negative, which counts as done.
    const int32_t remainder = _data.matchTime - _progress.matchTime;
    if (engine::Text* text = locationText.get())
        text->SetText(remainder <= 0 ? strings->GetString("STRING_COLLECT_DONE")
                                     : strings->GetString("STRING_COLLECT_REQUIRE", {remainder, name}));
}

void CollectionDetailPopup::OnClickCloseButton() {
    ScreenSound::Click();
    CloseSelf(false);
}

void CollectionDetailPopup::OnClickOkButton() {
    OnClickCloseButton();
}

void CollectionDetailPopup::OnClickFindButton() {
    ScreenSound::Click();
    CloseSelf(false);
    // Raises the same event as a tap in the bottom bar, so the Home tab shows itself and
    // refreshes.
    HomeMenuEvents::OnTabTypeChanged.Invoke(HomeTabType::Home);
}

void CollectionDetailPopup::OnClickClaimButton() {
    // A second tap while the popup is closing is dropped here, before the sound and the claim.
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf(false);
    // Comes after CloseSelf, so the reward popup opens when this one is already on its way out.
    // _data is still read here, so the popup must outlive the CloseSelf call.
    CollectionClaims::ClaimItem(_data.id);
}

void CollectionDetailPopup::OnClose() {
    BasePopup::OnClose();
    // The callback is moved into a local first, so it stays alive while it runs even if it
    // replaces _onClose or destroys the popup.
    if (std::function<void()> onClose = std::move(_onClose)) onClose();
}
