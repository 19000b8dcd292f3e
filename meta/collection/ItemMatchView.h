#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "meta/collection/CollectionItemSetsManager.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

// One item inside a set cell: locked (dark) until its count is reached, then shown, with a "new"
// mark until it is claimed. It follows its item's saved progress; a tap opens the detail popup.
class ItemMatchView : public engine::Component {
public:
    engine::Ref<engine::GameObject> unlockGroup;
    engine::Ref<engine::GameObject> newImage;
    engine::Ref<engine::Image> itemImage1;
    engine::Ref<engine::GameObject> lockGroup;
    engine::Ref<engine::Image> itemImage2;
    engine::Ref<engine::Button> button;
    int DataIndex = 0;

    void SetDataView(int index, const ItemMatchData& data);
    bool IsUnlock() const;
    void RefreshView();
    void OnClickItem();

    const ItemMatchData& Data() const { return _data; }
    const ItemMatchProgress& Progress() const { return _progress; }

    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnUserCollectionDataChanged(const std::string& itemId);

    ItemMatchData _data;
    ItemMatchProgress _progress;
    const engine::Sprite* _imageSprite = nullptr;
    bool _hasData = false;
    engine::Event<const std::string&>::Token _token = engine::Event<const std::string&>::kNoToken;
};
