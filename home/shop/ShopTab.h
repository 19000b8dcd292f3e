#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "gameplay/ports/HomePorts.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine
class AdItemView;
class ShopConfig;
class ShopItemView;
enum class ShopType;

// The Shop tab: the bundles of the shop table in their authored order (the remove-ads cards while
// ads are shown, the general packs, the free coins, the flash sales, the coin packs three a row,
// the second general packs). The list is built when the tab starts and after every purchase made
// from one of its cards.
class ShopTab : public engine::Component {
public:
    static constexpr HomeTabType SHOP_TAB = HomeTabType::Shop;

    engine::Ref<engine::GameObject> shopTab;
    engine::Ref<engine::RectTransform> shopContainer;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<AdItemView> adItemView;

    static ShopTab* Build(engine::Transform* parent);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    void InitShop();
    void OnTabChanged(HomeTabType tab);

private:
    const ShopConfig* Config() const;
    ShopItemView* AddCard(ShopType type, const IAPData& data, engine::Transform* parent);

    engine::Event<HomeTabType>::Token _tabToken = 0;
};
