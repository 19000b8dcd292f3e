/*
 * Runs the home screen's opening sequence, follows the chosen tab and builds the menu's view tree.
 * Opening starts a coroutine that waits for the loading view to go and then awaits a fixed list of
 * popup steps. A step looks up its manager, opens a view if its condition holds, and in most cases
 * waits until that view is inactive or destroyed. The steps are static and know nothing of the
 * menu, so the chain itself checks between them that the menu is still there. Tab changes travel
 * through a static event that the menu joins in `Awake` and resets in `OnDestroy`.
 */
#include "home/HomeMenu.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeCast.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/FrameHomeCurrency.h"
#include "gameplay/screens/GameScreenServices.h"
#include "gameplay/screens/HudCurrencyType.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/ViewBuilder.h"
#include "gameplay/tutorial/TutorialChristmasEvent.h"
#include "home/bars/HomeLeftSideBar.h"
#include "home/bars/HomeRightSideBar.h"
#include "home/bars/HomeTopBar.h"
#include "home/bars/HomeWinStreak.h"
#include "home/leaderboard/LeaderboardTab.h"
#include "home/shop/ShopTab.h"
#include "home/tabs/HomeBottomBarButton.h"
#include "home/tabs/HomeTab.h"
#include "home/tabs/SkinTab.h"
#include "meta/collection/CollectionTab.h"
#include "meta/dailybonus/DailyBonusManager.h"
#include "meta/events/ChristmasEventManager.h"
#include "meta/vip/VipMemberManager.h"
#include "meta/winstreak/WinStreakManager.h"
#include "services/iap/GameIAP.h"

void HomeMenu::RaiseTabTypeChanged(HomeTabType tab) {
    if (HomeMenuEvents::OnTabTypeChanged.HasListeners()) HomeMenuEvents::OnTabTypeChanged.Invoke(tab);
}

void HomeMenu::Awake() {
    molvane::BaseUIView::Awake();
    // The listener captures the bare `this`, so it must not outlive the menu; `OnDestroy` replaces
    // the whole event for that reason.
    _tabToken = HomeMenuEvents::OnTabTypeChanged.Add([this](HomeTabType tab) { OnTabChanged(tab); });
    // A reward popup's claim asks every bottom button to look at its red dots again.
    RewardPopup::HomeBottomBarCheckButtonReddot = [] {
        // Captures nothing, so the stored callback stays valid after this menu is destroyed; with
        // no buttons listening it does nothing.
        if (HomeMenuEvents::CheckButtonReddot.HasListeners()) HomeMenuEvents::CheckButtonReddot.Invoke();
    };
}

void HomeMenu::OnDestroy() {
    // The menu takes every tab listener with it.
    HomeMenuEvents::OnTabTypeChanged = engine::Event<HomeTabType>();
    // The token belonged to the event that was just replaced, so it no longer identifies anything.
    _tabToken = 0;
    molvane::BaseUIView::OnDestroy();
}

void HomeMenu::OnOpen() {
    molvane::BaseUIView::OnOpen();
    if (HomeTopBar* bar = homeTopBar.get()) bar->Init();
    // The menu is reused between openings. A chain from the previous opening may still be waiting,
    // and without this stop two chains could open popups side by side.
    StopCoroutine(_chain);
    _chain = StartCoroutine(WaitLoadingThenShowPopup(engine::Ref<HomeMenu>(this)));
}

// Takes the menu as a reference by value, so the coroutine keeps its own copy across the waits and
// can tell when the menu has gone.
engine::Routine HomeMenu::WaitLoadingThenShowPopup(engine::Ref<HomeMenu> self) {
    // With no live UI manager this is false, so the wait ends instead of holding the chain for
    // ever.
    std::function<bool()> loading = [] {
        const molvane::UIManager* ui =
            molvane::UIManager::IsSingletonAlive() ? molvane::UIManager::I() : nullptr;
        return ui && ui->IsSpecificViewShown(Define::UIName::LOADING_UI);
    };
    co_await engine::WaitWhile(loading);
    // The menu may have been destroyed while the loading view was up.
    if (!self) co_return;
    co_await ShowPopup(self);
}

engine::Task<void> HomeMenu::ShowPopup(engine::Ref<HomeMenu> self) {
    // Each offer waits for the one before it to close; a closed menu ends the chain where it stands.
    using Step = engine::Task<void> (*)();
    // The table's order is the order on screen. The win streak rewards come before the VIP reward,
    // and both use the same reward popup.
    static constexpr Step kSteps[] = {
        &ShowRatePopup,        &ShowDailyBonusPopup,        &ShowWinTreakPopup,
        &ShowStarterPackPopup, &ShowChristmasEventTutorial, &ShowVipMemberRewardPopup};
    for (const Step step : kSteps) {
        // Tested before each step, since the step before may have waited for a long time and the
        // menu may have closed or gone meanwhile.
        if (!self || !self->gameObject()->activeInHierarchy()) co_return;
        co_await step();
    }
    if (!self || !self->gameObject()->activeInHierarchy()) co_return;
    // Goes through the event rather than setting the field, so the other listeners hear of it too;
    // this menu's own listener then records Home as the current tab.
    RaiseTabTypeChanged(HomeTabType::Home);
}

namespace {

molvane::UIManager* Ui() {
    return molvane::UIManager::IsSingletonAlive() ? molvane::UIManager::I() : nullptr;
}

bool Shown(const char* id) {
    const molvane::UIManager* ui = Ui();
    return ui && ui->IsSpecificViewShown(id);
}

// Null when there is no live manager or the manager returns none. Callers may hand that straight
// to `IsOpen`, which treats it as closed.
molvane::BaseUIView* OpenView(const char* id) {
    molvane::UIManager* ui = Ui();
    return ui ? ui->Open(id) : nullptr;
}

// `view` is filled by the query and stays null if nothing fills it, so the returned flag isn't
// needed.
molvane::BaseUIView* ShownView(const char* id) {
    molvane::BaseUIView* view = nullptr;
    const molvane::UIManager* ui = Ui();
    if (ui) ui->IsSpecificViewShown(id, view);
    return view;
}

std::vector<RewardPopupItem> PopupItems(const std::vector<RewardData>& rewards) {
    std::vector<RewardPopupItem> items;
    items.reserve(rewards.size());
    for (const RewardData& reward : rewards) items.push_back(GameScreenServices::FromRewardData(reward));
    return items;
}

}  // namespace

// The predicate copies a reference, not the pointer, so a view destroyed during the wait reads as
// closed. A null view gives false at the first test, and a step whose popup failed to open moves
// on without a special case.
std::function<bool()> HomeMenu::IsOpen(molvane::BaseUIView* view) {
    engine::Ref<molvane::BaseUIView> ref(view);
    return [ref] { return ref && ref->gameObject()->activeInHierarchy(); };
}

// Asks for a rating at most twice, steered by a counter of requests left. With 2 left, the first
// comes at stage 3 or later and notes that stage; with 1 left, the second needs three stages more.
// A first request at stage 5 thus allows the second from stage 8, and at 0 neither condition can
// hold.
engine::Task<void> HomeMenu::ShowRatePopup() {
    UserData* user = UserData::I();
    if (!user) co_return;
    const int32_t stage = user->Stage();
    const int32_t remain = user->RateShowRemain();
    const bool first = remain == 2 && stage >= 3;
    const bool second = remain == 1 && stage >= user->LevelShow() + 3;
    if (!first && !second) co_return;
    if (first) user->SetLevelShow(stage);
    molvane::BaseUIView* popup = OpenView(Define::UIName::RATING_POPUP);
    // The request is counted before the wait, so it stays counted even if the menu goes away while
    // the popup is open.
    user->SetRateShowRemain(remain - 1);
    {
        const std::function<bool()> open = IsOpen(popup);
        co_await engine::WaitWhile(open);
    }
}

engine::Task<void> HomeMenu::ShowDailyBonusPopup() {
    const DailyBonusManager* daily = DailyBonusManager::I();
    if (daily && daily->IsPopupShowable()) {
        const std::function<bool()> open = IsOpen(OpenView(Define::UIName::DAILY_BONUS_POPUP));
        co_await engine::WaitWhile(open);
    }
    // Awaited with or without a popup, so the next step starts at least one frame later.
    co_await engine::NextFrame();
}

engine::Task<void> HomeMenu::ShowWinTreakPopup() {
    // The loop below opens this same view with new content, so a reward popup that is already up
    // is waited out first.
    if (Shown(Define::UIName::REWARD_POPUP)) {
        const std::function<bool()> open = IsOpen(ShownView(Define::UIName::REWARD_POPUP));
        co_await engine::WaitWhile(open);
    }
    std::vector<RewardData> list;
    // Shows one popup for each reward the manager hands out: two pending rewards give two popups
    // in turn, and the first refusal ends the loop. The manager is fetched anew on each pass
    // because a wait lies in between.
    while (WinStreakManager* streak = WinStreakManager::I()) {
        if (!streak->TryReceiveWinTreakReward(list)) break;
        molvane::UIManager* ui = Ui();
        auto* popup = ui ? ui->Open<RewardPopup>(Define::UIName::REWARD_POPUP) : nullptr;
        if (popup) popup->Init(PopupItems(list), nullptr, true);
        {
            const std::function<bool()> open = IsOpen(popup);
            co_await engine::WaitWhile(open);
        }
        // Emptied so that the next pass can't show these rewards again, whether the manager
        // replaces the list or adds to it.
        list.clear();
        // Raised once the popup has closed. The manager is looked up again, as it may have gone
        // during the wait.
        if (WinStreakManager* after = WinStreakManager::I()) after->InvokeOnReceiveWinStreakRewardEvent();
    }
}

// If the pack is already on screen, this waits a single frame and lets the chain go on, not until
// the popup closes. Otherwise the offer needs a live shop, a pack not yet bought and its unlock
// condition met.
engine::Task<void> HomeMenu::ShowStarterPackPopup() {
    if (Shown(Define::UIName::STARTER_PACK_POPUP)) {
        co_await engine::NextFrame();
        co_return;
    }
    const GameIAP* iap = GameIAP::IsSingletonAlive() ? GameIAP::I() : nullptr;
    if (iap && !iap->IsAlreadyPurchased(Define::IapID::STARTER_PACK) && iap->IsUnlockStarterPack()) {
        {
            const std::function<bool()> open = IsOpen(OpenView(Define::UIName::STARTER_PACK_POPUP));
            co_await engine::WaitWhile(open);
        }
        co_return;
    }
    co_await engine::NextFrame();
}

// Follows the starter pack's pattern: one frame if the tutorial is already up or not due,
// otherwise open it and wait for it to close.
engine::Task<void> HomeMenu::ShowChristmasEventTutorial() {
    if (Shown(Define::UIName::TUTORIAL_CHRISTMAS_EVENT)) {
        co_await engine::NextFrame();
        co_return;
    }
    const ChristmasEventManager* event = ChristmasEventManager::I();
    molvane::UIManager* ui = Ui();
    if (event && ui && event->IsReadyShowTutorial()) {
        auto* tutorial = ui->Open<TutorialChristmasEvent>(Define::UIName::TUTORIAL_CHRISTMAS_EVENT);
        if (tutorial) tutorial->Init(false);
        {
            // If the tutorial didn't open, the null pointer makes this false and the wait ends at
            // once.
            const std::function<bool()> open = IsOpen(tutorial);
            co_await engine::WaitWhile(open);
        }
        co_return;
    }
    co_await engine::NextFrame();
}

engine::Task<void> HomeMenu::ShowVipMemberRewardPopup() {
    // With a reward popup already up, no claim is tried on this opening, so its content isn't
    // replaced.
    if (Shown(Define::UIName::REWARD_POPUP)) {
        co_await engine::NextFrame();
        co_return;
    }
    if (VipMemberManager* vip = VipMemberManager::I())
        vip->TryClaimDailyVipMemberReward([](const std::vector<RewardData>& rewards) {
            molvane::UIManager* ui = Ui();
            if (auto* popup = ui ? ui->Open<RewardPopup>(Define::UIName::REWARD_POPUP) : nullptr)
                popup->Init(PopupItems(rewards), nullptr, false);
        });
    // Covers a claim whose callback has already run and opened the popup. A callback that runs
    // later still shows its rewards, but the chain doesn't wait for it.
    if (Shown(Define::UIName::REWARD_POPUP)) {
        const std::function<bool()> open = IsOpen(ShownView(Define::UIName::REWARD_POPUP));
        co_await engine::WaitWhile(open);
    }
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
    // The root stays inactive until the tree is complete and the view's references are set; the
    // last step switches it on.
    root->gameObject()->SetActive(false);
    auto* view = root->gameObject()->AddComponent<HomeMenu>();
    engine::RectTransform* logo = ViewBuilder::TitleBackdrop(root, 0.25f, 0);

    engine::RectTransform* top = ViewBuilder::Rect("TopBar", root, {0.5f, 1}, {1080, 170}, {0, -95});
    HomeTopBar* topBar = HomeTopBar::Build(top);
    view->homeTopBar = engine::Ref<HomeTopBar>(topBar);
    view->coinFrame = topBar->coinCurrencyFrame;
    view->starFrame = topBar->starCurrencyFrame;
    view->topBar = engine::Ref<engine::RectTransform>(top);

    engine::RectTransform* content = ViewBuilder::Stretch("TabContent", root);
    // Keeps the content between the bars. The bottom bar is 230 high; the top bar, 170 high and
    // centred 95 below the edge, ends at 180, which leaves 10 units free above the content.
    content->SetOffsetMin({0, 230});
    content->SetOffsetMax({0, -190});
    view->tabContent = engine::Ref<engine::RectTransform>(content);
    HomeTab* home = HomeTab::Build(content);
    // Moved from the root into the Home tab's panel, so the logo shows and hides with that tab.
    logo->SetParent(home->homeTabPanel->transform(), false);
    logo->SetAnchoredPosition({0, 380});
    // Narrower, to fit between the side bars.
    logo->SetSizeDelta({600, 250});
    // New sizes for the logo's two texts, whose 560 width leaves 20 on either side of the narrowed
    // 600 logo. The names must match the children `TitleBackdrop` creates; an entry without a
    // matching text is skipped.
    const struct {
        const char* name;
        float width, height, y, fontSize;
    } logoTexts[] = {{"Title", 560, 140, 22, 104}, {"Tagline", 560, 56, -72, 34}};
    for (const auto& t : logoTexts) {
        auto* rect = engine::TypeCast<engine::RectTransform*>(logo->Find(t.name));
        engine::Text* text = rect ? rect->gameObject()->GetComponent<engine::Text>() : nullptr;
        if (!text) continue;
        rect->SetSizeDelta({t.width, t.height});
        rect->SetAnchoredPosition({0, t.y});
        text->SetFontSize(t.fontSize);
    }
    // The side bars and the win streak show on the Home tab, over its picture.
    engine::Transform* homePanel = home->homeTabPanel->transform();
    HomeWinStreak::Build(homePanel);
    HomeLeftSideBar::Build(homePanel);
    HomeRightSideBar::Build(homePanel);
    // The ranking is laid out on the space between the bars.
    engine::Resources::Instantiate(LeaderboardTab::PATH, content);
    ShopTab::Build(content);
    SkinTab::Build(content);
    // Hidden like the other tabs until its tab is chosen (the menu opens on Home, behind the
    // start-up popups).
    if (CollectionTab* collection = CollectionTab::Build(content))
        if (engine::GameObject* page = collection->collectionTab.get()) page->SetActive(false);

    // Anchored to the bottom edge with its centre at 115, half its height, so it rests exactly on
    // that edge.
    engine::RectTransform* bar = ViewBuilder::Rect("BottomBar", root, {0.5f, 0}, {1080, 230}, {0, 115});
    ViewBuilder::AddImage(bar, "UI/HUD/top_bar");
    view->bottomBar = engine::Ref<engine::RectTransform>(bar);
    // The order here is the order from left to right; Home must stay third to keep the middle
    // place.
    const TabButton buttons[] = {
        {HomeTabType::Shop, "UI/Icons/tab_shop", "STRING_HOME_TAB_SHOP"},
        {HomeTabType::Skin, "UI/Icons/tab_skin", "STRING_HOME_TAB_SKIN"},
        {HomeTabType::Home, "UI/Icons/tab_home", "STRING_HOME_TAB_HOME"},
        {HomeTabType::Collection, "UI/Icons/tab_collection", "STRING_HOME_TAB_COLLECTION"},
        {HomeTabType::Leaderboard, "UI/Icons/tab_leaderboard", "STRING_HOME_TAB_LEADERBOARD"}};
    // Each button gets 1080 / 5 = 216. Counting from the middle, index 0 lies at -2 * 216 = -432,
    // index 2 at 0 and index 4 at 432. The 5 here, the loop's limit and the offset of 2 must
    // change together with the table.
    constexpr float kWidth = 1080.0f / 5;
    for (int i = 0; i < 5; ++i)
        HomeBottomBarButton::Build(bar, buttons[i].tab, buttons[i].icon, buttons[i].key,
                                   {(static_cast<float>(i) - 2) * kWidth, 0}, kWidth);
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

// Constructed during static initialisation, which makes the builder known under this name before
// the menu is first opened.
const engine::PrefabRegistrar kHomeMenu(std::string("UI/") + Define::UIName::HOME_MENU, BuildHomeMenu);

}  // namespace
