/*
 * Runs a table of named, timed states. Update advances the current state's clock, reports its end
 * once and follows its next link, while SetTrigger maps a trigger to a state. Both switch through
 * Play, which resets the clock, so a state must be added before it can be entered.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other),
      states_(other.states_),
      triggers_(other.triggers_),
      parameters_(other.parameters_),
      clips_(other.clips_),
      mode_(other.mode_),
      speed_(other.speed_) {}

void Animator::AddState(std::string name, float duration, std::string next) {
    // A negative duration becomes 0, which never ends. Adding a name again replaces its state.
    states_[std::move(name)] = State{duration < 0 ? 0 : duration, std::move(next)};
}

void Animator::AddTrigger(std::string trigger, std::string state) {
    // Pointing an existing trigger at another state does not list its parameter twice.
    if (!triggers_.count(trigger)) AddParameter(trigger, AnimatorControllerParameterType::Trigger);
    triggers_[std::move(trigger)] = std::move(state);
}

void Animator::AddParameter(std::string name, AnimatorControllerParameterType type) {
    parameters_.push_back({std::move(name), type});
}

void Animator::AddClip(std::shared_ptr<AnimationClip> clip) {
    if (clip) clips_.push_back(std::move(clip));
}

void Animator::Play(const std::string& state) {
    if (!HasState(state)) {
        Log::Error("[Animator] '" + (gameObject() ? gameObject()->name() : std::string()) +
                   "' has no state \"" + state + "\"");
        return;
    }
    current_ = state;
    time_ = 0;
    ended_ = false;
}

void Animator::SetTrigger(const std::string& trigger) {
    auto it = triggers_.find(trigger);
    if (it == triggers_.end()) {
        Log::Warning("[Animator] '" + (gameObject() ? gameObject()->name() : std::string()) +
                     "' has no trigger \"" + trigger + "\"");
        return;
    }
    Play(it->second);
}

void Animator::ResetTrigger(const std::string&) {}

float Animator::normalizedTime() const {
    auto it = states_.find(current_);
    if (it == states_.end() || it->second.duration <= 0) return 0;
    float t = time_ / it->second.duration;
    return t > 1 ? 1 : t;
}

void Animator::Update() {
    if (current_.empty() || ended_) return;
    float dt = (mode_ == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed_;
    time_ += dt;
    auto it = states_.find(current_);
    if (it == states_.end() || it->second.duration <= 0 || time_ < it->second.duration) return;
    // Copies, because a listener may switch or replace states during the Invoke below.
    std::string ended = current_;
    std::string next = it->second.next;
    // Set before the listeners run, so that a Play from one of them, which clears it, can be
    // noticed afterwards.
    ended_ = true;
    onStateEnd.Invoke(ended);
    // A listener's own Play wins over the next link, even when it restarts the same state. Time
    // past the end is dropped, since Play starts from 0.
    if (!next.empty() && current_ == ended && ended_) Play(next);
}

}  // namespace engine
