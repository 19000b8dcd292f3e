#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
struct ShelfData;
class BurstVFX;

// One card of the shelves list: the skin's picture and name, its price (red while the coins fall
// short) with a buy button while it is not owned, a use button while it is owned and not chosen,
// the chosen mark, and the note over a skin that is only given as a reward.
class ShelfCollectionView : public engine::Component {
public:
    engine::Ref<engine::Text> _txtShelfName;
    engine::Ref<engine::Text> _txtPrice;
    engine::Ref<engine::Text> _txtNoted;
    engine::Ref<engine::Image> _imgNoted;
    engine::Ref<engine::Image> _imgShelf;
    engine::Ref<engine::GameObject> _notedGroup;
    engine::Ref<engine::GameObject> _goCheckmark;
    engine::Ref<engine::Button> _btnBuy;
    engine::Ref<engine::Button> _btnUse;
    engine::Ref<BurstVFX> _particleUnlockSkin;

    void Init(const std::string& id);
    void SetCollectionShelfName();
    void UpdateUI();
    void UpdateButtonGroup();
    void OnBuyButtonClicked();
    void OnUseButtonClicked();

    const std::string& Id() const { return _id; }

    bool WantsUpdate() const override { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const ShelfData* Row() const;

    std::string _id;
    const ShelfData* _data = nullptr;
    engine::Event<>::Token _selectedToken = engine::Event<>::kNoToken;
    engine::Event<const std::string&>::Token _unlockedToken = engine::Event<const std::string&>::kNoToken;
    uint64_t _languageToken = 0;
};
