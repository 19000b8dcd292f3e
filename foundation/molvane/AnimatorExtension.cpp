/*
 * Answers whether an animator has a given parameter or clip by walking its lists. A null animator
 * counts as having none, so callers get false.
 */
#include "foundation/molvane/AnimatorExtension.h"

#include "foundation/molvane/StringExtension.h"

namespace molvane {

bool AnimatorExtension::HasParameterOfType(const engine::Animator* animator, std::string_view paramName,
                                           engine::AnimatorControllerParameterType paramType) {
    if (!animator || paramName.empty()) return false;
    // Type and name must both match, and the name comparison is case-sensitive.
    for (const auto& parameter : animator->parameters())
        if (parameter.type == paramType && parameter.name == paramName) return true;
    return false;
}

bool AnimatorExtension::ContainsAnimation(const engine::Animator* animator, std::string_view animationName) {
    std::shared_ptr<engine::AnimationClip> found;
    return TryGetAnimation(animator, animationName, found);
}

bool AnimatorExtension::ContainsAnimation(const engine::Animator* animator,
                                          const engine::AnimationClip* animationClip) {
    if (!animator || !animationClip) return false;
    // Compares pointers, so a different clip with the same name does not count.
    for (const auto& clip : animator->animationClips())
        if (clip.get() == animationClip) return true;
    return false;
}

bool AnimatorExtension::TryGetAnimation(const engine::Animator* animator, std::string_view animationName,
                                        std::shared_ptr<engine::AnimationClip>& animationClip) {
    // Reset first so that a failed lookup leaves null, not the caller's earlier clip.
    animationClip.reset();
    if (!animator) return false;
    for (const auto& clip : animator->animationClips()) {
        // Case is ignored and the first match wins, so of "Run" and "run" the one earlier in the
        // list is returned.
        if (StringExtension::IsMatchWith(clip->name, animationName, EStringMatchType::Exactly_IgnoreCase)) {
            animationClip = clip;
            return true;
        }
    }
    return false;
}

}  // namespace molvane
