/*
 * Runs a full layout pass over a tree of rectangles. Collect flattens the tree once with parents
 * first, and both axes reuse that list: backwards for the layout inputs, forwards for the
 * controllers. Because the list holds plain pointers, the objects in it must stay alive until the
 * pass ends.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeCast.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
void Collect(GameObject* g, std::vector<GameObject*>& out) {
    if (!g->activeSelf() || g->IsPendingDestroy()) return;
    // An object without a RectTransform also cuts off everything below it.
    if (!TypeCast<RectTransform*>(g->transform())) return;
    out.push_back(g);
    for (const auto& c : g->Children()) Collect(c.get(), out);
}

template <class I, class F>
void ForEach(GameObject* g, F&& f) {
    // The matches are gathered before the first call, so f does not run in the middle of the walk
    // over the components.
    std::vector<I*> list;
    for (const auto& c : g->Components())
        if (auto* i = TypeCast<I*>(c.get()))
            if (c->isActiveAndEnabled()) list.push_back(i);
    for (I* i : list) f(i);
}

void RunControllers(GameObject* g, int axis) {
    // Self controllers first, then the others.
    ForEach<ILayoutController>(g, [&](ILayoutController* c) {
        if (!TypeCast<ILayoutSelfController*>(c)) return;
        axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    });
    ForEach<ILayoutController>(g, [&](ILayoutController* c) {
        if (TypeCast<ILayoutSelfController*>(c)) return;
        axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    });
}
}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
    // Collect looks only at each object's own active flag, so an inactive ancestor of the root has
    // to be caught here.
    if (!root || !root->gameObject() || !root->gameObject()->activeInHierarchy()) return;
    std::vector<GameObject*> order;
    Collect(root->gameObject(), order);
    for (int axis = 0; axis < 2; ++axis) {
        // If A holds B and C, the inputs run C, B, A and the controllers then run A, B, C.
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            ForEach<ILayoutElement>(*it, [&](ILayoutElement* e) {
                axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
            });
        for (GameObject* g : order) RunControllers(g, axis);
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    RectTransform* top = rt;
    // The climb ends at the first ancestor without a rectangle. A null rt leaves top null, which
    // Rebuild ignores.
    for (RectTransform* p = rt ? rt->parentRectTransform() : nullptr; p; p = p->parentRectTransform())
        top = p;
    Rebuild(top);
}

}  // namespace engine
