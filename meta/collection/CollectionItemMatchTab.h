#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/molvane/save/EnumKeyedMap.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class CollectionItemMatchItemView;

// The item-match sub-tab: one cell per collection item, on rows of three over background rows.
// The cells are made the first time the sub-tab shows, and refreshed each time it is shown.
class CollectionItemMatchTab : public engine::Component {
public:
    using Factory = std::function<engine::GameObject*(engine::Transform*)>;

    engine::Ref<engine::Transform> _backgrouddParrent;
    Factory _backgroundItem;
    engine::Ref<engine::Transform> _contentParrent;
    Factory _itemView;
    std::vector<engine::Ref<engine::GameObject>> _currentBackground;
    molvane::TextKeyedMap<engine::Ref<CollectionItemMatchItemView>> _dictItemView;

    void InitBackground();
    void InitItem();
    // The background rows shown.
    int ShownBackgroundRows() const;

    bool WantsUpdate() const override { return false; }

protected:
    void Start() override;
    void OnEnable() override;
};
