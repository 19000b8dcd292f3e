// The template of the booster purchase popup ("UI/Popup/BuyBoosterPopup"): the dimmed backdrop, the
// cream panel with the booster's name on its ribbon, the description and the player's coins, and
// three offers side by side (one for coins, three for coins, one for an ad), with the close button
// at the panel's corner.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/screens/BuyBoosterPopup.h"
#include "gameplay/screens/FrameHomeCurrency.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ViewBuilder.h"

namespace {

struct Offer {
    engine::Button* button = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* caption = nullptr;
};

// What a buy button pays with, drawn at its left: coins (the price sits on a dark plate, so that
// both its white and its red read clearly on the green) or a video.
enum class Pay { Coins, Video };

Offer MakeOffer(engine::RectTransform* panel, const std::string& name, float x, const char* count,
                ViewBuilder::ButtonColor color, Pay pay) {
    Offer offer;
    ViewBuilder::Picture(name + "Well", panel, "UI/Panels/panel_inner", {0.5f, 0.5f}, {250, 270}, {x, -70});
    offer.icon = ViewBuilder::Picture(name + "Icon", panel, "", {0.5f, 0.5f}, {170, 170}, {x, -50});
    ViewBuilder::Label(name + "Count", panel, {0.5f, 0.5f}, {120, 60}, {x + 70, -160}, 46, ViewBuilder::kInk,
                       engine::TextAlign::MiddleCenter, false)
        ->SetText(count);
    auto button =
        ViewBuilder::Button(name + "Button", panel, color, {0.5f, 0.5f}, {250, 120}, {x, -300}, "", 50);
    offer.button = button.button;
    offer.caption = button.label;
    if (pay == Pay::Coins) {
        engine::Image* plate = ViewBuilder::Picture("PricePlate", button.rect, "UI/HUD/bar_back",
                                                    {0.5f, 0.5f}, {140, 70}, {38, 6});
        plate->SetColor({0.25f, 0.25f, 0.25f, 1});
        plate->SetRaycastTarget(false);
        plate->transform()->SetSiblingIndex(button.label->transform()->GetSiblingIndex());
    }
    ViewBuilder::Picture("PayIcon", button.rect,
                         pay == Pay::Coins ? "Image/Shop/goldIcon" : "Grids/Ads/marker", {0, 0.5f},
                         pay == Pay::Coins ? engine::Vector2{70, 70} : engine::Vector2{74, 60}, {50, 6})
        ->SetRaycastTarget(false);
    engine::RectTransform* label = button.label->rectTransform();
    label->SetSizeDelta({156, 64});
    label->SetAnchoredPosition({41, 6});
    return offer;
}

engine::GameObject* Build(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("BuyBoosterPopup", parent, {920, 920});
    auto* view = scaffold.Attach<BuyBoosterPopup>();
    engine::RectTransform* panel = scaffold.panel;
    view->_txtTitle = ViewBuilder::Ribbon(panel, "");
    view->_txtDescription = ViewBuilder::Label("Description", panel, {0.5f, 0.5f}, {780, 130}, {0, 250}, 40,
                                               ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    view->_txtDescription->SetWrap(true);
    view->_coinCurrencyBar = FrameHomeCurrency::Build(panel, HudCurrencyType::Coin, {0.5f, 0.5f}, {0, 130});

    const Offer single = MakeOffer(panel, "OfferX1", -290, "x1", ViewBuilder::ButtonColor::Green, Pay::Coins);
    const Offer triple = MakeOffer(panel, "OfferX3", 0, "x3", ViewBuilder::ButtonColor::Green, Pay::Coins);
    const Offer ad = MakeOffer(panel, "OfferAds", 290, "x1", ViewBuilder::ButtonColor::Blue, Pay::Video);
    view->_btnBuyX1 = single.button;
    view->_imgBoosterX1 = single.icon;
    view->_txtPriceX1 = single.caption;
    view->_btnBuyX3 = triple.button;
    view->_imgBoosterX3 = triple.icon;
    view->_txtPriceX3 = triple.caption;
    view->_btnAds = ad.button;
    view->_imgBoosterAds = ad.icon;
    ViewBuilder::Localize(ad.caption, "STRING_FREE");
    view->_btnClose = ViewBuilder::CloseButton(panel);

    view->_btnBuyX1->onClick().AddListener([view] { view->OnBuyButtonClick(true); });
    view->_btnBuyX3->onClick().AddListener([view] { view->OnBuyButtonClick(false); });
    view->_btnAds->onClick().AddListener([view] { view->OnAdsButtonClick(); });
    view->_btnClose->onClick().AddListener([view] { view->OnCloseButtonClick(); });
    return scaffold.root;
}

const engine::PrefabRegistrar kTemplate(std::string("UI/") + BuyBoosterPopup::ID, Build);

}  // namespace
