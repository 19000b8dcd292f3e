#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/tessaro/config/TypeUtilities.h"

namespace molvane {

class ComponentExtension {
public:
    // The destination's component of the source's type (added when it has none) with the source's
    // state copied into it, the enabled flag included; its identity and its object stay its own.
    // The source must be exactly a T: a component of a class derived from T is refused (null and a
    // log line), since copying it as a T would leave out what the derived class adds.
    template <class T>
    static T* CopyComponent(const T* source, engine::GameObject* destination) {
        static_assert(std::is_base_of_v<engine::Component, T>, "CopyComponent copies components");
        static_assert(std::is_copy_assignable_v<T>, "a copied component's state must be assignable");
        if (!source || !destination) return nullptr;
        if (typeid(*source) != typeid(T)) {
            engine::Log::Error("[CopyComponent] A " + tessaro::TypeUtilities::GetTypeName(typeid(*source)) +
                               " cannot be copied as a " + tessaro::TypeUtilities::GetTypeName(typeid(T)));
            return nullptr;
        }
        T* target = nullptr;
        for (const auto& c : destination->Components()) {
            if (c->IsAlive() && !c->IsPendingDestroy() && typeid(*c) == typeid(T)) {
                target = static_cast<T*>(c.get());
                break;
            }
        }
        if (!target) target = destination->AddComponent<T>();
        if (target == source) return target;
        *target = *source;
        target->SetEnabled(source->enabled());
        return target;
    }
};

}  // namespace molvane
