#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
struct DailyBonusItemData;

// A small reward cell: the reward's picture, with its amount when there is more than one of it.
class DailyBonusSubItem : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Prefabs/DailyBonus/DailyBonusSubItem";

    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _textAmount;
    engine::Ref<engine::Text> _textAmountForSkkin;

    void Init(const DailyBonusItemData& item);
    // The same for a skin's picture, shown at its own size, with the skin label.
    void InitSkin(const DailyBonusItemData& item);
    bool WantsUpdate() const override { return false; }

    // Whether a reward's amount is shown: more than one, and not a one-off picture reward.
    static bool ShowsAmount(const DailyBonusItemData& item);
};
