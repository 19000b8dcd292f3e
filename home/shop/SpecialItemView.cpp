/*
 * Fills the three card kinds from a bundle on top of what the base card does. The framed card adds
 * its frames, title, amount and bought state, while the other two only write the coin count as a
 * plain number.
 */
#include "home/shop/SpecialItemView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/core/GameLocalization.h"
#include "services/ads/GameAds.h"

void SpecialItemView::InitData(const IAPData& data, std::function<void()> action) {
    // The base call comes first: `id` is a base field that is read below and not set here.
    ShopItemView::InitData(data, std::move(action));
    if (engine::Image* frame = imgFrameTitle.get())
        frame->SetSprite(engine::SpriteLoader::Load(data.sprFrameTitle));
    if (engine::Image* frame = imgFrameBg.get())
        frame->SetSprite(engine::SpriteLoader::Load(data.sprFrameBg));
    // Writes the first title; the override ignores its argument, so an empty value will do.
    OnLanguageChanged({});
    if (engine::Text* amount = txtAmount.get()) {
        // Boosters win over coins, and the last one listed gives the number: 500 coins without
        // boosters show "x500", but with a last booster of 3 they show "x3". A bundle with no
        // reward hides the text.
        amount->gameObject()->SetActive(data.countReward() > 0);
        if (data.countReward() > 0)
            amount->SetText("x" + std::to_string(data.reward.boosters.empty()
                                                     ? data.reward.coin
                                                     : data.reward.boosters.back().second));
    }
    if (engine::Image* icon = imgIcon.get()) icon->transform()->SetLocalScale({0.8f, 0.8f, 1});
    // Exactly one of the two buttons is shown, and a card other than remove-ads keeps its buy
    // button.
    const bool bought =
        id == Define::IapID::REMOVE_ADS && GameAds::IsSingletonAlive() && GameAds::I()->IsRemovedAds();
    if (engine::Button* buy = btnBuy.get()) buy->gameObject()->SetActive(!bought);
    if (engine::Button* done = btnBought.get()) done->gameObject()->SetActive(bought);
}

void SpecialItemView::OnLanguageChanged(engine::SystemLanguage) {
    ApplyTitle(txtTitle.get());
}

void FlashSaleItemView::InitData(const IAPData& data, std::function<void()> action) {
    ShopItemView::InitData(data, std::move(action));
    if (engine::Text* coins = _coinReward.get()) coins->SetText(std::to_string(data.reward.coin));
}

void CurrencyItemView::InitData(const IAPData& data, std::function<void()> action) {
    ShopItemView::InitData(data, std::move(action));
    if (engine::Text* coins = txtAmount.get()) coins->SetText(std::to_string(data.reward.coin));
}
