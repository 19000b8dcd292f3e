#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

// One lane of the race screen: the racer's name and points ("00" to "05") and the duck, which swims
// from the start towards the finish mark by the share of 5 points it has, then shows its place.
// The duck and the finish mark share the water's space, where the start x is kept.
class DuckRaceLaneView : public engine::Component {
public:
    static constexpr float kMoveSeconds = 2.0f;

    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _scoreText;
    engine::Ref<engine::Transform> _duckTransform;
    engine::Ref<engine::Transform> _endTransform;
    engine::Ref<engine::Image> _rankImage;
    // One sprite per shown place, first place first.
    std::vector<const engine::Sprite*> _rankImages;
    std::string _id;
    engine::TweenHandle _duckMoveTween;
    float _startPosX = 0;

    bool WantsUpdate() const override { return false; }
    void Awake() override;

    // The player's lane: the profile's name and the player's points.
    void InitPlayerLane();
    // A bot's lane: its localized name and its points.
    void InitBotLane(const std::string& botId);
    // Puts the duck back at the start and, with points, swims it towards the finish.
    void MoveDuck(int score);
    // Shows the place of the lane's racer when it is among the shown places of the last ranking.
    void OnDuckMoveCompleted();

    // Builds a lane under `parent` at height `positionY` from its centre, `playerLane` highlighted.
    static DuckRaceLaneView* Build(const std::string& name, engine::Transform* parent, float positionY,
                                   bool playerLane);

private:
    void InitLane(int score);
};
