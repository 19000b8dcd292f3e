#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

// One booster row of a bundle: its icon and "x" with the count.
class BoosterItem : public engine::Component {
public:
    engine::Ref<engine::Image> _img;
    engine::Ref<engine::Text> _txtAmount;

    bool WantsUpdate() const override { return false; }
    void Init(const engine::Sprite* icon, int32_t amount);
    // A row under `parent`: the icon over its count.
    static BoosterItem* Build(engine::Transform* parent);
};
