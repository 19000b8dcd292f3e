/*
 * Dresses a stack of shelf pictures in the currently selected skin. The tab event shows or hides
 * the Root child, while the holder with the component stays active and keeps listening.
 * RefreshCurrentShelf does the dressing, and runs on activation, on a change of the unlocked
 * shelves and each time the Skin tab is announced.
 */
#include "home/tabs/SkinTab.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/shelf/ShelfManager.h"

void SkinTab::Awake() {
    _tabToken = HomeMenuEvents::OnTabTypeChanged.Add([this](HomeTabType tab) { OnTabChanged(tab); });
}

void SkinTab::OnDestroy() {
    HomeMenuEvents::OnTabTypeChanged.Remove(_tabToken);
}

void SkinTab::OnEnable() {
    // The string sent with the event is ignored; the refresh reads the selected id from the
    // manager itself.
    _shelfToken =
        ShelfManager::OnUnlockedShelvesChanged.Add([this](const std::string&) { RefreshCurrentShelf(); });
    RefreshCurrentShelf();
}

void SkinTab::OnDisable() {
    ShelfManager::OnUnlockedShelvesChanged.Remove(_shelfToken);
    _shelfToken = 0;
}

// Takes the default shelf id when the manager is not alive. The id becomes part of the sprite
// path, so "1" gives "Shelves/shelf_1_mid". The sprite is loaded once and shared by the images.
void SkinTab::RefreshCurrentShelf() {
    const std::string id = ShelfManager::IsSingletonAlive() ? ShelfManager::I()->Data().curSelectedShelf
                                                            : std::string(Define::DEFAULT_SELECTED_SHELF_ID);
    const engine::Sprite* sprite = engine::SpriteLoader::Load("Shelves/shelf_" + id + "_mid");
    for (auto& image : _images)
        if (engine::Image* i = image.get()) i->SetSprite(sprite);
}

void SkinTab::OnTabChanged(HomeTabType tab) {
    if (engine::GameObject* root = _root.get()) root->SetActive(tab == HomeTabType::Skin);
    // Catches a selection that changed while the tab was hidden, as only changes of the unlocked
    // shelves are listened to.
    if (tab == HomeTabType::Skin) RefreshCurrentShelf();
}

SkinTab* SkinTab::Build(engine::Transform* parent) {
    engine::RectTransform* holder = ViewBuilder::Stretch("SkinTab", parent);
    auto* view = holder->gameObject()->AddComponent<SkinTab>();
    engine::RectTransform* root = ViewBuilder::Stretch("Root", holder);
    view->_root = engine::Ref<engine::GameObject>(root->gameObject());
    engine::RectTransform* panel = ViewBuilder::Panel("Panel", root, {940, 1120}, {0, -20});
    ViewBuilder::Ribbon(panel, "STRING_HOME_TAB_SKIN");
    engine::Text* hint = ViewBuilder::Label("Hint", panel, {0.5f, 1}, {840, 90}, {0, -150}, 40,
                                            ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    hint->SetWrap(true);
    ViewBuilder::Localize(hint, "STRING_HOME_SKIN_DESC");
    // The selected skin on a small stack of shelves.
    for (int i = 0; i < 3; ++i) {
        // The centres lie at 190, -110 and -410: a step of 300 for pictures 340 high, so
        // neighbours overlap by 40.
        engine::Image* shelf = ViewBuilder::Picture("Shelf" + std::to_string(i), panel, "", {0.5f, 0.5f},
                                                    {660, 340}, {0, 190.0f - 300.0f * static_cast<float>(i)});
        // A refresh that runs before this point finds no images to dress; the announcement that
        // shows the tab does it then.
        view->_images.push_back(engine::Ref<engine::Image>(shelf));
    }
    root->gameObject()->SetActive(false);
    return view;
}
