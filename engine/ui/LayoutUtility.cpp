/*
 * Answers what size a rectangle asks for on an axis by polling the layout elements on its object.
 * Each public query picks the getter for its axis and hands it to Property, which settles
 * competing answers by priority and then by size. Nothing is cached, so the answer reflects the
 * elements' values at the time of the call.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/TypeCast.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float Property(const RectTransform* rt, const std::function<float(const ILayoutElement&)>& get,
               float fallback) {
    if (!rt || !rt->gameObject()) return fallback;
    float best = fallback;
    int bestPriority = -1000000;
    bool found = false;
    for (const auto& c : rt->gameObject()->Components()) {
        auto* e = TypeCast<const ILayoutElement*>(c.get());
        if (!e || !c->isActiveAndEnabled()) continue;
        float v = get(*e);
        // Elements with no say drop out before priorities are compared, so they cannot hide a
        // lower one. With -1 at priority 1 and 30 and 50 at priority 0, the result is 50.
        if (v < 0) continue;
        int p = e->layoutPriority();
        // The found flag lets the first real value replace the fallback whatever its priority.
        if (!found || p > bestPriority) {
            best = v;
            bestPriority = p;
            found = true;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    return axis == 0 ? Property(
                           rt, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : Property(
                           rt, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    float pref = axis == 0 ? Property(
                                 rt, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                           : Property(
                                 rt, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // A preferred size of 40 with a minimum of 60 gives 60, so callers can count on preferred -
    // min not being negative.
    return std::max(pref, GetMinSize(rt, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    return axis == 0 ? Property(
                           rt, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Property(
                           rt, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace engine
