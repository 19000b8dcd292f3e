#pragma once

namespace engine {
class GameObject;
}

namespace molvane {

class GameObjectExtension {
public:
    // Sets the layer of the object, then of each child in child order, each child's subtree
    // completely before the next child.
    static void SetLayerRecursively(engine::GameObject* gameObject, int layer);
};

}  // namespace molvane
