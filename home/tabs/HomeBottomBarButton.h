#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "gameplay/ports/HomePorts.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

// One tab button of the home screen's bottom bar: a tap raises the tab event with its tab; it shows
// its selected look exactly while its tab is the announced one, and on any other tab recomputes the
// collection red dots.
class HomeBottomBarButton : public engine::Component {
public:
    HomeTabType currentTabType = HomeTabType::Home;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> selectGroup;
    engine::Ref<engine::GameObject> deselectGroup;
    // The red dot of the collection tabs (shown on the Collection button).
    engine::Ref<engine::GameObject> redDot;

    // The template: a raised, lit face with the icon and the name when selected, a flat icon when not.
    static HomeBottomBarButton* Build(engine::Transform* parent, HomeTabType tab, const std::string& icon,
                                      const std::string& labelKey, engine::Vector2 position, float width);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    void OnClickButton();
    void OnTabTypeChanged(HomeTabType tab);
    void CheckReddot();
    bool IsSelect(HomeTabType tab) const { return tab == currentTabType; }

private:
    engine::Event<HomeTabType>::Token _tabToken = 0;
    engine::Event<>::Token _reddotToken = 0;
    engine::Event<>::Token _skinToken = 0;
    engine::Event<const std::string&>::Token _themeToken = 0;
    engine::Event<>::Token _piecesToken = 0;
};
