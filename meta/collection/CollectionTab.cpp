/*
 * Runs the collection screen: it shows one of five sub-tabs, keeps the tab buttons in step and
 * raises the red-dot flags. Button taps and the OnCollectionTabChanged event both end in
 * OnTabButtonClicked, which switches the page, then the buttons, then the flags. The home menu's
 * tab event shows or hides the whole screen through OnTabChanged.
 */
#include "meta/collection/CollectionTab.h"

#include "engine/core/GameObject.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/screens/ScreenSound.h"
#include "meta/collection/CollectionItemSetsManager.h"
#include "meta/collection/CollectionTabButton.h"
#include "meta/reddot/RedDotManager.h"
#include "meta/theme/ThemeManager.h"

void CollectionTab::Awake() {
    for (const engine::Ref<CollectionTabButton>& button : _tabButtons)
        if (CollectionTabButton* b = button.get())
            b->Init([this](ECollectionType type) { OnTabButtonClicked(type); });
}

// Both handlers capture this object, so OnDestroy has to remove them. They stay through a disable,
// so the screen still hears the home menu while it is off.
void CollectionTab::Start() {
    _homeTabToken = HomeMenuEvents::OnTabTypeChanged.Add([this](HomeTabType tab) { OnTabChanged(tab); });
    _subTabToken = CollectionTabEvents::OnCollectionTabChanged.Add(
        [this](ECollectionType type) { OnTabButtonClicked(type); });
}

void CollectionTab::OnEnable() {
    // Theme is chosen only when nothing has been yet; a later enable keeps the sub-tab last used.
    if (_curCollectionTab == ECollectionType::None) OnTabButtonClicked(ECollectionType::Theme);
}

void CollectionTab::OnDestroy() {
    HomeMenuEvents::OnTabTypeChanged.Remove(_homeTabToken);
    CollectionTabEvents::OnCollectionTabChanged.Remove(_subTabToken);
}

void CollectionTab::OnTabChanged(HomeTabType tab) {
    if (engine::GameObject* root = collectionTab.get()) root->SetActive(tab == COLLECTION_TAB);
    if (tab == COLLECTION_TAB) CheckReddot();
}

void CollectionTab::OnTabButtonClicked(ECollectionType type) {
    // Choosing the current sub-tab again makes no sound and does not run its enable step a second
    // time.
    if (type == _curCollectionTab) return;
    ScreenSound::Click();
    // Stored before the pages switch, so a request for the same sub-tab made during the switch
    // returns at once. UpdateButton also reads it.
    _curCollectionTab = type;
    UpdateTab(type);
    UpdateButton();
    CheckReddot();
}

// Sub-tabs without a root are skipped. If the chosen one has none, the others are still hidden.
void CollectionTab::UpdateTab(ECollectionType type) {
    const std::array<std::pair<ECollectionType, engine::GameObject*>, 5> tabs{{
        {ECollectionType::Theme, _themeTab.get()},
        {ECollectionType::ItemMatch, _itemMatchTab.get()},
        {ECollectionType::ItemSet, _itemSetTab.get()},
        {ECollectionType::ItemSkin, _itemSkinTab.get()},
        {ECollectionType::ShelfSkin, _shelfSkinTab.get()},
    }};
    // The others are hidden first, so the one shown runs its enable step last.
    for (const auto& [kind, root] : tabs)
        if (root && kind != type) root->SetActive(false);
    for (const auto& [kind, root] : tabs)
        if (root && kind == type) root->SetActive(true);
}

void CollectionTab::UpdateButton() {
    for (const engine::Ref<CollectionTabButton>& button : _tabButtons)
        if (CollectionTabButton* b = button.get()) b->UpdateButton(_curCollectionTab);
}

// Each flag is written whether it is on or off, so one that no longer applies is cleared. A
// manager that is not alive counts as having nothing to show.
void CollectionTab::CheckReddot() {
    const ThemeManager* themes = ThemeManager::IsSingletonAlive() ? ThemeManager::I() : nullptr;
    const CollectionItemSetsManager* sets =
        CollectionItemSetsManager::IsSingletonAlive() ? CollectionItemSetsManager::I() : nullptr;
    const ItemManager* items = ItemManager::IsSingletonAlive() ? ItemManager::I() : nullptr;
    RedDotManager::SetRedDotStatus(ERedDotType::CollectionThemeTabButton, themes && themes->IsHaveReddot());
    RedDotManager::SetRedDotStatus(ERedDotType::CollectionItemSetTabButton,
                                   sets && sets->IsHaveReddotCollection());
    RedDotManager::SetRedDotStatus(ERedDotType::CollectionItemSkinTabButton, items && items->IsHaveNewSkin);
}
