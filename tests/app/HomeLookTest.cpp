// The home screen as a player sees it: the top bar's counters and buttons keep clear of one another
// at both window sizes, and the tabs, the popups of the start-up chain and the settings are drawn in
// English, German and Vietnamese into build-test/screenshots/look/ for a look.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/app/Screen.h"
#include "engine/backend/SdlFonts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/TutorialType.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/startup/GameComposition.h"
#include "gameplay/startup/MainManager.h"
#include "home/HomeMenu.h"
#include "home/bars/HomeTopBar.h"
#include "home/tabs/HomeBottomBarButton.h"
#include "meta/dailybonus/DailyBonusManager.h"
#include "tests/app/EveryLayer.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/foundation/ShippedTexts.h"
#include "tests/gameplay/GameSceneSupport.h"
#include "tests/gameplay/LookShots.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using tessaro::localization::LocalizationManager;

class HomeLookTest : public testing::Test {
protected:
    HomeLookTest() {
        engine::Device::SetUniqueIdentifier("home-look");
        // The game's own font where this machine can open it, as the pictures draw it.
        if (engine::SdlFonts::Shared().Available()) engine::FontMetrics::Install(&engine::SdlFonts::Shared());
        game = apptest::ComposeEveryLayer(folder.path(), 5, 1);
        for (const auto& member : molvane::EnumTraits<TutorialType>::members)
            game.user->ModifTutorialProgress(member.value, true);
        app.RunFor(7.0f, kFrame);
        texts = texttest::UseShippedTexts();
    }
    ~HomeLookTest() override {
        engine::Screen::SetSize(1080, 1920);
        engine::FontMetrics::Install(nullptr);
        engine::Destroy(game.main);
        app.Step(0.1f);
        engine::Application::SetPersistentDataPath({});
    }

    // The home screen at `stage`, with nothing of the start-up chain due.
    HomeMenu* GoHome(int stage) {
        game.user->SetStage(stage);
        game.user->SetRateShowRemain(0);
        if (DailyBonusManager* daily = DailyBonusManager::I()) daily->isSelfOpen = true;
        game.ui->CloseAllInLayer(molvane::EUILayer::Popup);
        game.manager->BackToHomeMenu(nullptr);
        app.RunFor(1.0f, kFrame);
        game.ui->CloseAllInLayer(molvane::EUILayer::Popup);
        app.RunFor(0.5f, kFrame);
        molvane::BaseUIView* view = nullptr;
        game.ui->IsSpecificViewShown(Define::UIName::HOME_MENU, view);
        return dynamic_cast<HomeMenu*>(view);
    }

    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    engine::Application app;
    GameComposition::Objects game;
    std::unique_ptr<tessaro::localization::LocalizationConfig> texts;
};

std::string PathOf(const engine::Transform* t, const engine::Transform* top) {
    std::string path;
    for (; t && t != top; t = t->parent()) path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path;
}

// The top bar's pictures that are drawn, each with the widget of the bar it belongs to (the counter
// or button that is a direct child of the bar).
struct Piece {
    std::string widget;
    std::string where;
    engine::Rect rect;
};

std::vector<Piece> PiecesOf(const engine::RectTransform* bar) {
    std::vector<Piece> pieces;
    for (const engine::Image* image : bar->gameObject()->GetComponentsInChildren<engine::Image>()) {
        if (!image->enabled() || image->color().a <= 0) continue;
        const auto* rect = image->GetComponent<engine::RectTransform>();
        const engine::Transform* widget = rect->transform();
        while (widget->parent() && widget->parent() != bar->transform()) widget = widget->parent();
        std::string name = widget->gameObject()->name();
        // The members' crown is worn by the star counter.
        if (name == "VipBadge") name = "FrameStar";
        pieces.push_back({name, PathOf(rect->transform(), bar->transform()), rect->WorldRect()});
    }
    return pieces;
}

// Whether `a` and `b` come closer than `gap` to each other.
bool Intersect(const engine::Rect& a, const engine::Rect& b, float gap = 0) {
    return a.xMin() < b.xMax() + gap && b.xMin() < a.xMax() + gap && a.yMin() < b.yMax() + gap &&
           b.yMin() < a.yMax() + gap;
}

// The clear space, in pixels of the 1080-wide layout, between two widgets of the top bar.
constexpr float kBarGap = 12;
// The rim of a chosen tab's tile, that its name keeps clear of.
constexpr float kRim = 6;

TEST_F(HomeLookTest, TheTopBarsCountersAndButtonsNeverOverlapAtEitherWindowSize) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{540, 960}, Size{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        engine::Screen::SetSize(size.width, size.height);
        HomeMenu* home = GoHome(12);
        ASSERT_NE(home, nullptr);
        app.RunFor(0.2f, kFrame);
        const engine::RectTransform* bar = home->topBar.get();
        ASSERT_NE(bar, nullptr);
        const std::vector<Piece> pieces = PiecesOf(bar);
        const float gap = kBarGap * static_cast<float>(size.width) / 1080.0f;
        std::set<std::string> widgets;
        for (const Piece& piece : pieces) widgets.insert(piece.widget);
        EXPECT_EQ(widgets.size(), 4u) << "the coins, the stars and two buttons";
        for (size_t a = 0; a < pieces.size(); ++a)
            for (size_t b = a + 1; b < pieces.size(); ++b)
                if (pieces[a].widget != pieces[b].widget) {
                    EXPECT_FALSE(Intersect(pieces[a].rect, pieces[b].rect, gap))
                        << pieces[a].where << " [" << pieces[a].rect.xMin() << ", " << pieces[a].rect.xMax()
                        << "] over " << pieces[b].where << " [" << pieces[b].rect.xMin() << ", "
                        << pieces[b].rect.xMax() << "]";
                }
    }
}

// Each tab's name, shown on its raised tile when the tab is chosen, fits its cell on one line in every
// language and stays clear of the tab's icon.
TEST_F(HomeLookTest, EveryTabNameFitsItsCellBelowItsIconInEveryLanguage) {
    HomeMenu* home = GoHome(12);
    ASSERT_NE(home, nullptr);
    LocalizationManager& manager = *LocalizationManager::Instance();
    std::vector<std::string> faults;
    int measured = 0;
    for (const engine::SystemLanguage language : LocalizationManager::SupportedLanguages()) {
        if (!manager.HasLanguage(language)) continue;
        manager.SetCurrentLanguage(language);
        for (const HomeBottomBarButton* button :
             home->gameObject()->GetComponentsInChildren<HomeBottomBarButton>(true)) {
            engine::Transform* select = button->selectGroup ? button->selectGroup->transform() : nullptr;
            ASSERT_NE(select, nullptr);
            button->selectGroup->SetActive(true);
            app.Step(kFrame);
            const auto* name = engine::TypeCast<engine::RectTransform*>(select->Find("Name"));
            const auto* icon = engine::TypeCast<engine::RectTransform*>(select->Find("Icon"));
            ASSERT_TRUE(name && icon);
            const engine::Text* label = name->gameObject()->GetComponent<engine::Text>();
            const engine::Rect box = name->rect();
            const engine::Vector2 size = label->Measure(label->wrap() ? box.width : 0);
            const float lineHeight = label->Measure(0).y;
            // The window draws each glyph at its own pixel size: a small window rounds them wider.
            float drawn = size.x;
            if (engine::SdlFonts::Shared().Available())
                for (const float scale : {0.5f, 1.0f})
                    drawn = std::max(
                        drawn, engine::SdlFonts::Shared()
                                       .Measure(label->text(),
                                                engine::SdlFonts::PixelSize(label->fontSize() * scale), true,
                                                false, false)
                                       .x /
                                   scale);
            ++measured;
            const std::string where = std::to_string(static_cast<int>(language)) + " \"" + label->text() +
                                      "\" at " + std::to_string(label->fontSize()) + ": " +
                                      std::to_string(size.x) + " x " + std::to_string(size.y) + " in " +
                                      std::to_string(box.width) + " x " + std::to_string(box.height);
            if (size.x > box.width + 0.5f || size.y > box.height + 0.5f)
                faults.push_back(where + " does not fit");
            if (size.y > lineHeight + 0.5f) faults.push_back(where + " takes more than one line");
            if (Intersect(name->WorldRect(), icon->WorldRect())) faults.push_back(where + " covers the icon");
            const auto* tile = engine::TypeCast<engine::RectTransform*>(select->Find("Tile"));
            const engine::Rect inside = tile ? tile->WorldRect() : engine::Rect{};
            if (name->WorldRect().xMin() < inside.xMin() || name->WorldRect().xMax() > inside.xMax())
                faults.push_back(where + " reaches past its tile");
            // As drawn, the text keeps clear of the tile's rim.
            if (drawn > tile->rect().width - 2 * kRim)
                faults.push_back(where + " is drawn " + std::to_string(drawn) + " wide on its tile");
            button->selectGroup->SetActive(button->IsSelect(HomeTabType::Home));
        }
    }
    manager.SetCurrentLanguage(engine::SystemLanguage::English);
    EXPECT_EQ(measured, 5 * static_cast<int>(LocalizationManager::SupportedLanguages().size()));
    std::string all;
    for (const auto& line : faults) all += line + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

// Every tab of the home screen, the start-up chain's popups and the settings, in three languages.
TEST_F(HomeLookTest, HomeScreensInEnglishGermanAndVietnamese) {
    const struct {
        engine::SystemLanguage language;
        const char* code;
    } languages[] = {{engine::SystemLanguage::English, "en"},
                     {engine::SystemLanguage::German, "de"},
                     {engine::SystemLanguage::Vietnamese, "vi"}};
    const struct {
        HomeTabType tab;
        const char* name;
    } tabs[] = {{HomeTabType::Home, "home"},
                {HomeTabType::Shop, "shop"},
                {HomeTabType::Skin, "skins"},
                {HomeTabType::Collection, "collection"},
                {HomeTabType::Leaderboard, "leaderboard"}};
    const struct {
        const char* id;
        const char* name;
    } popups[] = {{Define::UIName::SETTING_POPUP, "settings"},
                  {Define::UIName::RATING_POPUP, "rating"},
                  {Define::UIName::DAILY_BONUS_POPUP, "daily-bonus"},
                  {Define::UIName::STARTER_PACK_POPUP, "starter-pack"},
                  {Define::UIName::VIP_MEMBER_POPUP, "vip-member"}};
    game.user->AddCoin(12345, "test");
    for (const auto& language : languages) {
        LocalizationManager::Instance()->SetCurrentLanguage(language.language);
        ASSERT_NE(GoHome(12), nullptr);
        const std::string prefix = std::string("home-") + language.code + "-";
        for (const auto& tab : tabs) {
            HomeMenu::RaiseTabTypeChanged(tab.tab);
            app.RunFor(1.0f, kFrame);
            screentest::LookShots(prefix + tab.name);
        }
        HomeMenu::RaiseTabTypeChanged(HomeTabType::Home);
        app.RunFor(1.0f, kFrame);
        for (const auto& popup : popups) {
            game.ui->Open(popup.id);
            app.RunFor(1.0f, kFrame);
            screentest::LookShots(prefix + popup.name);
            game.ui->CloseAllInLayer(molvane::EUILayer::Popup);
            app.RunFor(1.0f, kFrame);
        }
    }
    LocalizationManager::Instance()->SetCurrentLanguage(engine::SystemLanguage::English);
}

}  // namespace
