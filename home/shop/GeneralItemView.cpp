/*
 * Fills a bundle card and sizes it to its contents. InitData lets the base class take the data,
 * sets the title, shows the coin row if there are coins, rebuilds the booster grid and derives the
 * card's height from the rows it came to. A language change sets only the title again.
 */
#include "home/shop/GeneralItemView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLoader.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/EnumTraits.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/core/Utilities.h"
#include "home/shop/ShopCardTemplates.h"

int GeneralItemView::ColumnCount(int entries) {
    // The formula below would give nine entries (9 - 1) / 2 + 1 = 5 columns.
    if (entries >= 9) return 4;
    // Whole-number division pairs the counts: 1 and 2 entries take one column, 3 and 4 take two, 7
    // and 8 take four.
    return entries <= 0 ? 1 : (entries - 1) / 2 + 1;
}

float GeneralItemView::CardHeight(int rows, bool coins) {
    return ShopCardTemplates::kGeneralBaseHeight + (coins ? ShopCardTemplates::kCoinRowHeight : 0) +
           static_cast<float>(rows) * ShopCardTemplates::kBoosterCell;
}

void GeneralItemView::InitData(const IAPData& data, std::function<void()> action) {
    ShopItemView::InitData(data, std::move(action));
    OnLanguageChanged({});
    const bool coins = data.reward.coin > 0;
    if (engine::GameObject* row = goCoin.get()) row->SetActive(coins);
    if (engine::Text* amount = txtCoinAmount.get(); amount && coins)
        amount->SetText(std::to_string(data.reward.coin));

    const int entries = data.countRewardBooster();
    // Stays 0 without a grid or boosters, which leaves the base height and the coin row.
    int rows = 0;
    if (engine::RectTransform* grid = boosterContainer.get()) {
        grid->gameObject()->SetActive(entries > 0);
        // Clears the items of an earlier call, so filling the card again does not add to them.
        Utilities::ClearTransform(grid);
        if (entries > 0) {
            const int columns = ColumnCount(entries);
            // Rounds up: 5 entries in 3 columns give (5 + 3 - 1) / 3 = 2 rows.
            rows = (entries + columns - 1) / columns;
            if (auto* layout = grid->gameObject()->GetComponent<engine::GridLayoutGroup>()) {
                layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
                layout->SetConstraintCount(columns);
            }
            grid->SetSizeDelta({static_cast<float>(columns) * ShopCardTemplates::kBoosterCellWidth,
                                static_cast<float>(rows) * ShopCardTemplates::kBoosterCell});
            for (const auto& [kind, amount] : data.reward.boosters)
                ShopCardTemplates::RewardItem(grid)->InitData(amount, kind);
        }
    }
    // The rect and the layout element get the same height, so a layout that honours minimum
    // heights does not squeeze the card.
    const float height = std::ceil(CardHeight(rows, coins));
    if (engine::RectTransform* rt = rectTransform.get()) rt->SetSizeDelta({rt->sizeDelta().x, height});
    if (engine::LayoutElement* element = layoutElement.get()) element->SetMinHeight(height);
}

void GeneralItemView::OnLanguageChanged(engine::SystemLanguage) {
    ApplyTitle(txtTitle.get());
}

void ShopRewardItem::InitData(int amount, BoosterType boosterType) {
    if (engine::Text* text = txtAmount.get()) text->SetText("x" + std::to_string(amount));
    std::string name(molvane::EnumName(boosterType).value_or(""));
    // The cast to unsigned char is needed because tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (engine::Image* icon = imgIcon.get())
        icon->SetSprite(engine::SpriteLoader::Load("Image/IconBoosters/icon-booster-" + name));
}
