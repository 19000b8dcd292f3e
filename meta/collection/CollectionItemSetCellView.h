#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "meta/collection/CollectionItemSetConfigSO.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class ChestButton;
class ItemMatchView;

// One set of the item-set sub-tab: its localized name with how many of its items are ready, its
// chest (open once every item is ready, checked once claimed) and its items.
class CollectionItemSetCellView : public engine::Component {
public:
    using Factory = std::function<engine::GameObject*(engine::Transform*)>;

    engine::Ref<ChestButton> chestButton;
    Factory itemView;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Text> nameText;
    std::vector<engine::Ref<ItemMatchView>> items;

    void SetDataView(int index, const CollectionItemSetData* data);
    void SetCollectionName();
    void SetChestView();
    void OnClickChest();

    int Index() const { return _index; }
    int ShownProgress() const { return _progress; }

    bool WantsUpdate() const override { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const CollectionItemSetData* _data = nullptr;
    int _index = 0;
    int _progress = 0;
    uint64_t _languageToken = 0;
};
