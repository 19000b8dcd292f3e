// The level's HUD over a real board: matches send the praise word and stars, the HUD groups follow
// the bus, the booster and settings buttons; and screenshots of the HUD and of a popup over it.
#include <string>
#include <vector>

#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/EventData.h"
#include "gameplay/screens/BoardEffects.h"
#include "gameplay/screens/BurstVFX.h"
#include "gameplay/screens/FloatingTextVFX.h"
#include "gameplay/screens/FrameBooster.h"
#include "gameplay/screens/FrameCurrency.h"
#include "gameplay/screens/FrameGameplayCombo.h"
#include "gameplay/screens/GameplayMenu.h"
#include "gameplay/screens/LosePopup.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/StarEffect.h"
#include "gameplay/screens/TimeUpPopup.h"
#include "tests/gameplay/BoardSceneSupport.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

struct FakeLevel : ScreenServices {
    int level = 7, stage = 7, combo = 1, point = 12;
    float time = 95;
    std::vector<int> owned = std::vector<int>(10, 0);
    std::vector<int> activated;
    int CurrentLevel() const override { return level; }
    int Stage() const override { return stage; }
    int CurrentCombo() const override { return combo; }
    int CurrentPoint() const override { return point; }
    float CurrentTime() const override { return time; }
    int GetBoosterTypeAmount(int b) const override { return owned[static_cast<size_t>(b)]; }
    std::optional<int> BoosterUnlockLevel(int b) const override {
        return b == RewardPopupItem::Earthquake ? std::optional<int>(12) : std::optional<int>(2);
    }
    void ActiveBooster(int b) override { activated.push_back(b); }
};

class GameplayMenuTest : public boardtest::BoardScene {
protected:
    GameplayMenuTest() {
        engine::Screen::SetSize(1080, 1920);
        ScreenServices::Install(&level);
        for (const char* id : {Define::SoundName::SFX_BUTTON_CLICK, Define::SoundName::SFX_FREEZE}) {
            auto so = std::make_shared<molvane::SoundSO>();
            so->identifier = id;
            so->clip = std::make_shared<engine::AudioClip>(id, 30.0f);
            molvane::SoundManager::I()->Cache({so});
        }
    }
    ~GameplayMenuTest() override { ScreenServices::Install(nullptr); }

    GameplayMenu* OpenHud() {
        auto* hud = rig.ui->Open<GameplayMenu>(Define::UIName::GAMEPLAY_MENU);
        EXPECT_NE(hud, nullptr);
        Step();
        return hud;
    }
    int Stars(GameplayMenu* hud) const {
        int n = 0;
        engine::Transform* overlay = hud->m_CanvasOvelay.get();
        for (int i = 0; i < overlay->childCount(); ++i)
            if (overlay->GetChild(i)->gameObject()->activeSelf() &&
                overlay->GetChild(i)->gameObject()->GetComponent<StarEffect>())
                ++n;
        return n;
    }
    void TapUi(const engine::Transform* t) {
        const engine::Vector2 p = screentest::UiRig::CentreOf(t);
        engine::Input::InjectPointerDown(p);
        Step();
        engine::Input::InjectPointerUp(p);
        Step();
    }
    void Backdrop() {
        auto* bg = engine::GameObject::Create("Background");
        auto* renderer = bg->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(engine::SpriteLoader::Load("Backgrounds/theme_1"));
        renderer->SetDrawMode(engine::SpriteRenderer::DrawMode::Sliced);
        const float h = camera->orthographicSize() * 2;
        renderer->SetSize({h * 1080.0f / 1920.0f, h});
        renderer->SetSortingOrder(-100);
        bg->transform()->SetPosition(
            {camera->transform()->position().x, camera->transform()->position().y, 5});
    }

    screentest::UiRig rig;
    FakeLevel level;
};

struct ComboCase {
    int combo;
    int stars;
};

TEST_F(GameplayMenuTest, AMatchShowsAWordAndSendsUpToFiveStarsTogether) {
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    for (const ComboCase c : {ComboCase{1, 1}, ComboCase{5, 5}, ComboCase{7, 5}}) {
        SCOPED_TRACE(c.combo);
        level.combo = c.combo;
        Build(boardtest::kTopRow, "0:1-1-0 5:1-2-2 10:2-0-0");
        DragSlot(5, 0, 0, 2);
        // The word comes with the match (after the slots' match effect), the stars 0.2 s later.
        int frames = 0;
        while (!hud->floatingTextVFX->ShownText() && frames++ < 120) Step();
        ASSERT_NE(hud->floatingTextVFX->ShownText(), nullptr);
        EXPECT_EQ(Stars(hud), 0);
        StepSeconds(0.22f);
        EXPECT_EQ(Stars(hud), c.stars);
        StepSeconds(1.3f);
        EXPECT_EQ(Stars(hud), 0);  // arrived and gone
    }
}

TEST_F(GameplayMenuTest, TheBusShowsAndHidesTheHudGroups) {
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    EventData::GameplayMenuUIData bottomOnly(false);
    bottomOnly.top = false;
    EventManager::TriggerEvent(EventName::GamePlayMenuUIChanged, &bottomOnly);
    EXPECT_TRUE(hud->m_FrameTime->gameObject()->activeSelf());
    EXPECT_TRUE(hud->settingButtonParent->activeSelf());
    EXPECT_FALSE(hud->gameplayCombo->gameObject()->activeSelf());
    EXPECT_FALSE(hud->freezeBooster->gameObject()->activeSelf());
    EventData::GameplayMenuUIData all(false);
    EventManager::TriggerEvent(EventName::GamePlayMenuUIChanged, &all);
    EXPECT_FALSE(hud->m_FrameStar->gameObject()->activeSelf());
    EXPECT_FALSE(hud->m_frameLevel->activeSelf());
    EventData::GameplayMenuUIData show(true);
    EventManager::TriggerEvent(EventName::GamePlayMenuUIChanged, &show);
    EXPECT_TRUE(hud->m_FrameStar->gameObject()->activeSelf());
    EXPECT_TRUE(hud->earthquakeBooster->gameObject()->activeSelf());
}

TEST_F(GameplayMenuTest, BoosterButtonsUseAnOwnedBoosterOrOfferToBuyOne) {
    level.owned[RewardPopupItem::Freeze] = 2;
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->levelText->text(), "Lv.7");
    EXPECT_EQ(hud->m_FrameTime->m_Text->text(), "01:35");
    EXPECT_EQ(hud->m_FrameStar->m_Text->text(), "12");
    EXPECT_EQ(hud->freezeBooster->amountText->text(), "2");
    EXPECT_EQ(hud->refreshBooster->amountText->text(), "+");
    EXPECT_TRUE(hud->earthquakeBooster->lockGroup->activeSelf());
    EXPECT_EQ(hud->earthquakeBooster->unlockLevelText->text(), "Lv.12");

    TapUi(hud->freezeBooster->transform());
    EXPECT_EQ(level.activated, std::vector<int>{RewardPopupItem::Freeze});
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 0u);
    EXPECT_EQ(Plays(Define::SoundName::SFX_FREEZE), 1u);
    EXPECT_TRUE(hud->freezeVFX->activeSelf());
    TapUi(hud->refreshBooster->transform());
    EXPECT_EQ(level.activated.size(), 1u);
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 1u);
    // The next level's start refreshes the buttons and clears the effects.
    level.owned[RewardPopupItem::Refresh] = 3;
    gameManager->Win();
    EXPECT_FALSE(hud->freezeVFX->activeSelf());
    gameManager->SetPlaying();
    EXPECT_EQ(hud->refreshBooster->amountText->text(), "3");
}

TEST_F(GameplayMenuTest, SettingsOpenOnlyWhilePlaying) {
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    gameManager->Lose();
    TapUi(hud->settingButton->transform());
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 1u);
    EXPECT_EQ(hud->_stage, EGameState::Lose);
}

TEST_F(GameplayMenuTest, TheBoardsMatchAndSmokeEffectsPlayOverTheShelfAndGo) {
    Backdrop();
    Build(boardtest::kTopRow, "0:1-1-0 5:1-2-2 10:2-0-0");
    const engine::Vector3 shelf = views[0]->transform()->position();
    engine::Ref<BurstVFX> match(BoardEffects::PlayMatch(shelf));
    engine::Ref<BurstVFX> smoke(BoardEffects::PlaySmoke(views[5]->transform()->position()));
    ASSERT_TRUE(match);
    EXPECT_TRUE(match->IsPlaying());
    EXPECT_NEAR(match->transform()->position().x, shelf.x, 1e-4);
    StepSeconds(0.15f);
    screentest::UiRig::Screenshot("board_match_effect");
    StepSeconds(1.0f);
    EXPECT_FALSE(match);
    EXPECT_FALSE(smoke);
}

TEST_F(GameplayMenuTest, Screenshots) {
    Backdrop();
    level.owned = {2, 0, 1, 0, 0, 0, 0, 0, 3, 0};
    level.stage = 20;
    Build("1-1-1 1-1-1 1-1-1 1-1-1 0-0-0",
          "0:1-2-3|4-5-6 1:7-8-9 2:10-11-12|1-2-3 3:4-5-6 4:7-8-9 5:10-11-1 6:2-3-4 7:5-6-7 8:8-9-10 "
          "9:11-12-1 10:2-3-4 11:5-6-7");
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    hud->gameplayCombo->OnCurComboChanged(3, 3.0f);
    hud->m_FrameTime->OnTimeChanged(8);
    StepSeconds(0.6f);
    hud->floatingTextVFX->PlayFloatingText({540, 1100, 0});
    hud->SpawnStar({540, 1100, 0});
    StepSeconds(0.45f);
    screentest::UiRig::Screenshot("gameplay_hud");
    auto* lose = rig.ui->Open<LosePopup>(Define::UIName::LOSE_POPUP);
    ASSERT_NE(lose, nullptr);
    StepSeconds(0.4f);
    screentest::UiRig::Screenshot("lose_over_board");
}

}  // namespace
