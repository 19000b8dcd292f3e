#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ItemSkinViewV2;

// The item-skin tab of the collection screen: one card per skin of the skin table, made the first
// time it shows. Showing it clears the new-skin flag; while shown it follows every skin change.
class CollectionItemSkinsTab : public engine::Component {
public:
    using Factory = std::function<engine::GameObject*(engine::Transform*)>;

    engine::Ref<engine::Transform> _parent;
    Factory _pfItemSkinView;
    std::vector<engine::Ref<ItemSkinViewV2>> _itemSkinViews;

    void Init();
    void RefreshAll();

    // The tab with its scrolling list under `parent`.
    static CollectionItemSkinsTab* Build(engine::Transform* parent);

    bool WantsUpdate() const override { return false; }

protected:
    void Start() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isInit = false;
    engine::Event<>::Token _selectedToken = engine::Event<>::kNoToken;
    engine::Event<>::Token _unlockedToken = engine::Event<>::kNoToken;
};
