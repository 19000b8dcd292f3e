/*
 * Reduces a sprite to one average colour, or to one colour per grid cell. Both entry points first
 * turn the sprite into a picture through PictureOf, then hand pixel ranges to Average. A null
 * sprite gives no picture, so GenericColor answers black and GridGenericColors an empty list.
 */
#include "gameplay/core/SpriteExtension.h"

#include <optional>

#include "engine/backend/Picture.h"
#include "engine/render/Sprite.h"
#include "gameplay/core/ColorExtension.h"

namespace {

constexpr float kFourth = 255;

// The average over the pixels of [x0, x1) x [y0, y1) that are not close to black.
engine::Color Average(const engine::Picture& picture, int x0, int x1, int y0, int y1) {
    double r = 0, g = 0, b = 0;
    // Counts only the pixels kept, so the skipped ones do not dilute the average.
    long counted = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const engine::Color c = picture.At(x, y).ToColor();
            if (ColorExtension::IsCloseToBlack(c)) continue;
            r += c.r;
            g += c.g;
            b += c.b;
            ++counted;
        }
    }
    // Guards the divisions below: an empty range, or one with only near-black pixels, would divide
    // by zero.
    if (counted == 0) return {0, 0, 0, kFourth};
    return {static_cast<float>(r / counted), static_cast<float>(g / counted), static_cast<float>(b / counted),
            kFourth};
}

// The sprite's picture; a one-pixel picture of its colour for a placeholder.
std::optional<engine::Picture> PictureOf(const engine::Sprite* sprite) {
    if (!sprite) return std::nullopt;
    if (auto picture = engine::Picture::OfSprite(*sprite)) return picture;
    engine::Picture placeholder;
    placeholder.width = placeholder.height = 1;
    placeholder.pixels = {engine::Color32::From(sprite->placeholderColor())};
    return placeholder;
}

}  // namespace

engine::Color SpriteExtension::GenericColor(const engine::Sprite* sprite) {
    const std::optional<engine::Picture> picture = PictureOf(sprite);
    if (!picture) return {0, 0, 0, kFourth};
    return Average(*picture, 0, picture->width, 0, picture->height);
}

std::vector<engine::Color> SpriteExtension::GridGenericColors(const engine::Sprite* sprite,
                                                              engine::Vector2Int size) {
    std::vector<engine::Color> colors;
    const std::optional<engine::Picture> picture = PictureOf(sprite);
    if (!picture || size.x <= 0 || size.y <= 0) return colors;
    // Integer division drops the remainder: a width of 10 in 3 columns gives cells of 3, and the
    // last pixel column is not read. With more columns than pixels the cell width is 0 and each
    // average covers an empty range.
    const int cellWidth = picture->width / size.x;
    const int cellHeight = picture->height / size.y;
    for (int column = 0; column < size.x; ++column) {
        for (int row = 0; row < size.y; ++row) {
            colors.push_back(Average(*picture, column * cellWidth, (column + 1) * cellWidth, row * cellHeight,
                                     (row + 1) * cellHeight));
        }
    }
    return colors;
}
