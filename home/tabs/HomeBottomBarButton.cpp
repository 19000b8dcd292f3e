/*
 * Builds one button of the home screen's bottom bar and keeps its look in step with the current
 * tab and with new unlocks. A tap does not change the button directly: it raises the tab event
 * through HomeMenu, and the button's handler for that event swaps the selected and unselected
 * groups. The red dot is worked out afresh from the skin and theme managers at each related event.
 */
#include "home/tabs/HomeBottomBarButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "home/HomeMenu.h"
#include "meta/theme/ThemeManager.h"

// The handlers hold a bare `this`, so each static event joined here needs its own token and a
// matching Remove in OnDestroy. The button reference must be set before this runs, or taps are not
// heard.
void HomeBottomBarButton::Awake() {
    if (engine::Button* b = button.get()) b->onClick().AddListener([this] { OnClickButton(); });
    _tabToken = HomeMenuEvents::OnTabTypeChanged.Add([this](HomeTabType tab) { OnTabTypeChanged(tab); });
    _reddotToken = HomeMenuEvents::CheckButtonReddot.Add([this] { CheckReddot(); });
    _skinToken = ItemManager::OnNewSkinUnlocked.Add([this] { CheckReddot(); });
    _themeToken = ThemeManager::OnNewThemeUnlocked.Add([this] { CheckReddot(); });
    _piecesToken = ThemeManager::OnThemeCollectedPiecesChanged.Add([this] { CheckReddot(); });
}

void HomeBottomBarButton::OnEnable() {
    // Catches up with the state when the button is enabled, without waiting for the next event.
    CheckReddot();
}

void HomeBottomBarButton::OnDestroy() {
    HomeMenuEvents::OnTabTypeChanged.Remove(_tabToken);
    HomeMenuEvents::CheckButtonReddot.Remove(_reddotToken);
    ItemManager::OnNewSkinUnlocked.Remove(_skinToken);
    ThemeManager::OnNewThemeUnlocked.Remove(_themeToken);
    ThemeManager::OnThemeCollectedPiecesChanged.Remove(_piecesToken);
}

void HomeBottomBarButton::OnClickButton() {
    ScreenSound::Click();
    HomeMenu::RaiseTabTypeChanged(currentTabType);
}

void HomeBottomBarButton::OnTabTypeChanged(HomeTabType tab) {
    const bool selected = IsSelect(tab);
    if (engine::GameObject* group = selectGroup.get()) group->SetActive(selected);
    if (engine::GameObject* group = deselectGroup.get()) group->SetActive(!selected);
    // Leaving a tab checks the dot again, while selecting it leaves the dot as it was.
    if (!selected) CheckReddot();
}

void HomeBottomBarButton::CheckReddot() {
    engine::GameObject* dot = redDot.get();
    // Build makes a dot only for the Collection tab, so the other buttons stop here.
    if (!dot) return;
    // Each manager is tested before use, and one that is not alive counts as having nothing new.
    // Either flag alone is enough to show the dot.
    const bool newSkin = ItemManager::IsSingletonAlive() && ItemManager::I()->IsHaveNewSkin;
    const bool newTheme = ThemeManager::IsSingletonAlive() && ThemeManager::I()->IsHaveNewTheme;
    dot->SetActive(newSkin || newTheme);
}

namespace {
constexpr float kNamePadding = 14;
}  // namespace

HomeBottomBarButton* HomeBottomBarButton::Build(engine::Transform* parent, HomeTabType tab,
                                                const std::string& icon, const std::string& labelKey,
                                                engine::Vector2 position, float width) {
    engine::RectTransform* rt = ViewBuilder::Rect("TabButton" + std::to_string(static_cast<int>(tab)), parent,
                                                  {0.5f, 0.5f}, {width, 200}, position);
    // Held inactive until the references are set: Awake needs the button and OnEnable needs the
    // dot.
    rt->gameObject()->SetActive(false);
    auto* view = rt->gameObject()->AddComponent<HomeBottomBarButton>();
    view->currentTabType = tab;
    // Alpha 0 makes the image invisible, yet it serves as the tap's target graphic over the whole
    // button.
    engine::Image* hit = ViewBuilder::AddImage(rt, "", {1, 1, 1, 0});
    auto* tap = rt->gameObject()->AddComponent<engine::Button>();
    tap->SetTargetGraphic(hit);
    view->button = engine::Ref<engine::Button>(tap);

    // Selected: a raised golden tile with a larger icon and the tab's name.
    engine::RectTransform* selected = ViewBuilder::Stretch("Select", rt);
    engine::RectTransform* tile =
        ViewBuilder::Panel("Tile", selected, {width - 8, 230}, {0, 22}, "UI/Panels/panel_inner");
    ViewBuilder::AddImage(tile, "UI/Panels/panel_inner", {1, 0.86f, 0.45f, 1});
    ViewBuilder::Picture("Icon", selected, icon, {0.5f, 0.5f}, {130, 130}, {0, 52});
    // One line inside the tile, in dark ink on its gold: a long name is drawn smaller, never wrapped
    // under the icon. The spare width keeps it inside at the small window's rounding of the glyphs.
    engine::Text* name =
        ViewBuilder::Label("Name", selected, {0.5f, 0.5f}, {width - 8 - 2 * kNamePadding, 52}, {0, -54}, 38,
                           ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    name->SetWrap(false);
    ViewBuilder::Localize(name, labelKey);
    view->selectGroup = engine::Ref<engine::GameObject>(selected->gameObject());

    // Not selected: the icon alone, a little smaller and dimmed.
    engine::RectTransform* deselected = ViewBuilder::Stretch("Deselect", rt);
    engine::Image* flat = ViewBuilder::Picture("Icon", deselected, icon, {0.5f, 0.5f}, {110, 110}, {0, 6});
    flat->SetColor({0.88f, 0.86f, 0.9f, 1});
    view->deselectGroup = engine::Ref<engine::GameObject>(deselected->gameObject());
    // Home starts as the selected tab, before any tab event has been raised.
    selected->gameObject()->SetActive(tab == HomeTabType::Home);
    deselected->gameObject()->SetActive(tab != HomeTabType::Home);

    if (tab == HomeTabType::Collection) {
        engine::Image* dot =
            ViewBuilder::Picture("RedDot", rt, "UI/HUD/count_badge", {0.5f, 0.5f}, {44, 46}, {48, 64});
        dot->SetColor({1, 0.25f, 0.25f, 1});
        // Only a starting state; CheckReddot sets the real one once the button is enabled.
        dot->gameObject()->SetActive(false);
        view->redDot = engine::Ref<engine::GameObject>(dot->gameObject());
    }
    rt->gameObject()->SetActive(true);
    return view;
}
