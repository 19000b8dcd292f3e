#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "gameplay/boosters/IHintHandler.h"
#include "gameplay/level/EGameState.h"

// Points at a possible move when the player has not touched the screen for IDLE_SECONDS of game
// time during a level: asks its provider (Delegate) for the hint effects once the wait is over and
// plays them until the next touch, or until the game state leaves Playing; then the wait starts
// again. The hint waits while a tutorial popup is shown.
class HintController : public engine::Component {
public:
    static constexpr float IDLE_SECONDS = 5;

    // The last created controller.
    static HintController* Instance() { return _instance.get(); }
    // Whether a tutorial popup is shown (the tutorials set it); unset: none is.
    static inline std::function<bool()> IsTutorialShown;

    IHintDataProvider* Delegate = nullptr;
    // Templates of the hand pointer and of the circle glow that the pointing hints use.
    static constexpr const char* kHandTemplate = "Prefabs/Hints/Hand";
    static constexpr const char* kCircleGlowTemplate = "Prefabs/Hints/CircleGlow";
    std::string _handPrefab = kHandTemplate;
    std::string _circleGlowPrefab = kCircleGlowTemplate;

    void Awake() override;
    // A hint that shows when the controller goes (the HUD closes) is undone.
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Stops the hint (or the wait for it) and undoes its effects.
    void Cancel();
    // A hint is showing (the wait is over and the effects were started).
    bool IsShowing() const { return _showing; }
    const std::vector<std::shared_ptr<IHintHandler>>& CurrentHandlers() const { return _currentHandler; }

    // The first switched-off hand (glow) made so far, or a new one made under the controller from
    // its template; switched on. Null when the template is missing.
    engine::GameObject* GetFreeHand();
    engine::GameObject* GetFreeCircleGlow();
    const std::vector<engine::Ref<engine::GameObject>>& HandPool() const { return _handPool; }
    const std::vector<engine::Ref<engine::GameObject>>& CircleGlowPool() const { return _circleGlowPool; }

private:
    static engine::Task<void> CRProgress(HintController* self);
    void OnGameStateChanged(const EGameState& state);
    engine::GameObject* GetFree(std::vector<engine::Ref<engine::GameObject>>& pool,
                                const std::string& prefab);

    static inline engine::Ref<HintController> _instance;
    engine::RoutineHandle _currentProgress;
    bool _progressRecorded = false;
    bool _showing = false;
    std::vector<engine::RoutineHandle> _currentHandlerCoroutines;
    std::vector<std::shared_ptr<IHintHandler>> _currentHandler;
    EGameState _gameState = EGameState::Playing;
    uint64_t _stateToken = 0;
    std::vector<engine::Ref<engine::GameObject>> _handPool;
    std::vector<engine::Ref<engine::GameObject>> _circleGlowPool;
};
