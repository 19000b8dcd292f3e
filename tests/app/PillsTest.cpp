// The counters drawn as pills (coins, stars, the clock) and the popups' ribbons never cover one
// another: a popup opened over the level's HUD, the win popup or the home screen keeps its pill clear
// of theirs, on every frame of its opening and closing.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/backend/SdlFonts.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/BoosterType.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/TutorialType.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/BuyBoosterPopup.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/WinSpecialPopup.h"
#include "gameplay/startup/GameComposition.h"
#include "gameplay/startup/MainManager.h"
#include "home/HomeMenu.h"
#include "tests/app/EveryLayer.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/foundation/ShippedTexts.h"
#include "tests/gameplay/GameSceneSupport.h"
#include "tests/gameplay/LookShots.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Rounding of the edges of two pills that merely touch.
constexpr float kTouch = 1.0f;
constexpr engine::Rect kScreen{0, 0, 1080, 1920};

struct Pill {
    std::string where;
    const molvane::BaseUIView* view = nullptr;
    engine::Rect rect;
    bool counter = false;  // a counter's pill, or else a ribbon
};

std::string PathOf(const engine::Transform* t) {
    std::string path;
    for (; t; t = t->parent()) path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() + kTouch < b.xMax() && b.xMin() + kTouch < a.xMax() && a.yMin() + kTouch < b.yMax() &&
           b.yMin() + kTouch < a.yMax();
}

// Every counter's pill and ribbon on screen, in the order they are drawn, with their views.
std::vector<Pill> PillsOnScreen(const molvane::UIManager& ui) {
    std::vector<Pill> pills;
    for (const engine::Image* image : ui.gameObject()->GetComponentsInChildren<engine::Image>()) {
        const engine::Sprite* sprite = image->sprite();
        if (!sprite || !image->enabled() || image->color().a <= 0) continue;
        const bool counter = sprite->path() == "UI/HUD/timer_frame";
        if (!counter && sprite->path() != "UI/Panels/ribbon") continue;
        const auto* rect = image->GetComponent<engine::RectTransform>();
        // A tab slid away to the side is not on screen.
        if (!rect || !Overlap(rect->WorldRect(), kScreen)) continue;
        pills.push_back({PathOf(rect->transform()), image->GetComponentInParent<molvane::BaseUIView>(),
                         rect->WorldRect(), counter});
    }
    return pills;
}

// Each counter drawn over a counter or a ribbon of a view beneath it, one line each. A popup's
// panel and ribbon may well cover what lies beneath; a counter on top of another reads as one.
std::vector<std::string> Overlaps(const molvane::UIManager& ui) {
    const std::vector<Pill> pills = PillsOnScreen(ui);
    std::vector<std::string> found;
    for (size_t above = 0; above < pills.size(); ++above)
        for (size_t below = 0; below < above; ++below)
            if (pills[above].counter && pills[above].view != pills[below].view &&
                Overlap(pills[above].rect, pills[below].rect))
                found.push_back(pills[above].where + " over " + pills[below].where);
    return found;
}

class PillsTest : public testing::Test {
protected:
    PillsTest() {
        engine::Device::SetUniqueIdentifier("pills");
        // The game's own font where this machine can open it, as the pictures draw it.
        if (engine::SdlFonts::Shared().Available()) engine::FontMetrics::Install(&engine::SdlFonts::Shared());
        game = apptest::ComposeEveryLayer(folder.path(), 9, 1);
        // The lessons would wait for their own taps.
        for (const auto& member : molvane::EnumTraits<TutorialType>::members)
            game.user->ModifTutorialProgress(member.value, true);
        RunFor(7.0f);
        // The shipped texts in English, whatever an earlier game of the same run left behind.
        texts = texttest::UseShippedTexts();
    }
    ~PillsTest() override {
        engine::FontMetrics::Install(nullptr);
        engine::Destroy(game.main);
        app.Step(0.1f);
        engine::Application::SetPersistentDataPath({});
    }

    // Steps `seconds` of frames and checks the pills on each.
    void RunFor(float seconds, bool check = false) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            app.Step(kFrame);
            if (!check) continue;
            for (const std::string& overlap : Overlaps(*game.ui)) seen.insert(overlap);
        }
    }
    RewardPopup* OpenReward(std::vector<RewardPopupItem> rewards) {
        auto* popup = game.ui->Open<RewardPopup>(Define::UIName::REWARD_POPUP);
        if (popup) popup->Init(rewards, {}, false);
        return popup;
    }
    template <class T>
    T* Shown(const char* identifier) {
        molvane::BaseUIView* view = nullptr;
        return game.ui->IsSpecificViewShown(identifier, view) ? dynamic_cast<T*>(view) : nullptr;
    }
    std::string Seen() const {
        std::string all;
        for (const std::string& line : seen) all += line + "\n";
        return all;
    }

    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    engine::Application app;
    GameComposition::Objects game;
    std::unique_ptr<tessaro::localization::LocalizationConfig> texts;
    std::set<std::string> seen;
};

TEST_F(PillsTest, PopupCountersStayClearOfTheHudTheWinPopupAndTheHomeBar) {
    ASSERT_TRUE(game.game->IsPlaying());
    game.user->AddCoin(1250, "test");
    RunFor(0.5f, true);
    screentest::LookShots("pills-level");

    // Buying a booster in the level shows the coins on the popup, over the HUD.
    auto* buy = game.ui->Open<BuyBoosterPopup>(Define::UIName::BUY_BOOSTER_POPUP);
    ASSERT_NE(buy, nullptr);
    buy->Init(BoosterType::Freeze);
    RunFor(1.0f, true);
    screentest::LookShots("pills-buy-booster");
    game.ui->CloseCurrentInLayer(molvane::EUILayer::Popup);
    RunFor(1.0f, true);

    // The win popup over the level's HUD.
    game.game->Win();
    RunFor(4.0f, true);
    auto* win = Shown<WinSpecialPopup>(Define::UIName::WIN_SPECIAL_POPUP);
    ASSERT_NE(win, nullptr);
    screentest::LookShots("pills-win-popup");

    // The win chest's rewards open over the win popup, which stays.
    ASSERT_NE(OpenReward({RewardPopupItem::OfCoins(300),
                          RewardPopupItem::OfBooster(static_cast<int>(BoosterType::Freeze), 1)}),
              nullptr);
    RunFor(1.0f, true);
    screentest::LookShots("pills-chest-reward-over-win");
    game.ui->CloseCurrentInLayer(molvane::EUILayer::Popup);
    RunFor(1.0f, true);

    // The claim closes the win popup while its coins open over the HUD.
    win->OnClickClaim();
    RunFor(0.25f, true);
    screentest::LookShots("pills-claim-reward-opening");
    RunFor(1.0f, true);
    screentest::LookShots("pills-claim-reward");
    EXPECT_NE(Shown<RewardPopup>(Define::UIName::REWARD_POPUP), nullptr);

    // A reward at home, under the coins and stars of the top bar.
    game.ui->CloseAllInLayer(molvane::EUILayer::Popup);
    game.manager->BackToHomeMenu(nullptr);
    RunFor(1.0f);
    HomeMenu::RaiseTabTypeChanged(HomeTabType::Home);
    RunFor(1.0f);
    game.ui->CloseAllInLayer(molvane::EUILayer::Popup);
    ASSERT_NE(OpenReward({RewardPopupItem::OfCoins(500)}), nullptr);
    RunFor(1.0f, true);
    screentest::LookShots("pills-home-reward");

    EXPECT_TRUE(seen.empty()) << seen.size() << " pairs of pills over each other:\n" << Seen();
}

}  // namespace
