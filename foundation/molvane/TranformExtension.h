#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/molvane/StringExtension.h"

namespace engine {
class Transform;
class Component;
}  // namespace engine

namespace molvane {

class TranformExtension {
public:
    // With includeInactive the number of direct children; else those whose own active flag is set.
    static int GetChildCount(const engine::Transform* trans, bool includeInactive);
    // Breadth first below `parent` (each level in child order): the first object other than `parent`
    // whose name matches; null for an empty name.
    static engine::Transform* FindDeepChildBFS(engine::Transform* parent, const std::string& childName,
                                               EStringMatchType matchType = EStringMatchType::Exactly);
    // Depth first: for each direct child in order, the child when its name matches, else the match
    // below it; null for an empty name.
    static engine::Transform* FindDeepChildDFS(engine::Transform* parent, const std::string& childName,
                                               EStringMatchType matchType = EStringMatchType::Exactly);
    // Destroys the direct children, last to first (at the end of the frame), except a child whose name
    // matches `exceptChildName` or that carries a component `exceptChildType` accepts.
    static void DestroyAllChildren(engine::Transform* transform,
                                   const std::function<bool(const engine::Component&)>& exceptChildType = {},
                                   const std::optional<std::string>& exceptChildName = std::nullopt,
                                   EStringMatchType matchType = EStringMatchType::Exactly);
    // DestroyAllChildren keeping the children that carry a component of type T.
    template <class T>
    static void DestroyAllChildrenExcept(engine::Transform* transform) {
        DestroyAllChildren(transform,
                           [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }

    static void SetPosX(engine::Transform* t, float v);
    static void SetPosY(engine::Transform* t, float v);
    static void SetPosZ(engine::Transform* t, float v);
    static void SetLocalPosX(engine::Transform* t, float v);
    static void SetLocalPosY(engine::Transform* t, float v);
    static void SetLocalPosZ(engine::Transform* t, float v);
    static void SetEulerAngleX(engine::Transform* t, float v);
    static void SetEulerAngleY(engine::Transform* t, float v);
    static void SetEulerAngleZ(engine::Transform* t, float v);
    static void SetLocalEulerAngleX(engine::Transform* t, float v);
    static void SetLocalEulerAngleY(engine::Transform* t, float v);
    static void SetLocalEulerAngleZ(engine::Transform* t, float v);
    static void SetLocalScaleX(engine::Transform* t, float v);
    static void SetLocalScaleY(engine::Transform* t, float v);
    static void SetLocalScaleZ(engine::Transform* t, float v);

    static void AddPosX(engine::Transform* t, float v);
    static void AddPosY(engine::Transform* t, float v);
    static void AddPosZ(engine::Transform* t, float v);
    static void AddLocalPosX(engine::Transform* t, float v);
    static void AddLocalPosY(engine::Transform* t, float v);
    static void AddLocalPosZ(engine::Transform* t, float v);
    static void AddEulerAngleX(engine::Transform* t, float v);
    static void AddEulerAngleY(engine::Transform* t, float v);
    static void AddEulerAngleZ(engine::Transform* t, float v);
    static void AddLocalEulerAngleX(engine::Transform* t, float v);
    static void AddLocalEulerAngleY(engine::Transform* t, float v);
    static void AddLocalEulerAngleZ(engine::Transform* t, float v);
    static void AddLocalScaleX(engine::Transform* t, float v);
    static void AddLocalScaleY(engine::Transform* t, float v);
    static void AddLocalScaleZ(engine::Transform* t, float v);
};

}  // namespace molvane
