#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ShelfCollectionView;

// The shelves list: one card per skin of the shelf table, made on the first refresh and kept.
class ShelvesCollectionTab : public engine::Component {
public:
    using Factory = std::function<engine::GameObject*(engine::Transform*)>;

    engine::Ref<engine::Transform> _parent;
    Factory _shelfCollectionView;
    std::vector<engine::Ref<ShelfCollectionView>> _shelfCollectionViews;

    void RefrestUI();

    // The list with its scrolling content under `parent`.
    static ShelvesCollectionTab* Build(engine::Transform* parent);

    bool WantsUpdate() const override { return false; }

protected:
    // Shown as a sub-tab of the collection screen, it refreshes itself.
    void OnEnable() override { RefrestUI(); }
};
