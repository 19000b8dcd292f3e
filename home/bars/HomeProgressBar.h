#pragma once

#include "engine/math/Vector.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// The look of a home progress widget's bar: a back, a horizontal fill and the "p/t" text on it.
struct HomeProgressBar {
    engine::Image* filler = nullptr;
    engine::Text* text = nullptr;

    static HomeProgressBar Build(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 size,
                                 engine::Vector2 position);
};
