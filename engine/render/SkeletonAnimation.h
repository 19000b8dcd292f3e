#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A stand-in for a skeletal animation: named animations with durations, played on track 0, once or
// looped. Nothing is drawn beyond the object's own sprites; a one-shot animation that ends is
// reported through onComplete (a looped one at the end of every loop). An animation name without a
// configured duration lasts kDefaultDuration seconds. Runs on game time.
class SkeletonAnimation : public Cloneable<SkeletonAnimation> {
public:
    SkeletonAnimation() = default;
    // A copy keeps the settings, not the listeners or the playing state.
    SkeletonAnimation(const SkeletonAnimation& other);

    static constexpr float kDefaultDuration = 1.0f;

    void Update() override;

    void SetAnimationDuration(std::string name, float seconds);
    float AnimationDuration(const std::string& name) const;

    void SetAnimation(int track, const std::string& name, bool loop);
    void ClearTracks();

    const std::string& currentAnimation() const { return current_; }
    bool isPlaying() const { return playing_; }
    bool loop() const { return loop_; }

    Event<const std::string&> onComplete;

private:
    std::map<std::string, float> durations_;
    std::string current_;
    bool loop_ = false;
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine
