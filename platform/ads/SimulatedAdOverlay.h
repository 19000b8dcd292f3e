#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class SimulatedAdNetwork;
class SimulatedAdUnit;
class SimulatedMediation;

// What the player sees of the simulated ads in the window: a full-screen overlay, plainly labelled
// as a simulated advertisement, with a countdown and a close button (closing before the countdown
// ends earns nothing), and a labelled strip at the bottom for the banner.
class SimulatedAdOverlay : public engine::Component {
public:
    static constexpr int kSortingOrder = 5000;

    void SetNetworks(SimulatedMediation* mediation, SimulatedAdNetwork* network);

    bool OverlayShown() const;
    bool BannerShown() const;
    // The button's action (tests press it with the pointer or call this).
    void PressClose();

protected:
    void Awake() override;
    void Update() override;

private:
    SimulatedAdUnit* Showing() const;
    void Build();

    SimulatedMediation* mediation_ = nullptr;
    SimulatedAdNetwork* network_ = nullptr;
    engine::GameObject* overlay_ = nullptr;
    engine::GameObject* banner_ = nullptr;
    engine::Text* kind_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::Text* closeLabel_ = nullptr;
    int shownSeconds_ = -1;
    const SimulatedAdUnit* shownUnit_ = nullptr;
};
