#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class CollectionItemSetCellView;

// The item-set sub-tab: one cell per set of the set table, made the first time it shows.
class CollectionItemSetsTab : public engine::Component {
public:
    using Factory = std::function<engine::GameObject*(engine::Transform*)>;

    engine::Ref<engine::Transform> _parent;
    Factory _cellView;
    std::vector<engine::Ref<CollectionItemSetCellView>> _cellViews;

    void Init();

    bool WantsUpdate() const override { return false; }

protected:
    void Start() override { Init(); }
};
