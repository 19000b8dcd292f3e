#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Sprite;
}

// The colour a sprite's picture is made of. Pixels close to black (ColorExtension::IsCloseToBlack)
// are left out of every average; red, green and blue are averaged in 0-1 and the fourth component is
// 255. A picture (or a grid cell) with no pixel left averages to black. A sprite without a picture
// file (a placeholder) reads as its placeholder colour.
class SpriteExtension {
public:
    static engine::Color GenericColor(const engine::Sprite* sprite);
    // The picture cut into size.x columns of floor(width / size.x) pixels and size.y rows of
    // floor(height / size.y) pixels; the average of each cell, column by column from the left and,
    // within a column, row by row from the bottom. Empty for a size without columns or rows.
    static std::vector<engine::Color> GridGenericColors(const engine::Sprite* sprite,
                                                        engine::Vector2Int size);
};
