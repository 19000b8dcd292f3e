#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "gameplay/screens/HudCurrencyType.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

// A coin or star counter with a get-more button. From Subscribe (its template calls it) until it
// is destroyed it follows the profile's coins or stars.
class FrameHomeCurrency : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    HudCurrencyType currencyType = HudCurrencyType::Coin;
    engine::Ref<engine::Button> getMoreButton;
    engine::Ref<engine::Text> currencyText;

    void Subscribe();
    void OnDestroy() override;

    void Init(int value, std::function<void()> onClickGetMore);
    // The profile's change event of the frame's currency.
    void OnValueChanged(int value);
    void OnClickGetMoreButton();

    int Value() const { return _value; }

    // Builds a counter of `type` under `parent`, subscribed.
    static FrameHomeCurrency* Build(engine::Transform* parent, HudCurrencyType type, engine::Vector2 anchor,
                                    engine::Vector2 position);

private:
    std::function<void()> _onClickGetMore;
    int _value = 0;
    engine::Event<int32_t>::Token _token = 0;
};
