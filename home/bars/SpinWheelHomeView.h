#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "home/bars/HomeBarHooks.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

// The lucky spin's button on the home screen: the spins in store, and a bar with the points
// gathered toward the next spin.
class SpinWheelHomeView : public engine::Component {
public:
    engine::Ref<engine::Button> _mainButton;
    engine::Ref<engine::Text> _remainText;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::Image> _progressFiller;

    bool WantsUpdate() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateUI();
    void OnTapMain();
    void OnSpin() { UpdateUI(); }

    static SpinWheelHomeView* Build(engine::Transform* parent, engine::Vector2 anchor,
                                    engine::Vector2 position);

private:
    HomeBarHooks _hooks;
};
