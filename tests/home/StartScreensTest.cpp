// The testers' panel, in the game as the tests compose it.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/BoosterType.h"
#include "gameplay/core/Define.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/GameplayMenu.h"
#include "gameplay/startup/GameComposition.h"
#include "home/CheatPopup.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"
#include "tests/gameplay/ScreenSceneSupport.h"
#include "tests/home/ComposedGameFixture.h"

namespace {

// Drives the testers' panel in a composed game and checks its effect on the profile, the item
// skins, the level's HUD and the level's state. Most steps tap a button and read the result from
// the game's own objects, not from the panel. The steps share one game and run in order, so
// amounts are compared with a value read just before, or set to a known one first.
class StartScreensTest : public hometest::ComposedGameFixture {
protected:
    StartScreensTest() : ComposedGameFixture(4) {}

    bool Shown(const char* identifier) const { return game.ui->IsSpecificViewShown(identifier); }
};

TEST_F(StartScreensTest, TheCheatPanelChangesTheProfileAndEndsOnlyARunningLevel) {
    auto* cheat = game.ui->Open<CheatPopup>(Define::UIName::CHEAT_POPUP);
    // The panel can be opened only in a development build. Elsewhere the null result is the whole
    // test, and nothing after this may touch the panel.
    if (!engine::kIsDevelopmentBuild) {
        EXPECT_EQ(cheat, nullptr) << "an optimised build has no cheat panel";
        return;
    }
    ASSERT_NE(cheat, nullptr);
    app.Step(kFrame);
    EXPECT_FALSE(cheat->_goCheatGroup->activeSelf()) << "folded at first";
    Tap(cheat->_btnToggleCheatGroup.get());
    ASSERT_TRUE(cheat->_goCheatGroup->activeSelf());
    screentest::UiRig::Screenshot("cheat-popup");

    // The stage: a whole number is taken (and folds the body), anything else changes nothing.
    struct Typed {
        const char* text;
        int stage;
        bool folded;
    };
    // The whole text must be a number, so "25x" is refused, and the number must be at least 1, so
    // "0" and "-3" are refused too. The valid row comes last because the rows before it expect the
    // stage still at 1.
    for (const Typed t : {Typed{"abc", 1, false}, Typed{"25x", 1, false}, Typed{"", 1, false},
                          Typed{"0", 1, false}, Typed{"-3", 1, false}, Typed{"25", 25, true}}) {
        SCOPED_TRACE(t.text);
        // Unfolded before each row, so a folded body afterwards can only come from that row's
        // press.
        cheat->_goCheatGroup->SetActive(true);
        cheat->_inputFieldLevel->SetText(t.text);
        Tap(cheat->_btnCheatLevel.get());
        EXPECT_EQ(game.user->Stage(), t.stage);
        EXPECT_EQ(!cheat->_goCheatGroup->activeSelf(), t.folded);
    }
    cheat->_goCheatGroup->SetActive(true);

    // Boosters by ten each press, currencies by a thousand either way.
    const int freeze = game.user->GetBoosterTypeAmount(BoosterType::Freeze);
    const int boxAdder = game.user->GetBoosterTypeAmount(BoosterType::BoxAdder);
    Tap(cheat->_btnCheatBooster.get());
    Tap(cheat->_btnCheatBooster.get());
    EXPECT_EQ(game.user->GetBoosterTypeAmount(BoosterType::Freeze), freeze + 20);
    EXPECT_EQ(game.user->GetBoosterTypeAmount(BoosterType::BoxAdder), boxAdder + 20);
    const int coins = game.user->Coin();
    Tap(cheat->_btnAddCoin.get());
    EXPECT_EQ(game.user->Coin(), coins + 1000);
    Tap(cheat->_btnRemoveCoin.get());
    EXPECT_EQ(game.user->Coin(), coins);
    // Removing stars stops at none.
    game.user->AddStar(300 - game.user->Star(), "");
    Tap(cheat->_btnRemoveStar.get());
    EXPECT_EQ(game.user->Star(), 0);
    Tap(cheat->_btnAddStar.get());
    EXPECT_EQ(game.user->Star(), 1000);

    // Every item skin of the table, once; the level's HUD folds away and back.
    Tap(cheat->_btnUnlockAllItemSkins.get());
    for (const ItemSkinData& skin : game.items->SkinConfig().Datas())
        EXPECT_TRUE(game.items->IsSkinUnlocked(skin.id)) << skin.id;
    int unlockEvents = 0;
    // The event is static and the handler refers to a local counter, so it must be removed before
    // the test ends. It is added after the first press, which already unlocked every skin, so the
    // second press should raise nothing.
    const auto token = ItemManager::OnNewSkinUnlocked.Add([&] { ++unlockEvents; });
    Tap(cheat->_btnUnlockAllItemSkins.get());
    EXPECT_EQ(unlockEvents, 0) << "skins already owned raise nothing";
    ItemManager::OnNewSkinUnlocked.Remove(token);
    molvane::BaseUIView* hud = nullptr;
    // This overload also hands back the view. The cast below is unchecked and relies on this id
    // belonging to a GameplayMenu.
    ASSERT_TRUE(game.ui->IsSpecificViewShown(Define::UIName::GAMEPLAY_MENU, hud));
    engine::GameObject* hudRoot = static_cast<GameplayMenu*>(hud)->UIGameplay.get();
    ASSERT_NE(hudRoot, nullptr);
    // The HUD starts visible, so the first tap must hide it and the second bring it back.
    for (const bool shown : {false, true}) {
        Tap(cheat->_btnToggleGameplayMenu.get());
        EXPECT_EQ(hudRoot->activeSelf(), shown);
    }

    // Win and lose act only while a level is being played.
    struct End {
        EGameState before;
        bool win;
        EGameState after;
    };
    for (const End e :
         {End{EGameState::Idle, true, EGameState::Idle}, End{EGameState::Idle, false, EGameState::Idle},
          End{EGameState::Playing, true, EGameState::Win},
          End{EGameState::Playing, false, EGameState::Lose}}) {
        // The state is set anew for each row, because a row that wins or loses leaves the level
        // ended and the next one needs its own start.
        game.game->CurGameState.SetValue(e.before);
        if (e.win)
            cheat->WinLevel();
        else
            cheat->LoseLevel();
        EXPECT_EQ(game.game->CurGameState.Value(), e.after) << static_cast<int>(e.before) << " win=" << e.win;
    }
}

}  // namespace
