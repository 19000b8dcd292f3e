#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "gameplay/ports/CollectionPorts.h"
#include "gameplay/ports/HomePorts.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class CollectionTabButton;

// The collection screen of the home menu: its root shows while the home menu's tab is the
// collection tab; a row of buttons switches between the five sub-tabs (themes first), and the
// collection badges are pushed each time a sub-tab is chosen or the screen is shown.
class CollectionTab : public engine::Component {
public:
    static constexpr HomeTabType COLLECTION_TAB = HomeTabType::Collection;
    // Run after a collection claim, when set.
    static inline std::function<void()> CheckButtonReddot;

    engine::Ref<engine::GameObject> collectionTab;
    engine::Ref<engine::GameObject> _themeTab;
    engine::Ref<engine::GameObject> _itemMatchTab;
    engine::Ref<engine::GameObject> _itemSetTab;
    engine::Ref<engine::GameObject> _itemSkinTab;
    engine::Ref<engine::GameObject> _shelfSkinTab;
    std::vector<engine::Ref<CollectionTabButton>> _tabButtons;

    ECollectionType CurrentTab() const { return _curCollectionTab; }

    void OnTabChanged(HomeTabType tab);
    void OnTabButtonClicked(ECollectionType type);
    void UpdateTab(ECollectionType type);
    void UpdateButton();
    void CheckReddot();

    // Builds the whole screen (tab row, five sub-tabs) under `parent`, a content root of the home
    // menu or any full-screen rect.
    static CollectionTab* Build(engine::Transform* parent);

    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    ECollectionType _curCollectionTab = ECollectionType::None;
    engine::Event<HomeTabType>::Token _homeTabToken = engine::Event<HomeTabType>::kNoToken;
    engine::Event<ECollectionType>::Token _subTabToken = engine::Event<ECollectionType>::kNoToken;
};
