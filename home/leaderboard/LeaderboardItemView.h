#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine
struct LeaderboardItemData;

// One row of the leaderboard tab's list (and its fixed player row): rank, name, stars and stage.
// The first three places show their medal and background; the others their rank number.
class LeaderboardItemView : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::Image> board;
    // One background per top place, then the one of every other place.
    std::vector<const engine::Sprite*> boardSprites;
    engine::Ref<engine::Image> topRankIcon;
    std::vector<const engine::Sprite*> topRankSprites;
    engine::Ref<engine::Text> normalRankText;
    engine::Ref<engine::Text> starText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> nameText;

    void Init(const LeaderboardItemData& row, int rank);
};
