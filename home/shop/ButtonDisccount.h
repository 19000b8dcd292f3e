#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A price button with the full price crossed out above the real one.
class ButtonDisccount : public engine::Component {
public:
    engine::Ref<engine::Text> _fakePrice;
    engine::Ref<engine::Text> _price;
    engine::Ref<engine::Button> _btnBuy;
    std::function<void()> _OnClick;

    bool WantsUpdate() const override { return false; }
    void Awake() override;
    void Init(const std::string& fakePrice, const std::string& price, std::function<void()> OnClick);
    void OnClick();
};
