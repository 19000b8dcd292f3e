/*
 * Walks an object's tree depth first, setting each parent before its children; a null object
 * changes nothing.
 */
#include "foundation/molvane/GameObjectExtension.h"

#include "engine/core/GameObject.h"

namespace molvane {

void GameObjectExtension::SetLayerRecursively(engine::GameObject* gameObject, int layer) {
    if (!gameObject) return;
    gameObject->SetLayer(layer);
    for (const auto& child : gameObject->Children()) SetLayerRecursively(child.get(), layer);
}

}  // namespace molvane
