#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
struct DailyBonusData;

// One day of the daily bonus: its title, its reward cells, the claimed tick and, on a special day,
// its picture. The day's own claim button is kept hidden (the popup claims); its disabled marker
// stands in for it whenever it is hidden.
class DailyBonusItem : public engine::Component {
public:
    // The four looks of the days 1 to 6: plain or special (a day with a picture), today's or not.
    static constexpr const char* NORMAL_INACTIVE = "Prefabs/DailyBonus/DailyBonusItemNormal";
    static constexpr const char* NORMAL_ACTIVE = "Prefabs/DailyBonus/DailyBonusItemNormalActive";
    static constexpr const char* SPECIAL_INACTIVE = "Prefabs/DailyBonus/DailyBonusItemSpecial";
    static constexpr const char* SPECIAL_ACTIVE = "Prefabs/DailyBonus/DailyBonusItemSpecialActive";
    // The larger cell of day 7, placed in the popup's layout.
    static engine::GameObject* BuildBigCell(engine::Transform* parent);

    engine::Ref<engine::Text> _txtTitle;
    engine::Ref<engine::Transform> _iconGroup;
    engine::Ref<engine::Button> _btnClaim;
    engine::Ref<engine::GameObject> _btnClaimDeactive;
    // The reward cell template.
    std::string _itemData;
    engine::Ref<engine::GameObject> _imgTick;
    engine::Ref<engine::Image> _comboImage;
    std::function<void()> _callBack;

    void Init(const DailyBonusData& data, std::function<void()> callback);
    void SetClaimed(bool shown);
    void SetClaimEnable(bool shown);
    void Update() override;

    // Shows `marker` exactly while `button` is hidden.
    static void ShowWhenHidden(const engine::Button* button, engine::GameObject* marker);
    // Destroys every child of `parent` at once (they leave it now, so a layout sees only new ones).
    static void ClearChildren(engine::Transform* parent);
};
