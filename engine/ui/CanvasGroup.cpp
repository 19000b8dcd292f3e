/*
 * Works out the alpha and input flags that canvas groups give an object, with Resolve recursing to
 * the topmost parent and calling Apply on the way back down.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::Effective CanvasGroup::Apply(const GameObject* object, Effective inherited) {
    if (!object) return inherited;
    object->ForEachComponent<CanvasGroup>([&](const CanvasGroup* g) {
        if (!g->enabled()) return;
        // Discards everything inherited: with alpha 0.5 on both parent and child, the child ends
        // at 0.5 here but at 0.25 in the other branch.
        if (g->ignoreParentGroups_) {
            inherited = Effective{g->alpha_, g->interactable_, g->blocksRaycasts_};
        } else {
            inherited.alpha *= g->alpha_;
            inherited.interactable = inherited.interactable && g->interactable_;
            inherited.blocksRaycasts = inherited.blocksRaycasts && g->blocksRaycasts_;
        }
    });
    return inherited;
}

CanvasGroup::Effective CanvasGroup::Resolve(const GameObject* object) {
    // The groups apply from the top of the hierarchy down.
    if (!object) return Effective{};
    return Apply(object, Resolve(object->parent()));
}

}  // namespace engine
