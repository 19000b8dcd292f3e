#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::Effective CanvasGroup::Apply(const GameObject* object, Effective inherited) {
    if (!object) return inherited;
    for (const CanvasGroup* g : object->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups_) {
            inherited = Effective{g->alpha_, g->interactable_, g->blocksRaycasts_};
        } else {
            inherited.alpha *= g->alpha_;
            inherited.interactable = inherited.interactable && g->interactable_;
            inherited.blocksRaycasts = inherited.blocksRaycasts && g->blocksRaycasts_;
        }
    }
    return inherited;
}

CanvasGroup::Effective CanvasGroup::Resolve(const GameObject* object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* g = object; g; g = g->parent()) chain.push_back(g);
    Effective e;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) e = Apply(*it, e);
    return e;
}

}  // namespace engine
