#include "home/HomeMenu.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/FrameHomeCurrency.h"
#include "gameplay/screens/HudCurrencyType.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/ViewBuilder.h"
#include "home/shop/ShopTab.h"
#include "home/tabs/HomeBottomBarButton.h"
#include "home/tabs/HomeTab.h"
#include "home/tabs/HomeTabPlaceholder.h"
#include "home/tabs/SkinTab.h"
#include "meta/collection/CollectionTab.h"

void HomeMenu::RaiseTabTypeChanged(HomeTabType tab) {
    if (HomeMenuEvents::OnTabTypeChanged.HasListeners()) HomeMenuEvents::OnTabTypeChanged.Invoke(tab);
}

void HomeMenu::Awake() {
    molvane::BaseUIView::Awake();
    _tabToken = HomeMenuEvents::OnTabTypeChanged.Add([this](HomeTabType tab) { OnTabChanged(tab); });
    // A reward popup's claim asks every bottom button to look at its red dots again.
    RewardPopup::HomeBottomBarCheckButtonReddot = [] {
        if (HomeMenuEvents::CheckButtonReddot.HasListeners()) HomeMenuEvents::CheckButtonReddot.Invoke();
    };
}

void HomeMenu::OnDestroy() {
    // The menu takes every tab listener with it.
    HomeMenuEvents::OnTabTypeChanged = engine::Event<HomeTabType>();
    _tabToken = 0;
    molvane::BaseUIView::OnDestroy();
}

void HomeMenu::OnOpen() {
    molvane::BaseUIView::OnOpen();
    // The top bar: the player's coins (more of them in the shop) and stars.
    const UserData* user = UserData::I();
    if (FrameHomeCurrency* coins = coinFrame.get())
        coins->Init(user ? user->Coin() : 0, [] { RaiseTabTypeChanged(HomeTabType::Shop); });
    if (FrameHomeCurrency* stars = starFrame.get()) stars->Init(user ? user->Star() : 0, nullptr);
    StopCoroutine(_chain);
    _chain = StartCoroutine(WaitLoadingThenShowPopup(engine::Ref<HomeMenu>(this)));
}

engine::Routine HomeMenu::WaitLoadingThenShowPopup(engine::Ref<HomeMenu> self) {
    std::function<bool()> loading = [] {
        const molvane::UIManager* ui =
            molvane::UIManager::IsSingletonAlive() ? molvane::UIManager::I() : nullptr;
        return ui && ui->IsSpecificViewShown(Define::UIName::LOADING_UI);
    };
    co_await engine::WaitWhile(loading);
    if (!self) co_return;
    co_await ShowPopup(self);
}

engine::Task<void> HomeMenu::ShowPopup(engine::Ref<HomeMenu> self) {
    // The start-up offers (rating, daily bonus, win-streak rewards, starter pack, the seasonal
    // lesson, the VIP reward) join the chain here, each waiting for its popup to close.
    if (!self) co_return;
    RaiseTabTypeChanged(HomeTabType::Home);
}

namespace {

struct TabButton {
    HomeTabType tab;
    const char* icon;
    const char* key;
};

// The template ("UI/Menu/HomeMenu"): the shop's picture behind a soft veil, the top bar with the
// player's coins and stars, the content area that holds the five tabs, and the bottom bar of tab
// buttons with Home in the middle. Each tab builds its own content.
engine::GameObject* BuildHomeMenu(engine::Transform* parent) {
    engine::RectTransform* root = ViewBuilder::Root("HomeMenu", parent);
    root->gameObject()->SetActive(false);
    auto* view = root->gameObject()->AddComponent<HomeMenu>();
    engine::RectTransform* logo = ViewBuilder::TitleBackdrop(root, 0.25f, 0);

    engine::RectTransform* top = ViewBuilder::Rect("TopBar", root, {0.5f, 1}, {1080, 170}, {0, -95});
    view->coinFrame = engine::Ref<FrameHomeCurrency>(
        FrameHomeCurrency::Build(top, HudCurrencyType::Coin, {0, 0.5f}, {230, 0}));
    view->starFrame = engine::Ref<FrameHomeCurrency>(
        FrameHomeCurrency::Build(top, HudCurrencyType::Star, {1, 0.5f}, {-230, 0}));
    view->starFrame->getMoreButton->gameObject()->SetActive(false);
    view->topBar = engine::Ref<engine::RectTransform>(top);

    engine::RectTransform* content = ViewBuilder::Stretch("TabContent", root);
    content->SetOffsetMin({0, 230});
    content->SetOffsetMax({0, -190});
    view->tabContent = engine::Ref<engine::RectTransform>(content);
    HomeTab* home = HomeTab::Build(content);
    logo->SetParent(home->homeTabPanel->transform(), false);
    logo->SetAnchoredPosition({0, 400});
    HomeTabPlaceholder::Build(content, HomeTabType::Leaderboard, "STRING_HOME_TAB_LEADERBOARD",
                              "STRING_HOME_LEADERBOARD_DESC", "UI/Icons/tab_leaderboard");
    ShopTab::Build(content);
    SkinTab::Build(content);
    CollectionTab::Build(content);

    engine::RectTransform* bar = ViewBuilder::Rect("BottomBar", root, {0.5f, 0}, {1080, 230}, {0, 115});
    ViewBuilder::AddImage(bar, "UI/HUD/top_bar");
    view->bottomBar = engine::Ref<engine::RectTransform>(bar);
    const TabButton buttons[] = {
        {HomeTabType::Shop, "UI/Icons/tab_shop", "STRING_HOME_TAB_SHOP"},
        {HomeTabType::Skin, "UI/Icons/tab_skin", "STRING_HOME_TAB_SKIN"},
        {HomeTabType::Home, "UI/Icons/tab_home", "STRING_HOME_TAB_HOME"},
        {HomeTabType::Collection, "UI/Icons/tab_collection", "STRING_HOME_TAB_COLLECTION"},
        {HomeTabType::Leaderboard, "UI/Icons/tab_leaderboard", "STRING_HOME_TAB_LEADERBOARD"}};
    constexpr float kWidth = 1080.0f / 5;
    for (int i = 0; i < 5; ++i)
        HomeBottomBarButton::Build(bar, buttons[i].tab, buttons[i].icon, buttons[i].key,
                                   {(static_cast<float>(i) - 2) * kWidth, 0}, kWidth);
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

const engine::PrefabRegistrar kHomeMenu(std::string("UI/") + Define::UIName::HOME_MENU, BuildHomeMenu);

}  // namespace
