#pragma once

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
class AdItemView;
class CurrencyItemView;
class FlashSaleItemView;
class GeneralItemView;
class ShopRewardItem;
class SpecialItemView;

// The templates of the shop's cards, each built fresh under its parent.
class ShopCardTemplates {
public:
    static constexpr float kCardWidth = 1000;
    static constexpr float kGeneralBaseHeight = 280;
    static constexpr float kCoinRowHeight = 90;
    static constexpr float kBoosterCell = 130;
    static constexpr float kBoosterCellWidth = 150;
    static constexpr float kCoinCell[2] = {320, 400};
    static constexpr float kGridSpacing = 20;

    static SpecialItemView* RemoveAdsCard(engine::Transform* parent);
    static GeneralItemView* GeneralCard(engine::Transform* parent);
    static FlashSaleItemView* FlashSaleCard(engine::Transform* parent);
    static CurrencyItemView* CoinCard(engine::Transform* parent);
    static ShopRewardItem* RewardItem(engine::Transform* parent);
    static AdItemView* AdCard(engine::Transform* parent);
    // The grid of coin packs, three a row.
    static engine::RectTransform* ThreeColumnGrid(engine::Transform* parent);
};
