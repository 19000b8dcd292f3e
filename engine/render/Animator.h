#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationClip.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// The kinds of an animator's parameters.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
};

// A stand-in for an animation controller: named states, each with a duration, and triggers that
// move to a state. Nothing is animated; a state that ends (its time is up) is reported through
// onStateEnd and, when it has a next state, moves on to it. A state of duration 0 never ends by
// itself. Runs on game time unless set to unscaled time.
class Animator : public Cloneable<Animator> {
public:
    Animator() = default;
    // A copy keeps the settings, not the listeners or the playing state.
    Animator(const Animator& other);

    enum class UpdateMode { Normal = 0, UnscaledTime = 1 };

    void Update() override;

    // Authoring.
    void AddState(std::string name, float duration, std::string next = {});
    // A trigger is also a parameter of the Trigger kind.
    void AddTrigger(std::string trigger, std::string state);
    // The controller's parameters and clips, in the order they were added.
    void AddParameter(std::string name, AnimatorControllerParameterType type);
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    void AddClip(std::shared_ptr<AnimationClip> clip);
    const std::vector<std::shared_ptr<AnimationClip>>& animationClips() const { return clips_; }
    bool HasState(const std::string& name) const { return states_.count(name) > 0; }
    bool HasTrigger(const std::string& name) const { return triggers_.count(name) > 0; }
    UpdateMode updateMode() const { return mode_; }
    void SetUpdateMode(UpdateMode m) { mode_ = m; }
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

    // Starts a state from its beginning; an unknown state is logged and changes nothing.
    void Play(const std::string& state);
    // Moves to the trigger's state; an unknown trigger is remembered as set (and logged once) and
    // changes nothing.
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);

    const std::string& currentState() const { return current_; }
    // Seconds spent in the current state.
    float stateTime() const { return time_; }
    // Normalised time of the current state (0..1; 0 for a state without duration).
    float normalizedTime() const;
    bool IsInState(const std::string& name) const { return current_ == name; }

    // Told the state's name when a state ends.
    Event<const std::string&> onStateEnd;

private:
    struct State {
        float duration = 0;
        std::string next;
    };
    std::map<std::string, State> states_;
    std::map<std::string, std::string> triggers_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<std::shared_ptr<AnimationClip>> clips_;
    std::string current_;
    float time_ = 0;
    bool ended_ = false;
    UpdateMode mode_ = UpdateMode::Normal;
    float speed_ = 1;
};

}  // namespace engine
