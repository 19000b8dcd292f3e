#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "gameplay/core/BoosterType.h"
#include "gameplay/ports/IAPData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// What gameplay reads and raises of the home screen and the shop (subsystem 4).

enum class HomeTabType : int32_t { Home = 0, Leaderboard = 1, Shop = 2, Skin = 3, Collection = 4 };

// The home screen's notices that lower layers raise.
struct HomeMenuEvents {
    // Switches the home screen to that tab; raised only when it has listeners.
    static inline engine::Event<HomeTabType> OnTabTypeChanged;
    // Each home bottom-bar button's red-dot check, while the button exists.
    static inline engine::Event<> CheckButtonReddot;
};

// The shop's table at run time and its bundle cards, for the level's popups that sell a bundle.
class IHomeShop {
public:
    virtual ~IHomeShop() = default;
    // The bundles of the shop table's second general list, in authored order.
    virtual std::vector<const IAPData*> GeneralBundle2() const = 0;
    // A general bundle card of `data` under `parent`: it sells the bundle, grants it with `whereToLog`
    // as the source, shows the reward popup and then runs `actionInitShop`.
    virtual engine::GameObject* AddGeneralItemView(engine::Transform* parent, const IAPData& data,
                                                   std::function<void()> actionInitShop,
                                                   const std::string& whereToLog) = 0;
};
