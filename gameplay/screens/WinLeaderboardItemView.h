#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// What a row of the win popup's leaderboard shows.
struct WinLeaderboardItemModel {
    std::string name;
    std::string rank;
    std::string avatar;
    int level = 0;
    int star = 0;
};

// A row of the win popup's two leaderboard lists, and the player's own row over them: rank, name,
// stage and stars. The player's row counts its rank to the new one and punches its star icon as
// each flying star arrives.
class WinLeaderboardItemView : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> starText;
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::RectTransform> starImage;
    int _index = 0;
    WinLeaderboardItemModel _model;

    void SetDataView(int index, WinLeaderboardItemModel model);
    // After `delayTime` ms: the star icon is punched (a running punch stops first).
    void AnimateStar(int delayTime);
    // After `delayTime` ms: the rank counts from the model's rank to `rank` in 1 s.
    void AnimateRankText(int rank, int delayTime);
    engine::Vector3 GetStarIconPosition() const;
    float GetRectTransformHeight() const;

    void OnDestroy() override;

private:
    engine::TweenHandle _starTween;
    engine::TweenHandle _starDelay;
    engine::TweenHandle _rankTween;
};

// A name frame of the win popup's first three places.
struct AvatarFrameModel {
    std::string name;
    std::string avatar;
};

class AvatarFrameView : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Text> nameText;
    AvatarFrameModel _model;

    void SetDataView(AvatarFrameModel model);
};
