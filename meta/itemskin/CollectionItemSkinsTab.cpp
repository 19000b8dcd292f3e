/*
 * Fills the tab with one card per distinct skin id and redraws the cards when skins change. Init
 * runs its body once, making each card through the factory and keeping it in _itemSkinViews;
 * RefreshAll walks that list. OnEnable and OnDisable pair the two event subscriptions through
 * their tokens.
 */
#include "meta/itemskin/CollectionItemSkinsTab.h"

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "gameplay/items/ItemManager.h"
#include "meta/itemskin/ItemSkinViewV2.h"

void CollectionItemSkinsTab::Init() {
    if (_isInit) return;
    _isInit = true;
    ItemManager* items = ItemManager::I();
    engine::Transform* parent = _parent.get();
    if (!items || !parent || !_pfItemSkinView) return;
    std::set<std::string> made;
    for (const ItemSkinData& row : items->SkinConfig().Datas()) {
        if (!made.insert(row.id).second) continue;  // a repeated id is one skin
        engine::GameObject* object = _pfItemSkinView(parent);
        auto* view = object ? object->GetComponent<ItemSkinViewV2>() : nullptr;
        if (!view) continue;
        view->Init(row.id);
        _itemSkinViews.emplace_back(view);
    }
}

void CollectionItemSkinsTab::RefreshAll() {
    for (const engine::Ref<ItemSkinViewV2>& card : _itemSkinViews)
        if (ItemSkinViewV2* view = card.get()) view->RefreshUI();
}

void CollectionItemSkinsTab::OnEnable() {
    // Before Init there are no cards to redraw, and Init draws each new card itself through
    // ItemSkinViewV2::Init.
    if (_isInit) RefreshAll();
    if (ItemManager* items = ItemManager::I()) items->IsHaveNewSkin = false;
    // Either event redraws all cards, since neither passes on which skin changed.
    _selectedToken = ItemManager::OnSelectedSkinChanged.Add([this] { RefreshAll(); });
    _unlockedToken = ItemManager::OnNewSkinUnlocked.Add([this] { RefreshAll(); });
}

void CollectionItemSkinsTab::OnDisable() {
    ItemManager::OnSelectedSkinChanged.Remove(_selectedToken);
    ItemManager::OnNewSkinUnlocked.Remove(_unlockedToken);
}
