#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "meta/reddot/ERedDotType.h"

namespace engine {
class GameObject;
class Sprite;
class RectTransform;
class Transform;
}  // namespace engine

class RewardData;

// The layout pieces the collection screen's sub-tabs share, in the 1080x1920 reference canvas.
namespace CollectionLayout {

// The area under the tab row where a sub-tab shows.
inline constexpr engine::Vector2 kPageSize{1020, 1380};
inline constexpr float kPageTop = -330;

// A sub-tab's root: the page area under `parent` (hidden until chosen).
engine::RectTransform* Page(const std::string& name, engine::Transform* parent);
// A vertical scroll view filling `page`, whose content lays its children out in a grid of
// `columns` cells of `cell` and grows with them. Returns the content.
engine::RectTransform* ScrollGrid(engine::RectTransform* page, engine::Vector2 cell, int columns,
                                  engine::Vector2 spacing);
// A round red badge at the top right of `parent`, shown while any of `types` is flagged.
engine::GameObject* RedDot(engine::Transform* parent, std::vector<ERedDotType> types);
// The picture shown beside a reward's amount: its own, else its booster's or the coin.
const engine::Sprite* RewardIcon(const RewardData& reward);

}  // namespace CollectionLayout
