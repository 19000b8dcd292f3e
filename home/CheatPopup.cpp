/*
 * Builds a panel of test controls in code and carries out what its buttons ask. The builder stores
 * references to the controls in the view and wires the buttons to the view's methods through
 * listeners that test their reference to the view at click time. The methods look up the manager
 * they need on each call and do nothing when it is absent, so the panel can be used on any screen.
 * A static initialiser registers the builder by name in a development build.
 */
#include "home/CheatPopup.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "engine/app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/BoosterType.h"
#include "gameplay/core/Define.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/GameplayMenu.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/shelf/ShelfManager.h"
#include "meta/theme/ThemeManager.h"

void CheatPopup::ToggleCheatGroup() {
    // The button that calls this is a child of the root, not of the group, so it stays visible to
    // unfold the panel again.
    if (engine::GameObject* group = _goCheatGroup.get()) group->SetActive(!group->activeSelf());
}

void CheatPopup::CheatLevel() {
    const engine::InputField* field = _inputFieldLevel.get();
    UserData* user = UserData::I();
    if (!field || !user) return;
    const std::string& text = field->text();
    int stage = 0;
    // `from_chars` needs no terminator and skips no leading blanks, and it reports an overflow as
    // an error. The tests below also want the whole text consumed: "12a" yields 12 but stops at
    // the "a", so it is refused, and "-5" parses but falls below 1.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stage);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || stage < 1) return;
    user->SetStage(stage);
    // The panel folds after an accepted stage; refused text returns earlier and leaves the field
    // open for another try.
    if (engine::GameObject* group = _goCheatGroup.get()) group->SetActive(false);
}

void CheatPopup::CheatBooster() {
    UserData* user = UserData::I();
    if (!user) return;
    // Walks the enum by number with both ends included, so the types must stay consecutive from
    // Freeze to BoxAdder. A type numbered outside that range gets nothing here.
    for (int type = static_cast<int>(BoosterType::Freeze); type <= static_cast<int>(BoosterType::BoxAdder);
         ++type)
        user->ModifyBoosterTypeAmount(static_cast<BoosterType>(type), kBoosterStep);
}

// Removing takes no more than the player holds.
void CheatPopup::AddCoin(int amount) {
    // With 300 coins, a step of -1000 becomes max(-1000, -300) = -300 and leaves 0. A step of
    // +1000 is larger than -300 and passes unchanged.
    if (UserData* user = UserData::I()) user->AddCoin(std::max(amount, -user->Coin()), "");
}

void CheatPopup::AddStar(int amount) {
    // Same clamp as for coins. With no stars held, -1000 becomes 0, and the call still goes out
    // with that 0.
    if (UserData* user = UserData::I()) user->AddStar(std::max(amount, -user->Star()), "");
}

void CheatPopup::WinLevel() {
    // The panel can be open with no level running, so the manager must both exist and report play
    // before the level is won.
    if (GameManager* game = GameManager::I(); game && game->IsPlaying()) game->Win();
}

void CheatPopup::LoseLevel() {
    if (GameManager* game = GameManager::I(); game && game->IsPlaying()) game->Lose();
}

void CheatPopup::ToggleBackground() {
    if (LevelManager* levels = LevelManager::I()) levels->ToggleBackground();
}

void CheatPopup::ToggleGameplayMenu() {
    // The singleton is asked whether it is alive before `I()` is called; a null here makes the
    // test below fail and the click do nothing.
    molvane::UIManager* ui = molvane::UIManager::IsSingletonAlive() ? molvane::UIManager::I() : nullptr;
    molvane::BaseUIView* view = nullptr;
    // The query fills `view` with the shown view. The cast then keeps `ToggleUI` from being called
    // on a view of another class under that name.
    if (ui && ui->IsSpecificViewShown(Define::UIName::GAMEPLAY_MENU, view))
        if (auto* menu = dynamic_cast<GameplayMenu*>(view)) menu->ToggleUI();
}

// Static, as it needs nothing from the panel. It passes the id on without asking whether the theme
// is already owned; `UnlockAllThemes` makes that test before calling.
void CheatPopup::CheatUnlockTheme(const std::string& themeId) {
    if (ThemeManager::IsSingletonAlive()) ThemeManager::I()->UnlockTheme(themeId, nullptr);
}

void CheatPopup::UnlockAllThemes() {
    if (!ThemeManager::IsSingletonAlive()) return;
    for (const ThemeData& theme : ThemeManager::I()->Config().Datas()) {
        // Looked up again on each pass, so that the search sees whatever the previous unlock did
        // to the list.
        const std::vector<std::string>& owned = ThemeManager::I()->Data().unlockedThemes;
        if (std::find(owned.begin(), owned.end(), theme.id) == owned.end()) CheatUnlockTheme(theme.id);
    }
}

void CheatPopup::UnlockAllItemSkins() {
    ItemManager* items = ItemManager::IsSingletonAlive() ? ItemManager::I() : nullptr;
    if (!items) return;
    // Here the manager itself answers whether a skin is owned, so no list of ids has to be
    // searched as for themes and shelves.
    for (const ItemSkinData& skin : items->SkinConfig().Datas())
        if (!items->IsSkinUnlocked(skin.id)) items->UnlockSkin(skin.id);
}

void CheatPopup::UnlockAllShelves() {
    if (!ShelfManager::IsSingletonAlive()) return;
    for (const ShelfData& shelf : ShelfManager::I()->Config().Datas()) {
        // Fetched inside the loop because the call below may change the list that the next pass
        // searches.
        const std::vector<std::string>& owned = ShelfManager::I()->Data().unlockedShelves;
        if (std::find(owned.begin(), owned.end(), shelf.id) == owned.end())
            ShelfManager::I()->ModifyUnlockedShelves(shelf.id);
    }
}

namespace {

// Makes one button of the two-column grid and binds its action. Row 0, column 0 lies at (-190,
// 370) and row 6, column 1 at (190, 370 - 720 = -350). With buttons of 350 by 100, the steps of
// 380 and 120 leave gaps of 30 across and 20 down, and the lowest edge, -400, is still inside the
// 880 high panel, which ends at -440.
engine::Ref<engine::Button> CheatButton(engine::RectTransform* parent, const std::string& name,
                                        const std::string& label, int row, int column,
                                        ViewBuilder::ButtonColor color, std::function<void()> action) {
    const engine::Vector2 position{-190.0f + 380.0f * column, 370.0f - 120.0f * row};
    ViewBuilder::LabeledButton button =
        ViewBuilder::Button(name, parent, color, {0.5f, 0.5f}, {350, 100}, position, "", 40);
    // The caption is set directly as plain text, since these labels are no localisation keys.
    button.label->SetText(label);
    button.button->onClick().AddListener(std::move(action));
    return engine::Ref<engine::Button>(button.button);
}

// Creates the view first, because the listeners below need a reference to it, then the fold
// button, then the group with the remaining controls. A new button needs a free grid cell, and a
// field in the view if it is to be stored like the others.
engine::GameObject* BuildCheatPopup(engine::Transform* parent) {
    engine::RectTransform* root = ViewBuilder::Root("CheatPopup", parent);
    auto* view = root->gameObject()->AddComponent<CheatPopup>();
    engine::Ref<CheatPopup> self(view);
    // Turns a method without arguments into a listener. The closure holds a reference rather than
    // the bare pointer and tests it on each click, so a click after the view is gone does nothing.
    auto call = [self](void (CheatPopup::*member)()) {
        return [self, member] {
            if (self) (self.get()->*member)();
        };
    };
    // As `call`, but with the amount fixed while building; this lets one method serve both the
    // plus and the minus button.
    auto add = [self](void (CheatPopup::*member)(int), int amount) {
        return [self, member, amount] {
            if (self) (self.get()->*member)(amount);
        };
    };
    using Color = ViewBuilder::ButtonColor;

    // The fold button sits at the left edge, under the HUD's top bar.
    ViewBuilder::LabeledButton toggle =
        ViewBuilder::Button("ToggleCheatGroup", root, Color::Grey, {0, 1}, {150, 80}, {95, -330}, "", 36);
    toggle.label->SetText("Cheat");
    toggle.button->onClick().AddListener(call(&CheatPopup::ToggleCheatGroup));
    view->_btnToggleCheatGroup = engine::Ref<engine::Button>(toggle.button);

    // All controls below are children of this group, so switching this one object folds them
    // together.
    engine::RectTransform* group = ViewBuilder::Panel("CheatGroup", root, {840, 880}, {0, 0});
    view->_goCheatGroup = engine::Ref<engine::GameObject>(group->gameObject());

    // Takes the place and size of the grid's row 0, column 0, which is why the first `CheatButton`
    // starts in column 1.
    engine::RectTransform* fieldRect =
        ViewBuilder::Rect("InputFieldLevel", group, {0.5f, 0.5f}, {350, 100}, {-190, 370});
    ViewBuilder::AddImage(fieldRect, "", {1, 1, 1, 1});
    engine::Text* fieldText = ViewBuilder::Label("Text", fieldRect, {0.5f, 0.5f}, {330, 90}, {0, 0}, 44,
                                                 ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    auto* field = fieldRect->gameObject()->AddComponent<engine::InputField>();
    field->SetTextComponent(fieldText);
    // Six characters hold at most 999999, which fits an int.
    field->SetCharacterLimit(6);
    view->_inputFieldLevel = engine::Ref<engine::InputField>(field);

    view->_btnCheatLevel =
        CheatButton(group, "CheatLevel", "Set stage", 0, 1, Color::Blue, call(&CheatPopup::CheatLevel));
    // The captions spell the amounts out, so a change of `kBoosterStep` or `kCurrencyStep` needs
    // the captions here changed as well.
    view->_btnCheatBooster = CheatButton(group, "CheatBooster", "+10 boosters", 1, 0, Color::Blue,
                                         call(&CheatPopup::CheatBooster));
    view->_btnToggleBackground = CheatButton(group, "ToggleBackground", "Background", 1, 1, Color::Grey,
                                             call(&CheatPopup::ToggleBackground));
    view->_btnAddCoin = CheatButton(group, "AddCoin", "+1000 coins", 2, 0, Color::Orange,
                                    add(&CheatPopup::AddCoin, CheatPopup::kCurrencyStep));
    view->_btnRemoveCoin = CheatButton(group, "RemoveCoin", "-1000 coins", 2, 1, Color::Orange,
                                       add(&CheatPopup::AddCoin, -CheatPopup::kCurrencyStep));
    view->_btnAddStar = CheatButton(group, "AddStar", "+1000 stars", 3, 0, Color::Orange,
                                    add(&CheatPopup::AddStar, CheatPopup::kCurrencyStep));
    view->_btnRemoveStar = CheatButton(group, "RemoveStar", "-1000 stars", 3, 1, Color::Orange,
                                       add(&CheatPopup::AddStar, -CheatPopup::kCurrencyStep));
    view->_btnWinLevel =
        CheatButton(group, "WinLevel", "Win level", 4, 0, Color::Green, call(&CheatPopup::WinLevel));
    view->_btnLoseLevel =
        CheatButton(group, "LoseLevel", "Lose level", 4, 1, Color::Red, call(&CheatPopup::LoseLevel));
    view->_btnToggleGameplayMenu = CheatButton(group, "ToggleGameplayMenu", "Level HUD", 5, 0, Color::Grey,
                                               call(&CheatPopup::ToggleGameplayMenu));
    view->_btnUnlockAllThemes = CheatButton(group, "UnlockAllThemes", "All themes", 5, 1, Color::Blue,
                                            call(&CheatPopup::UnlockAllThemes));
    view->_btnUnlockAllItemSkins = CheatButton(group, "UnlockAllItemSkins", "All item skins", 6, 0,
                                               Color::Blue, call(&CheatPopup::UnlockAllItemSkins));
    view->_btnUnlockAllShelves = CheatButton(group, "UnlockAllShelves", "All shelves", 6, 1, Color::Blue,
                                             call(&CheatPopup::UnlockAllShelves));
    // The panel starts folded, with just the "Cheat" button showing.
    group->gameObject()->SetActive(false);
    return root->gameObject();
}

// Testers' tools stay out of an optimised build: it has no template to open.
[[maybe_unused]] const bool kCheatPopup = [] {
    // Runs during static initialisation. The name must match the one the view is opened by: "UI/"
    // followed by the id in `Define`.
    if (engine::kIsDevelopmentBuild)
        engine::Resources::RegisterPrefab(std::string("UI/") + Define::UIName::CHEAT_POPUP, BuildCheatPopup);
    return engine::kIsDevelopmentBuild;
}();

}  // namespace
