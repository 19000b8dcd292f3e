#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "gameplay/ports/HomePorts.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

// The Skin tab: the shelves dressed in the selected shelf skin. Its root shows exactly while the
// Skin tab is current.
class SkinTab : public engine::Component {
public:
    engine::Ref<engine::GameObject> _root;
    std::vector<engine::Ref<engine::Image>> _images;

    static SkinTab* Build(engine::Transform* parent);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    void RefreshCurrentShelf();
    void OnTabChanged(HomeTabType tab);

private:
    engine::Event<HomeTabType>::Token _tabToken = 0;
    engine::Event<const std::string&>::Token _shelfToken = 0;
};
