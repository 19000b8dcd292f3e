#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Opacity and input flags for an object's whole subtree. Nested groups multiply their alpha and
// combine their flags (a flag off anywhere up the chain is off), unless a group ignores its parents.
// blocksRaycasts off: the subtree's graphics are not hit by UI ray casts (touches pass through).
// interactable off: hits still land (and block what lies below) but no control acts on them.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    bool WantsUpdate() const override { return false; }

    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    struct Effective {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // Folds the groups of `object` into the state inherited from its parent.
    static Effective Apply(const GameObject* object, Effective inherited);
    // The combined state of every group from `object` up to the root.
    static Effective Resolve(const GameObject* object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
