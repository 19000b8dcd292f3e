#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/molvane/ui/BaseUIView.h"

namespace engine {
class Button;
class GameObject;
class InputField;
}  // namespace engine

// The testers' panel of a development build: set the stage, add boosters, coins and stars, win or
// lose the running level, hide the level's background or HUD, unlock every theme, item skin and
// shelf skin. Its body folds away behind one button. An optimised build has no template for it.
class CheatPopup : public molvane::BaseUIView {
public:
    CheatPopup() { _uiLayer = molvane::EUILayer::AlwaysOnTop; }
    bool WantsUpdate() const override { return false; }

    static constexpr int kCurrencyStep = 1000;
    static constexpr int kBoosterStep = 10;

    engine::Ref<engine::GameObject> _goCheatGroup;
    engine::Ref<engine::InputField> _inputFieldLevel;
    engine::Ref<engine::Button> _btnToggleCheatGroup;
    engine::Ref<engine::Button> _btnCheatLevel;
    engine::Ref<engine::Button> _btnCheatBooster;
    engine::Ref<engine::Button> _btnAddCoin;
    engine::Ref<engine::Button> _btnAddStar;
    engine::Ref<engine::Button> _btnRemoveCoin;
    engine::Ref<engine::Button> _btnRemoveStar;
    engine::Ref<engine::Button> _btnWinLevel;
    engine::Ref<engine::Button> _btnLoseLevel;
    engine::Ref<engine::Button> _btnToggleBackground;
    engine::Ref<engine::Button> _btnToggleGameplayMenu;
    engine::Ref<engine::Button> _btnUnlockAllThemes;
    engine::Ref<engine::Button> _btnUnlockAllItemSkins;
    engine::Ref<engine::Button> _btnUnlockAllShelves;

    void ToggleCheatGroup();
    // Sets the stage to the whole number from 1 up typed; other text changes nothing.
    void CheatLevel();
    void CheatBooster();
    void AddCoin(int amount);
    void AddStar(int amount);
    void WinLevel();
    void LoseLevel();
    void ToggleBackground();
    void ToggleGameplayMenu();
    void UnlockAllThemes();
    void UnlockAllItemSkins();
    void UnlockAllShelves();
    static void CheatUnlockTheme(const std::string& themeId);
};
