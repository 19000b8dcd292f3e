#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
struct SlotData;

// One slot of the wheel: the reward's picture and its amount.
class SpinWheelSlotUI : public engine::Component {
public:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _amountText;

    void Init(const SlotData& slotData);
    bool WantsUpdate() const override { return false; }
};
