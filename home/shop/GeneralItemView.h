#pragma once

#include "engine/core/Object.h"
#include "home/shop/ShopItemView.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class LayoutElement;
class RectTransform;
class Text;
}  // namespace engine

// A bundle card with a title, a coin row and a grid of its boosters.
class GeneralItemView : public ShopItemView {
public:
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::RectTransform> boosterContainer;
    engine::Ref<engine::Text> txtCoinAmount;
    engine::Ref<engine::GameObject> goCoin;
    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::RectTransform> rectTransform;

    // The booster grid's columns for a number of booster entries: 4 from nine entries on, else
    // (entries - 1) / 2 + 1.
    static int ColumnCount(int entries);
    // The height of a card whose grid has `rows` rows.
    static float CardHeight(int rows, bool coins);

    void InitData(const IAPData& data, std::function<void()> action) override;
    void OnLanguageChanged(engine::SystemLanguage language) override;
};

// A general card with a countdown text (the offers that end).
class LimitedTimeItemView : public GeneralItemView {
public:
    engine::Ref<engine::Text> txtTime;
    void WhereToLogData(const std::string& where) { WhereToLog = where; }
};

// One booster of a bundle: its icon and "x" with the amount.
class ShopRewardItem : public engine::Component {
public:
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtAmount;
    bool WantsUpdate() const override { return false; }
    void InitData(int amount, BoosterType boosterType);
};
