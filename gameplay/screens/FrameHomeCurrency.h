#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/screens/HudCurrencyType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A coin or star counter with a get-more button.
class FrameHomeCurrency : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    HudCurrencyType currencyType = HudCurrencyType::Coin;
    engine::Ref<engine::Button> getMoreButton;
    engine::Ref<engine::Text> currencyText;

    void Init(int value, std::function<void()> onClickGetMore);
    // The profile's change event of the frame's currency.
    void OnValueChanged(int value);
    void OnClickGetMoreButton();

    int Value() const { return _value; }

private:
    std::function<void()> _onClickGetMore;
    int _value = 0;
};
