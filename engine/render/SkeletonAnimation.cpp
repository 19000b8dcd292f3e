/*
 * Plays one named animation as a clock: SetAnimation restarts it, and Update adds game time and
 * reports the name when the duration is reached.
 */
#include "engine/render/SkeletonAnimation.h"

#include "engine/time/Time.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Cloneable<SkeletonAnimation>(other), durations_(other.durations_) {}

void SkeletonAnimation::SetAnimationDuration(std::string name, float seconds) {
    durations_[std::move(name)] = seconds < 0 ? 0 : seconds;
}

float SkeletonAnimation::AnimationDuration(const std::string& name) const {
    auto it = durations_.find(name);
    return it == durations_.end() ? kDefaultDuration : it->second;
}

void SkeletonAnimation::SetAnimation(int, const std::string& name, bool loop) {
    current_ = name;
    loop_ = loop;
    playing_ = !name.empty();
    time_ = 0;
}

void SkeletonAnimation::ClearTracks() {
    current_.clear();
    playing_ = false;
    time_ = 0;
}

void SkeletonAnimation::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    float d = AnimationDuration(current_);
    if (time_ < d) return;
    // Copied because a listener may call SetAnimation, which would change current_ during the
    // notice.
    std::string done = current_;
    // A zero duration must not enter the loop, which would never end. The remainder carries over:
    // 1.2 s with d = 0.5 leaves about 0.2, with one notice for both loops.
    if (loop_ && d > 0) {
        while (time_ >= d) time_ -= d;
    } else {
        playing_ = false;
    }
    onComplete.Invoke(done);
}

}  // namespace engine
