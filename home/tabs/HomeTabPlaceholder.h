#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "gameplay/ports/HomePorts.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A tab whose screen is still on its way (leaderboard, collection): a framed card with the tab's
// title and a line about what comes. Its root shows exactly while its tab is current, and it hears
// the tab event from its creation on.
class HomeTabPlaceholder : public engine::Component {
public:
    HomeTabType tabType = HomeTabType::Leaderboard;
    engine::Ref<engine::GameObject> _root;
    // How many announcements of its own tab it heard (its refreshes).
    int refreshes = 0;

    static HomeTabPlaceholder* Build(engine::Transform* parent, HomeTabType tab, const std::string& titleKey,
                                     const std::string& textKey, const std::string& picture);

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    void OnTabChanged(HomeTabType tab);

private:
    engine::Event<HomeTabType>::Token _tabToken = 0;
};
