/*
 * Helpers over the transform tree: counting children, finding a descendant by name, destroying
 * children selectively, and changing one axis of a position, rotation or scale. Both searches and
 * the name exception in DestroyAllChildren share StringExtension's match types. The axis functions
 * are generated by a macro that reads the whole vector, replaces one component and writes it back.
 * A null transform is accepted throughout and does nothing or yields zero or null.
 */
#include "foundation/molvane/TranformExtension.h"

#include <deque>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace molvane {

using engine::Transform;
using engine::Vector3;

int TranformExtension::GetChildCount(const Transform* trans, bool includeInactive) {
    if (!trans) return 0;
    int n = 0;
    for (int i = 0; i < trans->childCount(); ++i)
        if (includeInactive || trans->GetChild(i)->gameObject()->activeSelf()) ++n;
    return n;
}

Transform* TranformExtension::FindDeepChildBFS(Transform* parent, const std::string& childName,
                                               EStringMatchType matchType) {
    if (!parent || childName.empty()) return nullptr;
    // The queue holds the found but unvisited transforms. Taking from the front and appending
    // children at the back finishes each level before the next: for A(C) and B under parent, the
    // order is A, B, C.
    std::deque<Transform*> queue{parent};
    while (!queue.empty()) {
        Transform* t = queue.front();
        queue.pop_front();
        // The parent goes through the queue only to supply its children, so its own name must be
        // skipped here.
        if (t != parent && StringExtension::IsMatchWith(t->gameObject()->name(), childName, matchType))
            return t;
        for (int i = 0; i < t->childCount(); ++i) queue.push_back(t->GetChild(i));
    }
    return nullptr;
}

Transform* TranformExtension::FindDeepChildDFS(Transform* parent, const std::string& childName,
                                               EStringMatchType matchType) {
    if (!parent || childName.empty()) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        Transform* child = parent->GetChild(i);
        if (StringExtension::IsMatchWith(child->gameObject()->name(), childName, matchType)) return child;
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over a direct match on the second.
        if (Transform* found = FindDeepChildDFS(child, childName, matchType)) return found;
    }
    return nullptr;
}

void TranformExtension::DestroyAllChildren(
    Transform* transform, const std::function<bool(const engine::Component&)>& exceptChildType,
    const std::optional<std::string>& exceptChildName, EStringMatchType matchType) {
    if (!transform) return;
    // Counting down keeps the remaining indexes valid even if a child leaves the list during the
    // loop.
    for (int i = transform->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = transform->GetChild(i)->gameObject();
        // An absent name spares nobody. A present but empty name under a containment match type
        // matches every child, so all are kept.
        if (exceptChildName && StringExtension::IsMatchWith(child->name(), *exceptChildName, matchType))
            continue;
        bool keep = false;
        // One accepted live component is enough to keep the child; components that are no longer
        // alive are not offered to the predicate.
        if (exceptChildType)
            for (const auto& c : child->Components())
                if (c->IsAlive() && exceptChildType(*c)) keep = true;
        if (keep) continue;
        engine::Destroy(child);
    }
}

namespace {
// Takes the vector by value, so the caller's copy stays unchanged and the result must be written
// back.
template <int Axis>
Vector3 With(Vector3 v, float value) {
    (Axis == 0 ? v.x : (Axis == 1 ? v.y : v.z)) = value;
    return v;
}
template <int Axis>
float Get(Vector3 v) {
    return Axis == 0 ? v.x : (Axis == 1 ? v.y : v.z);
}
}  // namespace

// Each expansion defines six functions for one property. Add reads the current component and hands
// the sum to the matching Set, which reads the vector again so the other two axes keep their
// values: adding 2 to x of (1, 5, 7) stores (3, 5, 7).
#define MOLVANE_AXIS_SETTERS(Name, Getter, Setter)                \
    void TranformExtension::Set##Name##X(Transform* t, float v) { \
        if (t) t->Setter(With<0>(t->Getter(), v));                \
    }                                                             \
    void TranformExtension::Set##Name##Y(Transform* t, float v) { \
        if (t) t->Setter(With<1>(t->Getter(), v));                \
    }                                                             \
    void TranformExtension::Set##Name##Z(Transform* t, float v) { \
        if (t) t->Setter(With<2>(t->Getter(), v));                \
    }                                                             \
    void TranformExtension::Add##Name##X(Transform* t, float v) { \
        if (t) Set##Name##X(t, Get<0>(t->Getter()) + v);          \
    }                                                             \
    void TranformExtension::Add##Name##Y(Transform* t, float v) { \
        if (t) Set##Name##Y(t, Get<1>(t->Getter()) + v);          \
    }                                                             \
    void TranformExtension::Add##Name##Z(Transform* t, float v) { \
        if (t) Set##Name##Z(t, Get<2>(t->Getter()) + v);          \
    }

MOLVANE_AXIS_SETTERS(Pos, position, SetPosition)
MOLVANE_AXIS_SETTERS(LocalPos, localPosition, SetLocalPosition)
MOLVANE_AXIS_SETTERS(EulerAngle, eulerAngles, SetEulerAngles)
MOLVANE_AXIS_SETTERS(LocalEulerAngle, localEulerAngles, SetLocalEulerAngles)
MOLVANE_AXIS_SETTERS(LocalScale, localScale, SetLocalScale)

#undef MOLVANE_AXIS_SETTERS

}  // namespace molvane
