#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
struct ItemSkinData;
class BurstVFX;

// One card of the item-skin tab: the skin's picture, the item wearing it (if any) on its backdrop,
// the price with a buy button while it is not owned (red while the coins fall short), and a button
// that opens the chooser once it is owned.
class ItemSkinViewV2 : public engine::Component {
public:
    engine::Ref<engine::GameObject> _goUsedBg;
    engine::Ref<engine::Image> _imgSkin;
    engine::Ref<engine::Image> _imgCurUsingItem;
    engine::Ref<engine::Text> _txtPrice;
    engine::Ref<engine::Button> _btnBuy;
    engine::Ref<engine::Button> _btnUse;
    engine::Ref<BurstVFX> _particleBuySkin;

    void Init(const std::string& skinId);
    void RefreshUI();
    void UpdateButtonGroup();
    void OnBuyButtonClicked();
    void OnUseButtonClicked();

    const std::string& SkinId() const { return _skinId; }
    bool IsUnlocked() const { return _isUnlocked; }

    bool WantsUpdate() const override { return false; }

private:
    std::string _skinId;
    const ItemSkinData* _skinData = nullptr;
    bool _isUnlocked = false;
};
