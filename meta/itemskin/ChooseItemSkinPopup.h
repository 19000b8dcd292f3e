#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
struct ItemData;
struct ItemSkinData;
class SkinSelectView;

// Where an owned skin is put on one of the items that accept it: a tap on an item puts the skin on
// it (moving it from the item that wore it), a tap on the item wearing it takes it off.
class ChooseItemSkinPopup : public BasePopup {
public:
    static constexpr int kCells = 12;

    engine::Ref<engine::Image> _skinImage;
    engine::Ref<engine::Text> _skinName;
    engine::Ref<engine::Text> _skinDescription;
    engine::Ref<engine::Button> _closeButton;
    std::vector<engine::Ref<SkinSelectView>> _skinSelectViews;

    void Init(const std::string& skinId);
    void RefreshUI();
    void OnClickChangeSkin(const std::string& itemId);
    void SetTexts();

    const std::vector<const ItemData*>& ItemCanUseSkins() const { return _itemCanUseSkins; }
    // The cells in use: one per listed item, as far as the layout has cells.
    size_t CellsInUse() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<const ItemData*> _itemCanUseSkins;
    const ItemSkinData* _skinData = nullptr;
    std::string _skinId;
    uint64_t _languageToken = 0;
};
