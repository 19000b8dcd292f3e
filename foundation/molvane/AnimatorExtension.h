#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Animator.h"

namespace molvane {

// Questions about an animator's controller: its parameters and its clips.
class AnimatorExtension {
public:
    // False for an empty name; true when a parameter of that kind has exactly that name.
    static bool HasParameterOfType(const engine::Animator* animator, std::string_view paramName,
                                   engine::AnimatorControllerParameterType paramType);
    // True when a clip has that name, letter case ignored.
    static bool ContainsAnimation(const engine::Animator* animator, std::string_view animationName);
    // True when that very clip is one of the controller's clips.
    static bool ContainsAnimation(const engine::Animator* animator,
                                  const engine::AnimationClip* animationClip);
    // The first clip whose name matches as ContainsAnimation does; null and false when none does.
    static bool TryGetAnimation(const engine::Animator* animator, std::string_view animationName,
                                std::shared_ptr<engine::AnimationClip>& animationClip);
};

}  // namespace molvane
