/*
 * Builds the Shop tab's scrolling list in code and keeps it in step with purchases and tab
 * changes. Build lays out the title, viewport and content column and wires the references; Start
 * then fills the column through InitShop, which clears it and makes the cards anew from the shop
 * config. Each bundle card gets a callback into InitShop, so a purchase rebuilds the list it came
 * from. The tab event shows or hides the root object and refreshes the free-coins card when the
 * shop comes into view.
 */
#include "home/shop/ShopTab.h"

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/screens/ViewBuilder.h"
#include "home/shop/AdItemView.h"
#include "home/shop/GeneralItemView.h"
#include "home/shop/HomeShop.h"
#include "home/shop/ShopCardTemplates.h"
#include "home/shop/SpecialItemView.h"
#include "services/ads/GameAds.h"
#include "services/iap/ShopConfig.h"

void ShopTab::Awake() {
    // The lambda holds a bare pointer to this tab, so OnDestroy has to remove it with the token
    // kept here.
    _tabToken = HomeMenuEvents::OnTabTypeChanged.Add([this](HomeTabType tab) { OnTabChanged(tab); });
}

void ShopTab::Start() {
    InitShop();
}

void ShopTab::OnDestroy() {
    HomeMenuEvents::OnTabTypeChanged.Remove(_tabToken);
}

const ShopConfig* ShopTab::Config() const {
    return HomeShop::IsSingletonAlive() ? HomeShop::I()->Config() : nullptr;
}

ShopItemView* ShopTab::AddCard(ShopType type, const IAPData& data, engine::Transform* parent) {
    ShopItemView* card = nullptr;
    switch (type) {
        case ShopType::NoAds:
            card = ShopCardTemplates::RemoveAdsCard(parent);
            break;
        case ShopType::GeneralPack:
            card = ShopCardTemplates::GeneralCard(parent);
            break;
        case ShopType::FlashSale:
            card = ShopCardTemplates::FlashSaleCard(parent);
            break;
        case ShopType::Coin:
            card = ShopCardTemplates::CoinCard(parent);
            break;
        default:
            return nullptr;
    }
    // The card keeps this callback and may run it late, so it goes through a Ref that is tested
    // first instead of a bare `this`.
    engine::Ref<ShopTab> self(this);
    card->InitData(data, [self] {
        if (ShopTab* tab = self.get()) tab->InitShop();
    });
    return card;
}

void ShopTab::InitShop() {
    engine::RectTransform* container = shopContainer.get();
    if (!container) return;
    Utilities::ClearTransform(container);
    // The old free-coins card goes with the cleared list. Emptying the reference keeps
    // OnTabChanged from refreshing it, also when there is no config and no new card follows.
    adItemView.reset();
    const ShopConfig* config = Config();
    if (!config) return;
    // Read again at every rebuild, so the remove-ads cards drop out once ads are removed. Without
    // a live ads service the ads count as not removed and the cards are shown.
    const bool adsRemoved = GameAds::IsSingletonAlive() && GameAds::I()->IsRemovedAds();
    auto cards = [&](const std::vector<const IAPData*>& list, ShopType type, engine::Transform* parent) {
        for (const IAPData* data : list)
            if (data) AddCard(type, *data, parent);
    };
    // The order of the calls from here on is the order of the cards in the column.
    if (!adsRemoved) cards(config->noAdsBundles, ShopType::NoAds, container);
    cards(config->generalBundles, ShopType::GeneralPack, container);
    AdItemView* free = ShopCardTemplates::AdCard(container);
    free->Init(config->freeRewardConfig.amountPerView, config->freeRewardConfig.viewsPerDay);
    adItemView = engine::Ref<AdItemView>(free);
    cards(config->flashSaleBundles, ShopType::FlashSale, container);
    engine::RectTransform* grid = ShopCardTemplates::ThreeColumnGrid(container);
    cards(config->currencyBundles, ShopType::Coin, grid);
    // Rounds up to full rows of three: 7 packs give (7 + 2) / 3 = 3 rows and 2 gaps. With no packs
    // both rows and gaps are 0, so the height is 0 and not a negative gap.
    const int rows = (static_cast<int>(config->currencyBundles.size()) + 2) / 3;
    const float height = static_cast<float>(rows) * ShopCardTemplates::kCoinCell[1] +
                         static_cast<float>(rows > 0 ? rows - 1 : 0) * ShopCardTemplates::kGridSpacing;
    // The column's layout does not control its children's heights, so the grid must be given its
    // own here.
    grid->SetSizeDelta({ShopCardTemplates::kCardWidth, height});
    cards(config->generalBundle2, ShopType::GeneralPack, container);
}

void ShopTab::OnTabChanged(HomeTabType tab) {
    if (engine::GameObject* root = shopTab.get()) root->SetActive(tab == SHOP_TAB);
    // The reference is empty until InitShop has run, so a tab event that comes earlier only
    // switches the root.
    if (tab == SHOP_TAB)
        if (AdItemView* free = adItemView.get()) free->RefreshUI();
}

ShopTab* ShopTab::Build(engine::Transform* parent) {
    engine::RectTransform* holder = ViewBuilder::Stretch("ShopTab", parent);
    // The component sits on the holder and only the child root is hidden, so hiding the shop does
    // not deactivate the object that listens for tab events.
    auto* view = holder->gameObject()->AddComponent<ShopTab>();
    engine::RectTransform* root = ViewBuilder::Stretch("Root", holder);
    view->shopTab = engine::Ref<engine::GameObject>(root->gameObject());
    engine::Text* title = ViewBuilder::Label("Title", root, {0.5f, 1}, {900, 110}, {0, -60}, 80,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    ViewBuilder::Localize(title, "STRING_HOME_TAB_SHOP");

    engine::RectTransform* viewport = ViewBuilder::Stretch("Viewport", root);
    viewport->SetOffsetMax({0, -130});
    ViewBuilder::AddImage(viewport, "", {1, 1, 1, 0});
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    view->scrollRect = engine::Ref<engine::ScrollRect>(scroll);

    engine::RectTransform* content = ViewBuilder::Rect("Content", viewport, {0.5f, 1},
                                                       {ShopCardTemplates::kCardWidth, 0}, {0, 0}, {0.5f, 1});
    auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(28);
    layout->SetPadding({0, 0, 10, 40});
    layout->SetChildAlignment(engine::TextAlign::UpperCenter);
    // With control and expansion off, the cards keep their own sizes and are only stacked; the
    // fitter below then sets the content's height, which starts at 0.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    view->shopContainer = engine::Ref<engine::RectTransform>(content);
    root->gameObject()->SetActive(false);
    return view;
}
