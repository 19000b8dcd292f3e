#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the graphics of its object and its subtree to its rectangle (scroll view viewports). Graphics
// outside the rectangle are neither drawn there nor hit by UI ray casts.
class RectMask2D : public Cloneable<RectMask2D> {
public:
    bool WantsUpdate() const override { return false; }
};

}  // namespace engine
