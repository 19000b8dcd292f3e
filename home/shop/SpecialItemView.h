#pragma once

#include "engine/core/Object.h"
#include "home/shop/ShopItemView.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// A framed card with one amount; the "removeads" card shows its bought state once ads are removed.
class SpecialItemView : public ShopItemView {
public:
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Image> imgFrameTitle;
    engine::Ref<engine::Image> imgFrameBg;
    engine::Ref<engine::Text> txtAmount;
    engine::Ref<engine::Button> btnBought;

    void InitData(const IAPData& data, std::function<void()> action) override;
    void OnLanguageChanged(engine::SystemLanguage language) override;
};

// A flash-sale card: its coins.
class FlashSaleItemView : public ShopItemView {
public:
    engine::Ref<engine::Text> _coinReward;
    void InitData(const IAPData& data, std::function<void()> action) override;
};

// A coin pack card: its coins.
class CurrencyItemView : public ShopItemView {
public:
    engine::Ref<engine::Text> txtAmount;
    void InitData(const IAPData& data, std::function<void()> action) override;
};
