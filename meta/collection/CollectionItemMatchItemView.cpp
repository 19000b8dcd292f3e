/*
 * Shows one collection item as a cell with a hidden or a full picture and a claim button. The
 * Model gathers the sprites, rewards and status from the managers, and the view draws from that
 * snapshot. After a change Refresh reads only the status again and redraws, since the sprites and
 * rewards stay those of the same item.
 */
#include "meta/collection/CollectionItemMatchItemView.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/screens/ScreenSound.h"
#include "meta/collection/CollectionClaims.h"
#include "meta/collection/CollectionLayout.h"

CollectionItemMatchItemView::Model CollectionItemMatchItemView::Model::For(const std::string& itemId) {
    Model model;
    model.itemId = itemId;
    model.Refresh();
    if (const ItemManager* items = ItemManager::I()) {
        model.mainSprite = items->LoadItemSprite(itemId, false);
        model.hiddenSprite = items->LoadItemSprite(itemId, true);
    }
    if (const CollectionItemSetsManager* sets = CollectionItemSetsManager::I())
        model.rewards = sets->CollectionItemMatchReward(itemId);
    return model;
}

// Without a manager the item counts as not reached, so the cell shows the hidden picture and
// offers no claim.
void CollectionItemMatchItemView::Model::Refresh() {
    const CollectionItemSetsManager* sets = CollectionItemSetsManager::I();
    status = sets ? sets->ItemMatchStatus(itemId) : CollectionItemMatchStatus::NotEnough;
}

// Draws the status as the model holds it, without asking the manager again, so the model should be
// fresh when it is handed over.
void CollectionItemMatchItemView::Init(Model model) {
    _model = std::move(model);
    _hasModel = true;
    if (engine::Image* hidden = _hiddenImage.get()) hidden->SetSprite(_model.hiddenSprite);
    if (engine::Image* main = _mainImage.get()) main->SetSprite(_model.mainSprite);
    if (engine::Text* reward = _rewardText.get())
        reward->SetText(_model.rewards.empty() ? std::string()
                                               : std::to_string(_model.rewards.front().amount));
    // With no rewards the amount is cleared, but the icon keeps its earlier picture.
    if (engine::Image* icon = _rewardIcon.get(); icon && !_model.rewards.empty())
        icon->SetSprite(CollectionLayout::RewardIcon(_model.rewards.front()));
    RefreshUI();
}

// NotEnough shows the hidden picture alone, Enough the full picture with the claim button, and any
// other status the full picture alone.
void CollectionItemMatchItemView::RefreshUI() {
    const CollectionItemMatchStatus status = _model.status;
    if (engine::Image* hidden = _hiddenImage.get())
        hidden->gameObject()->SetActive(status == CollectionItemMatchStatus::NotEnough);
    if (engine::Image* main = _mainImage.get())
        main->gameObject()->SetActive(status != CollectionItemMatchStatus::NotEnough);
    if (engine::Button* claim = _claimButton.get())
        claim->gameObject()->SetActive(status == CollectionItemMatchStatus::Enough);
}

void CollectionItemMatchItemView::Refresh() {
    // A view that has not been given a model has no item id to ask about.
    if (!_hasModel) return;
    _model.Refresh();
    RefreshUI();
}

void CollectionItemMatchItemView::TapClaim() {
    ScreenSound::Click();
    CollectionClaims::ClaimItem(_model.itemId);
    // Runs whether or not the claim paid: a refused claim means the cell was out of date, and this
    // corrects it.
    Refresh();
}
